/*
 * Builds the settings window, fills it from the stored records and keeps a live preview of the
 * printed line. The controls themselves hold the settings being edited: MostraImpostazioni puts a
 * layout into them and LayoutMostrato reads one back, both for each redraw and for saving. Changes
 * reach DisegnaRighe through the controls' signals, which are connected only after the first
 * filling. The text and font read at opening stay in members, because saving needs them again as
 * the base of record 1 and as the fallback for the font.
 */
#include "utilities/printcfg/windows/cfgprint.h"

#include "common/formato.h"
#include "utilities/comune/windows/posa.h"
#include "utilities/printcfg/windows/setfont.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace velkor::printcfg {

using utilita::Posa;

namespace {

// The fixed-pitch font of the ruler and the preview: one character under one
// position of the ruler.
QFont FontAnteprima()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(8.25);
    return font;
}

// The option frames of the top row hold their options whole (the design
// widths were made for a narrower font): each option takes its own width, its
// frame widens to the widest with the same margin on both sides, and the
// frames after it in the row move right only as far as needed to keep apart.
void AllargaCornici(const std::vector<QWidget*>& riga)
{
    constexpr int kDistacco = 8;
    int finePrecedente = 0;
    for (QWidget* cornice : riga) {
        int larghezza = cornice->width();
        // The search also goes into nested children, and a frame without radio buttons, such as
        // the separator's, keeps its width and can only be moved.
        for (QRadioButton* opzione : cornice->findChildren<QRadioButton*>()) {
            opzione->resize(std::max(opzione->width(), opzione->sizeHint().width()), opzione->height());
            // An option at x 8 that is 110 wide asks for 2 * 8 + 110 = 126, which leaves 8 on
            // either side.
            larghezza = std::max(larghezza, 2 * opzione->x() + opzione->width());
        }
        cornice->setGeometry(std::max(cornice->x(), finePrecedente + kDistacco), cornice->y(), larghezza,
                             cornice->height());
        // QRect::right is the last pixel inside the frame: x 16 and width 126 give 141, so the
        // next frame starts at 149 or further right.
        finePrecedente = cornice->geometry().right();
    }
}

} // namespace

// Creates the controls, loads the records and then connects the signals, in that order, so that
// filling the controls does not redraw the preview once per field. The child widgets belong to
// their Qt parents, so there is no destructor to free them.
CfgPrint::CfgPrint(const QString& cartella, std::function<QDateTime()> orologio, QWidget* parent)
    : QWidget(parent), avvisa([](const QString& testo) { QMessageBox::warning(nullptr, kTitolo, testo); }),
      esci([] { QCoreApplication::quit(); }), m_cartella(cartella),
      m_orologio(orologio ? std::move(orologio) : [] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("CfgPrint"));
    setWindowTitle(QStringLiteral("Events Print Setting"));
    setFixedSize(9030 / utilita::kTwipsPerPixel, 5625 / utilita::kTwipsPerPixel);

    auto* oraFrm = Posa(new QGroupBox(QStringLiteral("Time Format"), this), 240, 120, 1695, 2175);
    oraFrm->setObjectName(QStringLiteral("OraFrm"));
    const QString ore[] = {QStringLiteral("hh:mm:ss"), QStringLiteral("hh:mm"), QStringLiteral("hh:mm AM/PM"),
                           QStringLiteral("System")};
    const int cimeOra[] = {360, 720, 1080, 1560};
    for (int i = 0; i < 4; ++i)
        m_ora[i] = Posa(new QRadioButton(ore[i], oraFrm), 120, cimeOra[i], 1455, 285);
    auto* dataFrm = Posa(new QGroupBox(QStringLiteral("Date Format"), this), 2400, 120, 1695, 2175);
    dataFrm->setObjectName(QStringLiteral("DataFrm"));
    const QString date[] = {QStringLiteral("dd/mm/yy"), QStringLiteral("dd/mm/yyyy"), QStringLiteral("mm/dd/yy"),
                            QStringLiteral("mm/dd/yyyy"), QStringLiteral("System")};
    for (int i = 0; i < 5; ++i)
        m_data[i] = Posa(new QRadioButton(date[i], dataFrm), 120, 360 + 360 * i, 1455, 285);

    auto* frame1 = Posa(new QGroupBox(QStringLiteral("Separator"), this), 4440, 120, 2535, 855);
    m_separatore = Posa(new QLineEdit(QStringLiteral("|"), frame1), 240, 360, 375, 285);
    m_separatore->setObjectName(QStringLiteral("CarattereSeparatore"));
    m_separatore->setMaxLength(1);
    m_siCarattere = Posa(new QCheckBox(QStringLiteral("Character"), frame1), 720, 360, 1455, 285);
    m_siCarattere->setChecked(true);

    AllargaCornici({oraFrm, dataFrm, frame1});
    auto* frame2 = Posa(new QGroupBox(QStringLiteral("Font"), this), 4440, 1080, 2535, 1215);
    // The font frame stands under the separator frame, which AllargaCornici may have pushed right,
    // so its x can be taken only after that call.
    frame2->move(frame1->x(), frame2->y());
    m_fontNome = Posa(new QLineEdit(frame2), 240, 240, 2175, 285);
    m_fontNome->setObjectName(QStringLiteral("PrintFontName"));
    m_fontNome->setMaxLength(kLarghezzaOptions);
    m_fontNome->setToolTip(QStringLiteral("Double click to choose the font"));
    m_fontDimensione = Posa(new QLineEdit(frame2), 240, 840, 375, 285);
    m_fontDimensione->setObjectName(QStringLiteral("PrintFontSize"));
    m_fontDimensione->setMaxLength(2);
    Posa(new QLabel(QStringLiteral("Font Size"), frame2), 840, 840, 1215, 285);

    m_termina = Posa(new QPushButton(QStringLiteral("&Quit"), this), 7320, 360, 1215, 495);
    m_termina->setObjectName(QStringLiteral("Termina"));
    m_registra = Posa(new QPushButton(QStringLiteral("&Save"), this), 7320, 1080, 1215, 495);
    m_registra->setObjectName(QStringLiteral("Registra"));

    const QString colonne[] = {QStringLiteral("Per. Description"), QStringLiteral("Partition"),
                               QStringLiteral("Event"), QStringLiteral("Operator")};
    const int sinistre[] = {240, 2400, 4800, 6960};
    for (int i = 0; i < 4; ++i) {
        auto* campo = Posa(new QGroupBox(colonne[i], this), sinistre[i], 2520, 1695, 1695);
        campo->setObjectName(QStringLiteral("CampoFrm%1").arg(i));
        m_siCampo[i] = Posa(new QCheckBox(QStringLiteral("print"), campo), 240, 360, 1215, 285);
        m_siCampo[i]->setChecked(true);
        m_larghezze[i] = Posa(new QLineEdit(campo), 240, 840, 495, 285);
        m_larghezze[i]->setObjectName(QStringLiteral("NumCaratteri%1").arg(i));
        m_larghezze[i]->setReadOnly(true);
        // The filter sends the focus away from the box, and read-only keeps typing out; setText
        // from the spin buttons still works on it.
        m_larghezze[i]->installEventFilter(this);
        m_su[i] = Posa(new QToolButton(campo), 840, 720, 375, 247);
        m_su[i]->setArrowType(Qt::UpArrow);
        m_giu[i] = Posa(new QToolButton(campo), 840, 967, 375, 248);
        m_giu[i]->setArrowType(Qt::DownArrow);
        // The index is captured by value, because the loop variable no longer exists when the
        // button is clicked.
        connect(m_su[i], &QToolButton::clicked, this, [this, i] { SpinSu(i); });
        connect(m_giu[i], &QToolButton::clicked, this, [this, i] { SpinGiu(i); });
        // The fifth flag is not a column of its own: it sits in the Event frame and says on which
        // line the event goes.
        if (i == 2)
            m_siCampo[4] = Posa(new QCheckBox(QStringLiteral("2° row"), campo), 240, 1320, 1215, 285);
    }

    auto* righello = Posa(new QLabel(kRighello, this), 240, 4680, 8535, 255);
    righello->setObjectName(QStringLiteral("Label1"));
    m_riga1 = Posa(new QLabel(this), 240, 4920, 8415, 255);
    m_riga1->setObjectName(QStringLiteral("Riga1"));
    m_riga2 = Posa(new QLabel(this), 240, 5160, 8415, 255);
    m_riga2->setObjectName(QStringLiteral("Riga2"));
    // Plain text is forced because the separator is typed by the user: a "<" could otherwise make
    // the label read the line as rich text, which also collapses the blanks that align the
    // columns.
    for (QLabel* etichetta : {righello, m_riga1, m_riga2}) {
        etichetta->setFont(FontAnteprima());
        etichetta->setTextFormat(Qt::PlainText);
    }
    for (QLabel* riga : {m_riga1, m_riga2})
        riga->setStyleSheet(QStringLiteral("background: white"));

    m_setFont = new SetFont(this);
    // A chosen font only changes the box; it reaches the font records when Registra runs.
    m_setFont->scelto = [this](const QString& nome) { m_fontNome->setText(nome); };
    m_fontNome->installEventFilter(this);

    // Opening: record 1, the font records, the settings on show, the preview.
    LayoutStampa layout;
    const bool letto = LoadCfgPrint(m_cartella, layout, m_testoLetto);
    // This has to come before MostraImpostazioni, which fills the two font boxes from m_fontLetto.
    LeggiFont(m_cartella, m_fontLetto);
    MostraImpostazioni(layout);

    // Choosing another option toggles two buttons, the old one off and the new one on, so the
    // preview is redrawn for both.
    for (QRadioButton* opzione : m_ora)
        connect(opzione, &QRadioButton::toggled, this, &CfgPrint::DisegnaRighe);
    for (QRadioButton* opzione : m_data)
        connect(opzione, &QRadioButton::toggled, this, &CfgPrint::DisegnaRighe);
    for (QCheckBox* casella : m_siCampo)
        connect(casella, &QCheckBox::toggled, this, &CfgPrint::DisegnaRighe);
    connect(m_siCarattere, &QCheckBox::toggled, this, &CfgPrint::DisegnaRighe);
    connect(m_separatore, &QLineEdit::textChanged, this, &CfgPrint::DisegnaRighe);
    for (QLineEdit* larghezza : m_larghezze)
        connect(larghezza, &QLineEdit::textChanged, this, &CfgPrint::DisegnaRighe);
    connect(m_registra, &QPushButton::clicked, this, &CfgPrint::Registra);
    connect(m_termina, &QPushButton::clicked, this, [this] {
        if (esci)
            esci();
    });
    // Nothing was connected while the controls were being filled, so the first preview has to be
    // drawn explicitly.
    DisegnaRighe();
    // The queued call runs from the event loop, so the message box does not block the constructor
    // before the caller can show the window. It also uses whatever avvisa holds by then, and it is
    // dropped if the window is destroyed first.
    if (!letto)
        QMetaObject::invokeMethod(
            this, [this] { avvisa(kErroreLettura); }, Qt::QueuedConnection);
}

// Puts a layout and the font held in m_fontLetto into the controls. The flags are read as
// DisegnaAnteprima reads them: a column counts as printed only at 1, while the separator character
// is on for any value but 0.
void CfgPrint::MostraImpostazioni(const LayoutStampa& layout)
{
    // The range test guards the array index. A code outside 0 to 3 selects no option at opening,
    // and LayoutMostrato then reports -1.
    if (layout.OpzioneOra >= 0 && layout.OpzioneOra < 4)
        m_ora[layout.OpzioneOra]->setChecked(true);
    if (layout.OpzioneData >= 0 && layout.OpzioneData < 5)
        m_data[layout.OpzioneData]->setChecked(true);
    m_siCarattere->setChecked(layout.SiCarattere != 0);
    m_separatore->setText(layout.CarattereSeparatore);
    for (int i = 0; i < 4; ++i) {
        m_siCampo[i]->setChecked(layout.SiCampo[i] == 1);
        m_larghezze[i]->setText(QString::number(layout.NumCaratteri[i]));
    }
    m_siCampo[4]->setChecked(layout.SiCampo[4] == 1);
    m_fontDimensione->setText(m_fontLetto.dimensione);
    m_fontNome->setText(m_fontLetto.nome);
}

// Reads the controls back into a layout, the reverse of MostraImpostazioni but without the font.
// The result can hold -1 for time or date, which the preview accepts and Registra replaces before
// writing.
LayoutStampa CfgPrint::LayoutMostrato() const
{
    LayoutStampa layout;
    layout.OpzioneOra = -1;
    for (int i = 0; i < 4; ++i)
        if (m_ora[i]->isChecked())
            layout.OpzioneOra = static_cast<qint16>(i);
    layout.OpzioneData = -1;
    for (int i = 0; i < 5; ++i)
        if (m_data[i]->isChecked())
            layout.OpzioneData = static_cast<qint16>(i);
    layout.SiCarattere = m_siCarattere->isChecked() ? 1 : 0;
    layout.CarattereSeparatore = m_separatore->text();
    for (int i = 0; i < 5; ++i)
        layout.SiCampo[i] = m_siCampo[i]->isChecked() ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        layout.NumCaratteri[i] = static_cast<qint16>(Val(m_larghezze[i]->text()));
    return layout;
}

// Redraws from the controls as they stand. The clock is asked at each redraw, so the time on show
// is that of the last change and does not run on.
void CfgPrint::DisegnaRighe()
{
    const Anteprima anteprima = DisegnaAnteprima(LayoutMostrato(), m_orologio());
    m_riga1->setText(anteprima.riga1);
    m_riga2->setText(anteprima.riga2);
    m_riga2->setVisible(anteprima.riga2Visibile);
}

// Steps the width through the text of the box, whose textChanged signal redraws the preview. At 80
// the text stays the same, so no signal and no redraw follow.
void CfgPrint::SpinSu(int i)
{
    m_larghezze[i]->setText(QString::number(PassoLarghezza(i, static_cast<qint16>(Val(m_larghezze[i]->text())), true)));
}

// The column index matters here, because each column has its own least width: Operator stays at 5,
// while Partition can go down to 1.
void CfgPrint::SpinGiu(int i)
{
    m_larghezze[i]->setText(
        QString::number(PassoLarghezza(i, static_cast<qint16>(Val(m_larghezze[i]->text())), false)));
}

// Saves what the controls show. The two writes are independent: the font is tried even after the
// layout has failed, each failure has its own message, and a layout already written stays when the
// font fails.
bool CfgPrint::Registra()
{
    LayoutStampa layout = LayoutMostrato();
    // A time or date option that is not selected is written as code 0.
    layout.OpzioneOra = std::max<qint16>(layout.OpzioneOra, 0);
    // The type is named because std::max needs two arguments of one type, and the literal 0 is an
    // int. A code of -1 becomes 0, and 3 stays 3.
    layout.OpzioneData = std::max<qint16>(layout.OpzioneData, 0);
    bool riuscito = true;
    if (!RegCfgPrint(m_cartella, layout, m_testoLetto)) {
        riuscito = false;
        avvisa(kErroreLayout);
    }
    if (!RegPrintFont(m_cartella, m_fontNome->text(), m_fontDimensione->text(), m_fontLetto)) {
        riuscito = false;
        avvisa(kErroreFont);
    }
    return riuscito;
}

void CfgPrint::ApriSetFont()
{
    m_setFont->Apri(m_fontNome->text());
}

// Serves the four width boxes and the font name box, the objects this window has installed itself
// on.
bool CfgPrint::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A width box hands its focus on to the separator box: widths change
    // only with the spin buttons.
    if (evento->type() == QEvent::FocusIn) {
        for (QLineEdit* larghezza : m_larghezze) {
            if (oggetto == larghezza) {
                m_separatore->setFocus();
                // False lets the box still handle its own FocusIn, although the focus has already
                // been handed on.
                return false;
            }
        }
    }
    if (oggetto == m_fontNome && evento->type() == QEvent::MouseButtonDblClick) {
        ApriSetFont();
        // True consumes the double click, so the line edit does not also select the word under the
        // mouse.
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace velkor::printcfg
