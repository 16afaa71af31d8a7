/*
 * Lets the operator change the pictures, and in one variant the names, of one kind of icon. Rows
 * of widgets are filled from the icon table, a click on a picture opens the file chooser, and its
 * answer changes only the widgets. The table is written when the confirm button collects every
 * row; cancelling drops the edits. Texts appear once ImpostaTesti has given their numbers, after
 * construction.
 */
#include "console/maps/windows/finestra_icone.h"

#include "common/testi_lingua.h"
#include "common/testo_acceleratore.h"
#include "common/windows/senza_chiusura.h"
#include "common/windows/tasto_esc.h"
#include "console/base/finestra_principale.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/maps/icone.h"
#include "console/maps/scelta_file.h"
#include "console/maps/windows/frmfiles.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

constexpr int kLatoIcona = 32; // 480 twips

} // namespace

FinestraIcone::FinestraIcone(qint16 tipo, const std::vector<int>& visibili, int perColonna, bool nomiDigitati)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_tipo(tipo)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // No close box: it closes by its own buttons.
    SenzaChiusura(this);
    QFont grassetto = font();
    grassetto.setBold(true);
    setFont(grassetto);
    frmlistaIcone = new QGroupBox(this);
    frmlistaIcone->setObjectName(QStringLiteral("frmlistaIcone"));
    auto* griglia = new QGridLayout(frmlistaIcone);
    // The highest index plus one, so that index i means the same icon in the four widget lists and
    // in the table.
    const size_t n = static_cast<size_t>(TopIcone(tipo) + 1);
    Img.assign(n, nullptr);
    LabelIcone.assign(n, nullptr);
    DescrTipiSensori.assign(n, nullptr);
    FileImgSensore.assign(n, nullptr);
    // Every icon gets its widgets, also those not listed in `visibili`: Conferma reads all rows,
    // and the hidden ones carry their table values through unchanged. At each index exactly one of
    // DescrTipiSensori and LabelIcone is set and the other stays null, which later loops test for.
    for (size_t i = 0; i < n; ++i) {
        Img[i] = new QLabel(frmlistaIcone);
        Img[i]->setObjectName(QStringLiteral("Img(%1)").arg(i));
        Img[i]->setFixedSize(kLatoIcona, kLatoIcona);
        Img[i]->setScaledContents(true);
        Img[i]->installEventFilter(this);
        Img[i]->setVisible(false);
        if (nomiDigitati) {
            DescrTipiSensori[i] = new QLineEdit(frmlistaIcone);
            DescrTipiSensori[i]->setObjectName(QStringLiteral("DescrTipiSensori(%1)").arg(i));
            DescrTipiSensori[i]->setMaxLength(20);
            DescrTipiSensori[i]->setVisible(false);
        } else {
            LabelIcone[i] = new QLabel(frmlistaIcone);
            LabelIcone[i]->setObjectName(QStringLiteral("LabelIcone(%1)").arg(i));
            LabelIcone[i]->setVisible(false);
        }
        FileImgSensore[i] = new QLineEdit(frmlistaIcone);
        FileImgSensore[i]->setObjectName(QStringLiteral("FileImgSensore(%1)").arg(i));
        // This field is never laid out or shown; it only holds the file name chosen for the icon
        // until Conferma reads it.
        FileImgSensore[i]->setVisible(false);
    }
    // Icons fill downwards, `perColonna` to a column, and each takes two grid columns, picture
    // then name. With 8 per column, the entry at k = 10 lands in row 2, its picture in column 2
    // and its name in column 3. `perColonna` must be above 0 and each listed index must lie within
    // the widget lists.
    for (size_t k = 0; k < visibili.size(); ++k) {
        const size_t i = static_cast<size_t>(visibili[k]);
        const int riga = static_cast<int>(k) % perColonna;
        const int colonna = static_cast<int>(k) / perColonna * 2;
        griglia->addWidget(Img[i], riga, colonna);
        QWidget* nome = nomiDigitati ? static_cast<QWidget*>(DescrTipiSensori[i]) : LabelIcone[i];
        griglia->addWidget(nome, riga, colonna + 1);
        Img[i]->setVisible(true);
        nome->setVisible(true);
    }
    ImpIconeButton = new QPushButton(this);
    AnnullaIconeButton = new QPushButton(this);
    PulsanteEsc(this, AnnullaIconeButton);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ImpIconeButton);
    bottoni->addWidget(AnnullaIconeButton);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(frmlistaIcone, 1);
    tutto->addLayout(bottoni);
    connect(ImpIconeButton, &QPushButton::clicked, this, &FinestraIcone::Conferma);
    connect(AnnullaIconeButton, &QPushButton::clicked, this, [this] { ChiudiDaSe(this); });
    // Comes last because it writes into the widgets created above.
    UpdateIcone();
}

void FinestraIcone::ImpostaTesti(std::vector<qint16> etichette, qint16 cornice, qint16 conferma, qint16 annulla)
{
    // The text numbers are kept rather than the texts, so that RefreshLingua can run again after a
    // change of language.
    m_etichette = std::move(etichette);
    m_cornice = cornice;
    m_conferma = conferma;
    m_annulla = annulla;
    RefreshLingua();
}

void FinestraIcone::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    // The shorter list sets the limit: icons without a text number keep an empty label. Typed
    // names have no label here and are not translated.
    for (size_t i = 0; i < LabelIcone.size() && i < m_etichette.size(); ++i)
        if (LabelIcone[i])
            LabelIcone[i]->setText(testi.Testo(m_etichette[i]));
    // Sensor icons show the frame text alone; other kinds put text 430, without its accelerator
    // mark, in front of it.
    frmlistaIcone->setTitle(m_tipo == TipoIcona::Sensori ? testi.Testo(m_cornice)
                                                         : SenzaAcceleratore(testi.Testo(430)) + QLatin1Char(' ') + testi.Testo(m_cornice));
    setWindowTitle(frmlistaIcone->title());
    ImpIconeButton->setText(testi.Testo(m_conferma));
    AnnullaIconeButton->setText(testi.Testo(m_annulla));
    ImpostaFontLingua({frmlistaIcone, ImpIconeButton, AnnullaIconeButton});
    for (size_t i = 0; i < Img.size(); ++i) {
        if (LabelIcone[i])
            ImpostaFontLingua({LabelIcone[i]});
        if (DescrTipiSensori[i])
            ImpostaFontLingua({DescrTipiSensori[i]});
    }
}

void FinestraIcone::UpdateIcone()
{
    // The table is loaded when it is missing or its size differs from the number of rows. The
    // pointer is then fetched again, as loading may have replaced the table.
    const std::vector<IconaCfg>* tabella = TabellaIcone(m_tipo);
    if (!tabella || tabella->size() != Img.size())
        LoadControlliIcone();
    tabella = TabellaIcone(m_tipo);
    for (size_t i = 0; i < Img.size(); ++i) {
        Img[i]->setPixmap(SetIcona(static_cast<qint16>(i), m_tipo));
        // A row beyond the end of the table shows an empty entry instead of reading past it.
        const IconaCfg voce = i < tabella->size() ? (*tabella)[i] : IconaCfg{};
        FileImgSensore[i]->setText(voce.FileIcone);
        if (DescrTipiSensori[i])
            DescrTipiSensori[i]->setText(voce.Descrizione);
    }
}

void FinestraIcone::ScegliIcona(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= Img.size())
        return;
    RichiestaFile richiesta;
    richiesta.Icona = true;
    richiesta.Richiedente = objectName();
    // The chooser's callbacks hold a guarded pointer, because this window deletes itself on close
    // and they may be called after that.
    QPointer<FinestraIcone> finestra(this);
    const size_t n = static_cast<size_t>(i);
    richiesta.Prendi = [finestra, n](const QString& nome) {
        if (!finestra)
            return;
        // A picture that cannot be read leaves the previous one; the name is taken.
        QPixmap immagine;
        if (immagine.load(PercorsoImmagineSicuro(nome, QStringLiteral("frmFiles"))))
            finestra->Img[n]->setPixmap(immagine);
        finestra->FileImgSensore[n]->setText(nome);
    };
    // Going back to the default picture also clears the file name, so Conferma hands over an entry
    // with no file for this icon.
    richiesta.Predefinita = [finestra, n] {
        if (!finestra)
            return;
        finestra->Img[n]->setPixmap(IconaPredefinita(finestra->m_tipo, static_cast<qint16>(n)));
        finestra->FileImgSensore[n]->clear();
    };
    frmFiles::Mostra(richiesta, this);
}

void FinestraIcone::Conferma()
{
    // Builds one entry per icon in index order, hidden ones included. Where names are not typed,
    // the description is the label's text in the current language.
    std::vector<IconaCfg> voci(Img.size());
    for (size_t i = 0; i < Img.size(); ++i) {
        voci[i].FileIcone = FileImgSensore[i]->text().trimmed();
        voci[i].Descrizione = DescrTipiSensori[i] ? DescrTipiSensori[i]->text() : LabelIcone[i]->text();
    }
    // The entries are handed over before the window closes; nothing is written on the other ways
    // out.
    LeggiIconeDaForm(m_tipo, voci);
    ChiudiDaSe(this);
}

bool FinestraIcone::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Picture labels have no click signal of their own, so presses are caught here, with any mouse
    // button. The position in Img gives the icon index, and returning true ends the handling of
    // that press.
    if (evento->type() == QEvent::MouseButtonPress) {
        for (size_t i = 0; i < Img.size(); ++i) {
            if (oggetto == Img[i]) {
                ScegliIcona(static_cast<int>(i));
                return true;
            }
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void FinestraIcone::closeEvent(QCloseEvent* evento)
{
    // Closing is accepted without a question, and the delete-on-close attribute then destroys the
    // window along with unconfirmed choices.
    evento->accept();
}

// The main window it holds is given back by the keeper, also when the
// window is deleted without closing.
FinestraIcone::~FinestraIcone() = default;

} // namespace velkor
