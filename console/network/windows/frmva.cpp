/*
 * Shows one analog value report as coloured marks over a drawn scale, with captions and a status
 * text. Mostra builds the window only when a report is queued; the constructor creates the
 * controls and draws both scales, then SetCurrentVA takes the report, shows the scale that fits
 * the detector and has Piazza set the marks. Scale ticks and marks get their places from the same
 * functions, PosizioneOttico and PosizioneTermico, which is what keeps them aligned. gVAAperto is
 * -1 from construction until Chiudi sets it to 0.
 */
#include "console/network/windows/frmva.h"

#include "common/windows/custode_finestre.h"
#include "common/formato.h"
#include "common/testi_lingua.h"
#include "console/base/code_testi_console.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace velkor {

namespace {

QPointer<frmVA> g_frmVA;

// Milliseconds between two calls that bring the window to the front.
constexpr int kFuocoVA = 8000;
// Twips within the window. The scale runs from 240 to 240 + 8415 = 8655 across and from 1680 to
// 2535 down; the marks run from 1560 to 2640, so they stick out above and below it.
constexpr double kScalaSinistraVA = 240;
constexpr double kScalaAltoVA = 1680;
constexpr double kScalaLarghezzaVA = 8415;
constexpr double kScalaAltezzaVA = 855;
constexpr double kMarcaAltoVA = 1560;
constexpr double kMarcaBassoVA = 2640;
constexpr int kLarghezzaMarcaVA = 5; // pixels
constexpr double kLarghezzaNumeroVA = 735;

// Indexed like the marks: 0 the measured value, 1 the dynamic threshold, 2 the theoretical one.
// The numbers and the captions Label4 to Label6 use the same colours, which ties each caption to
// its mark.
const QColor kColoriVA[3] = {Qt::red, Qt::cyan, Qt::gray};

void ColoreTestoVA(QLabel* etichetta, const QColor& colore)
{
    // Works on a copy of the label's own palette, so its other colours are kept.
    QPalette p = etichetta->palette();
    p.setColor(QPalette::WindowText, colore);
    etichetta->setPalette(p);
}

// A scale picture: a band from green through yellow to red, ticks at the
// values 0, 1000, .. 10000 placed by `posizione` (twips from the window's
// left edge).
QPixmap ScalaVA(double (*posizione)(int))
{
    // A new pixmap has undefined content; the band drawn below covers all of it.
    QPixmap immagine(PixelDaTwip(kScalaLarghezzaVA), PixelDaTwip(kScalaAltezzaVA));
    QPainter p(&immagine);
    QLinearGradient banda(0, 0, immagine.width(), 0);
    banda.setColorAt(0, QColor(0, 120, 0));
    banda.setColorAt(0.5, QColor(200, 180, 0));
    banda.setColorAt(1, QColor(170, 0, 0));
    p.fillRect(immagine.rect(), banda);
    p.setPen(Qt::white);
    QFont carattere = p.font();
    carattere.setPixelSize(9);
    p.setFont(carattere);
    for (int v = 0; v <= 10000; v += 1000) {
        // The position counts from the window's edge but the picture begins at 240, so that offset
        // is taken off: a value placed at 2640 is drawn 2400 twips into the picture. Piazza needs
        // no such step, as the marks are children of the window.
        const int x = PixelDaTwip(posizione(v) - kScalaSinistraVA);
        p.drawLine(x, 0, x, immagine.height() / 3);
        p.drawText(QRect(x - 20, immagine.height() / 3, 40, 14), Qt::AlignCenter, QString::number(v));
    }
    return immagine;
}

QLabel* EtichettaVA(QWidget* padre, const char* nome, double x, double y, double l, double a)
{
    auto* e = new QLabel(padre);
    e->setObjectName(QString::fromLatin1(nome));
    // Text from a report is shown as it is, even when it contains something that looks like
    // markup.
    e->setTextFormat(Qt::PlainText);
    e->setGeometry(PixelDaTwip(x), PixelDaTwip(y), PixelDaTwip(l), PixelDaTwip(a));
    ColoreTestoVA(e, Qt::white);
    return e;
}

} // namespace

frmVA* frmVA::Mostra()
{
    if (!g_frmVA) {
        // Checked before construction, because the constructor takes a report from the queue at
        // once. When the window is already open the queue is not touched, and further reports wait
        // until it is closed.
        if (gCodaValoriAnalogici.Conta() <= 0)
            return nullptr;
        g_frmVA = new frmVA();
    }
    // Comes by itself, from the main tick: the keeper puts it in front.
    ConCausa(CausaFinestra::Timer, [] { g_frmVA->show(); });
    return g_frmVA;
}

frmVA* frmVA::Aperta()
{
    return g_frmVA.data();
}

frmVA::frmVA()
    : FinestraSenzaControlli(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Timer1(QStringLiteral("error frmVA:Timer1"))
{
    setObjectName(QStringLiteral("frmVA"));
    setAttribute(Qt::WA_DeleteOnClose);
    SegnaFinestraDiRisposta(this, kLivelloValoriAnalogici);
    gVAAperto = -1;
    setFixedSize(PixelDaTwip(8925), PixelDaTwip(4080));
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::black);
    setPalette(fondo);
    setAutoFillBackground(true);

    Label1 = EtichettaVA(this, "Label1", 240, 120, 4000, 285);
    Label2 = EtichettaVA(this, "Label2", 240, 480, 8400, 285);
    Label3 = EtichettaVA(this, "Label3", 240, 840, 8400, 285);
    ColoreTestoVA(Label3, Qt::red);
    // Both pictures fill the same rectangle and start hidden; SetCurrentVA makes one of them
    // visible. They are drawn once, here, since they do not depend on the report.
    ImageOttico = EtichettaVA(this, "ImageOttico", kScalaSinistraVA, kScalaAltoVA, kScalaLarghezzaVA, kScalaAltezzaVA);
    ImageOttico->setPixmap(ScalaVA(PosizioneOttico));
    ImageTermico = EtichettaVA(this, "ImageTermico", kScalaSinistraVA, kScalaAltoVA, kScalaLarghezzaVA, kScalaAltezzaVA);
    ImageTermico->setPixmap(ScalaVA(PosizioneTermico));
    ImageOttico->setVisible(false);
    ImageTermico->setVisible(false);
    static const char* const nomiMarche[3] = {"ValoreAnalogico(0)", "ValoreAnalogico(1)", "ValoreAnalogico(2)"};
    static const char* const nomiNumeri[3] = {"LValoreAnalogico(0)", "LValoreAnalogico(1)", "LValoreAnalogico(2)"};
    for (size_t i = 0; i < 3; ++i) {
        auto* marca = new QFrame(this);
        marca->setObjectName(QString::fromLatin1(nomiMarche[i]));
        // Without this the frame would not paint the background colour set below.
        marca->setAutoFillBackground(true);
        QPalette p = marca->palette();
        p.setColor(QPalette::Window, kColoriVA[i]);
        marca->setPalette(p);
        // Height and vertical place are final; the 0 across is provisional, because Piazza moves
        // the mark sideways only.
        marca->setGeometry(0, PixelDaTwip(kMarcaAltoVA), kLarghezzaMarcaVA, PixelDaTwip(kMarcaBassoVA - kMarcaAltoVA));
        ValoreAnalogico[i] = marca;
        LValoreAnalogico[i] = EtichettaVA(this, nomiNumeri[i], 0, 2700, kLarghezzaNumeroVA, 285);
        LValoreAnalogico[i]->setAlignment(Qt::AlignCenter);
        ColoreTestoVA(LValoreAnalogico[i], kColoriVA[i]);
    }
    Label4 = EtichettaVA(this, "Label4", 240, 3120, 2600, 285);
    Label5 = EtichettaVA(this, "Label5", 240, 3420, 2600, 285);
    Label6 = EtichettaVA(this, "Label6", 240, 3720, 2600, 285);
    for (size_t i = 0; i < 3; ++i)
        ColoreTestoVA(std::array{Label4, Label5, Label6}[i], kColoriVA[i]);
    Label7 = EtichettaVA(this, "Label7", 4800, 3120, 3300, 285);
    Label8 = EtichettaVA(this, "Label8", 4800, 3420, 3300, 285);
    ColoreTestoVA(Label8, Qt::cyan);
    Label8->setVisible(false);
    VACommand = new QPushButton(this);
    VACommand->setObjectName(QStringLiteral("VACommand"));
    VACommand->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    VACommand->setGeometry(PixelDaTwip(8205), PixelDaTwip(120), PixelDaTwip(600), PixelDaTwip(600));
    connect(VACommand, &QPushButton::clicked, this, [this] { Chiudi(); });
    InvioSuiBottoni(this);
    Timer1.SetHandler([this] { PortaDavanti(this, CausaFinestra::Timer); });
    Timer1.SetInterval(kFuocoVA);
    CentraForm(this);
    RefreshLingua();
    // Comes last because it writes to the labels, scales and marks created above.
    SetCurrentVA();
}

// Sets the captions that do not depend on the report. The status text in Label7 is written by
// SetCurrentVA instead.
void frmVA::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    // The caption of the point pop-up's button that asks for the values.
    setWindowTitle(testi.Testo(596));
    Label4->setText(testi.Testo(597));
    Label5->setText(testi.Testo(598));
    Label6->setText(testi.Testo(599));
    Label8->setText(testi.Testo(602));
    ImpostaFontLingua({Label1, Label2, Label3, LValoreAnalogico[0], LValoreAnalogico[1], LValoreAnalogico[2], Label4,
                       Label5, Label6, Label7, Label8});
}

void frmVA::Piazza(int i, int valore, double x)
{
    const size_t n = static_cast<size_t>(i);
    // Kept in unrounded twips for PosizioneMarca, while the widgets are placed in whole pixels.
    m_posizioni[n] = x;
    // Half the mark's width, 5 / 2 = 2 pixels, is taken off so that its middle pixel lies on the
    // position.
    ValoreAnalogico[n]->move(PixelDaTwip(x) - kLarghezzaMarcaVA / 2, ValoreAnalogico[n]->y());
    // The number box is 735 twips wide with centred text, so starting 360 to the left puts it
    // under the mark: for x = 4440 it spans 4080 to 4815.
    LValoreAnalogico[n]->move(PixelDaTwip(x - 360), LValoreAnalogico[n]->y());
    LValoreAnalogico[n]->setText(QString::number(valore));
}

void frmVA::SetCurrentVA()
{
    EseguiProtetto(
        [this] {
            // Takes the report out of the queue, so each call moves on to another one and m_voce
            // holds the text of the one shown.
            m_voce = gCodaValoriAnalogici.Preleva();
            const velkor::ValoreAnalogico v = LeggiValoreAnalogico(m_voce);
            Label1->setText(Format(v.Ora, QStringLiteral("hh:nn:ss")) + QLatin1Char(' ')
                            + Format(v.Data, QStringLiteral("ddddd")));
            // The order must match the indices of the marks and of kColoriVA.
            const int valori[3] = {v.Misura, v.Dinamica, v.Teorica};
            const bool ottico = v.Ottico();
            ImageOttico->setVisible(ottico);
            ImageTermico->setVisible(!ottico);
            for (int i = 0; i < 3; ++i) {
                // A detector that is not optical shows mark 0 alone. The other two are still
                // placed, by the thermal function, but stay hidden along with their captions
                // Label5 and Label6.
                const bool mostra = ottico || i == 0;
                ValoreAnalogico[static_cast<size_t>(i)]->setVisible(mostra);
                LValoreAnalogico[static_cast<size_t>(i)]->setVisible(mostra);
                Piazza(i, valori[i], ottico ? PosizioneOttico(valori[i]) : PosizioneTermico(valori[i]));
            }
            Label5->setVisible(ottico);
            Label6->setVisible(ottico);
            const StatoVA stato = StatoValoreAnalogico(v);
            Label7->setText(TestiLingua::Istanza().Testo(stato.Testo));
            // A state that is neither white nor red is shown in yellow.
            ColoreTestoVA(Label7, stato.Colore == ColoreStatoVA::Bianco ? QColor(Qt::white)
                                      : stato.Colore == ColoreStatoVA::Rosso ? QColor(Qt::red)
                                                                            : QColor(Qt::yellow));
            Label8->setVisible(SogliaDinamicaAnomala(v));
            const QString scheda = DescrizioneSchedaVA(v);
            // Null and empty differ here: a null description leaves the label as it was, while an
            // empty one that is not null clears it. The same holds for the detector below.
            if (!scheda.isNull())
                Label2->setText(scheda);
            const QString sensore = DescrizioneSensoreVA(v);
            if (!sensore.isNull())
                Label3->setText(sensore);
        },
        QStringLiteral("SetCurrentVA"));
}

void frmVA::Chiudi()
{
    gVAAperto = 0;
    Timer1.SetInterval(0);
    // Cleared before closing, so that the next call to Mostra opens a new window for the next
    // report instead of showing this one again.
    g_frmVA.clear();
    ChiudiFinestra();
}

} // namespace velkor
