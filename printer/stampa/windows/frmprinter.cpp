/*
 * Lets the user assign a printer to each of four print destinations. The constructor lays out the
 * controls with built-in captions, then ImpostaTestiStampanti puts the language texts and font
 * over them. The lists stay empty until LoadImpStampanti fills them from m_stampa, so it has to
 * run before a choice can be read. Confirming turns the list positions back into printer codes,
 * hands them to m_stampa and closes the window. Index i stands for destination i + 1 throughout.
 */
#include "printer/stampa/windows/frmprinter.h"

#include "common/testi_lingua.h"
#include "common/testo_acceleratore.h"
#include "common/windows/tasto_esc.h"
#include "printer/stampa/stampa.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace velkor {

namespace {

// Positions and sizes are given in twips, 15 to a pixel.
int Px(int twips)
{
    // Integer division drops the remainder: 495 twips give 33 pixels.
    return twips / 15;
}

QRect Rett(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// Row tops of destinations 1..4: destination 4 sits right under destination 1.
constexpr int kTopRiga[] = {600, 1560, 2040, 960};

// Language texts of the window.
constexpr qint16 kTestoNessunaStampante = 44;
constexpr qint16 kTestoCornice = 263;
constexpr qint16 kTestoRiga1 = 264; // 265 and 266 rows 2 and 3
constexpr qint16 kTestoImposta = 267;
constexpr qint16 kTestoAnnulla = 268;
constexpr qint16 kTestoTitolo = 102;

} // namespace

// Keeps a reference to `stampa`, which must outlive the window.
FrmPrinter::FrmPrinter(Stampa& stampa)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_stampa(stampa)
{
    setObjectName(QStringLiteral("FrmPrinter"));
    // Closing also destroys the window, so it must be created with new and its pointer not used
    // after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(7200), Px(3765));

    frmStampanti = new QGroupBox(QStringLiteral("Impostazione Stampanti"), this);
    frmStampanti->setGeometry(Rett(120, 120, 6975, 3495));
    const QString etichette[] = {QStringLiteral("Evento in arrivo"), QStringLiteral("Ricerca Archivio"),
                                 QStringLiteral("Stampa Visto"), QString()};
    for (int i = 0; i < 4; ++i) {
        auto* etichetta = new QLabel(etichette[i], frmStampanti);
        // Children are placed relative to the frame, which itself starts at 120, 120; hence the
        // subtraction: 360 - 120 = 240 twips, 16 pixels.
        etichetta->setGeometry(Rett(360 - 120, kTopRiga[i] - 120, 2175, 255));
        LblDescrTipoStampa.push_back(etichetta);
        auto* lista = new QComboBox(frmStampanti);
        lista->setGeometry(Rett(2880 - 120, kTopRiga[i] - 120, 3375, 315));
        ListaStampanti.push_back(lista);
    }
    ImpStampantiButton = new QPushButton(QStringLiteral("&Imposta"), frmStampanti);
    ImpStampantiButton->setGeometry(Rett(1200 - 120, 2640 - 120, 1935, 495));
    AnnullaStampantiButton = new QPushButton(QStringLiteral("&Annulla"), frmStampanti);
    PulsanteEsc(this, AnnullaStampantiButton);
    AnnullaStampantiButton->setGeometry(Rett(3720 - 120, 2640 - 120, 1815, 495));
    connect(ImpStampantiButton, &QPushButton::clicked, this, [this] { ImpStampantiButton_Click(); });
    connect(AnnullaStampantiButton, &QPushButton::clicked, this, &QWidget::close);

    ImpostaTestiStampanti();
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->geometry().center() - rect().center());
}

void FrmPrinter::ImpostaTestiStampanti()
{
    TestiLingua& testi = TestiLingua::Istanza();
    // The text of its menu entry, without the entry's key mark.
    setWindowTitle(SenzaAcceleratore(testi.Testo(kTestoTitolo)));
    frmStampanti->setTitle(testi.Testo(kTestoCornice));
    // Stops at three because the fourth label has no language text and stays empty.
    for (int i = 0; i < 3; ++i)
        LblDescrTipoStampa[i]->setText(testi.Testo(static_cast<qint16>(kTestoRiga1 + i)));
    ImpStampantiButton->setText(testi.Testo(kTestoImposta));
    AnnullaStampantiButton->setText(testi.Testo(kTestoAnnulla));
    const QString nomeFont = testi.FontName();
    // Without a font name the controls keep their default font; with one, each keeps its own point
    // size.
    if (!nomeFont.isEmpty()) {
        QWidget* controlli[] = {frmStampanti, ImpStampantiButton, AnnullaStampantiButton};
        for (QWidget* w : controlli)
            w->setFont(QFont(nomeFont, w->font().pointSize()));
        for (int i = 0; i < 4; ++i) {
            LblDescrTipoStampa[i]->setFont(QFont(nomeFont, LblDescrTipoStampa[i]->font().pointSize()));
            ListaStampanti[i]->setFont(QFont(nomeFont, ListaStampanti[i]->font().pointSize()));
        }
    }
}

void FrmPrinter::LoadImpStampanti(bool Accesso)
{
    // The order here must match PosizioneDiCodice: three fixed entries, then the system printers,
    // so code 1 is position 4, the second system printer.
    QStringList nomi = {QStringLiteral("LPT1"), QStringLiteral("LPT2"), TestiLingua::Istanza().Testo(kTestoNessunaStampante)};
    nomi += m_stampa.StampantiSistema();
    for (int i = 0; i < 4; ++i) {
        QComboBox* lista = ListaStampanti[i];
        lista->clear();
        for (int p = 0; p < nomi.size(); ++p)
            lista->addItem(QStringLiteral("%1 %2").arg(p).arg(nomi.at(p)));
        const int posizione = PosizioneDiCodice(m_stampa.CodiceStampante(static_cast<qint16>(i + 1)));
        // A code beyond the current list, as when fewer system printers are present, falls back to
        // the no-printer entry.
        lista->setCurrentIndex(posizione >= 0 && posizione < lista->count() ? posizione
                                                                           : PosizioneDiCodice(kNessunaStampante));
        lista->setEnabled(Accesso);
    }
    ImpStampantiButton->setVisible(Accesso);
}

std::array<qint16, 4> FrmPrinter::LeggiSceltaStampanti() const
{
    std::array<qint16, 4> codici{};
    // Relies on the lists being filled: an empty one has index -1, which would become code -4.
    for (int i = 0; i < 4; ++i)
        codici[i] = CodiceDiPosizione(ListaStampanti[i]->currentIndex());
    return codici;
}

void FrmPrinter::ImpStampantiButton_Click()
{
    // The choice is read and handed over before close(), since closing leads to the lists being
    // destroyed.
    m_stampa.ImpostaAssegnazione(LeggiSceltaStampanti());
    close();
}

} // namespace velkor
