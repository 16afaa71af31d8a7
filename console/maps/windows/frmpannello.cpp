/*
 * Draws the panel of unit icons and the strip of sectors below it from the state held in
 * gPannello. Mouse events go through one event filter to the panel logic, which changes that
 * state, and the window then redraws from it. A timer does the same on each tick: logic first,
 * then drawing. The label vectors follow gPannello.Icone index by index from 1, with a hidden
 * template at 0, so labels and data have to be rebuilt together, as RefreshPannello does.
 */
#include "console/maps/windows/frmpannello.h"

#include "common/errore_pendente.h"
#include "common/testi_lingua.h"
#include "common/windows/area_libera.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/routine_comuni.h"
#include "console/events/comandi_finestre.h"
#include "console/events/finestra_ricezione.h"
#include "console/events/messaggio_evento.h"
#include "console/events/stack_finestre.h"
#include "console/events/suoni_eventi.h"
#include "console/events/windows/registra_finestra.h"
#include "console/maps/icone.h"
#include "console/maps/pannello.h"
#include "console/maps/windows/area_mappa.h"
#include "console/maps/windows/panclickperiferica.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace velkor {

namespace {

QPointer<FrmPannello> g_pannello;
constexpr int kIntervalloPannelloMs = 500;

// Runs one loading step and turns a trapped error into a message. It then returns normally, so the
// steps that follow in Carica still run.
void PassoPannello(const std::function<void()>& passo)
{
    if (Intrappola(passo) != 0)
        MostraMessaggio(QStringLiteral("errore in caricamento Pannello"));
}

// Forces the picture into a square: 32 by 16 with a side of 20 becomes 20 by 20. A null picture or
// a side of 0 or less returns the input unchanged.
QPixmap Scalata(const QPixmap& immagine, int lato)
{
    if (immagine.isNull() || lato <= 0)
        return immagine;
    return immagine.scaled(lato, lato, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

FrmPannello* FrmPannello::Mostra()
{
    // Loading happens only on creation; a later call just brings the existing panel to the front
    // with its present state.
    if (!g_pannello) {
        g_pannello = new FrmPannello();
        g_pannello->Carica();
        RiempiAreaLibera(g_pannello);
    }
    MostraDavanti(g_pannello, false);
    return g_pannello;
}

FrmPannello* FrmPannello::Aperto()
{
    // Needs no visibility test, because closeEvent empties the pointer before Qt gets to delete
    // the window.
    return g_pannello;
}

FrmPannello::FrmPannello()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("FrmPannello"));
    SegnaFinestraLibera(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    resize(PixelDaTwip(gMainWidth), PixelDaTwip(gMainHeight));

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    auto* titolo = new QHBoxLayout(SSPanel1);
    auto bottone = [&](const char* nome) {
        auto* b = new QPushButton(SSPanel1);
        b->setObjectName(QString::fromLatin1(nome));
        titolo->addWidget(b);
        return b;
    };
    RicezioneButton = bottone("RicezioneButton");
    MultiButton = bottone("MultiButton");
    SpegniButton = bottone("SpegniButton");
    titolo->addStretch();
    PerSettore = new QCheckBox(SSPanel1);
    PerSettore->setObjectName(QStringLiteral("PerSettore"));
    PerSettore->setVisible(false);
    ChiudiPannelloButton = bottone("ChiudiPannelloButton");
    PulsanteEsc(this, ChiudiPannelloButton);

    // Entry 0 of both vectors is the hidden template and stays for the life of the window. Real
    // icons start at 1, so a label's index is also its index in gPannello.Icone.
    ImgPerPannello.push_back(new QLabel(this));
    ImgPerPannello[0]->setObjectName(QStringLiteral("ImgPerPannello(0)"));
    ImgPerPannello[0]->setVisible(false);
    DescrBreve.push_back(new QLabel(this));
    DescrBreve[0]->setObjectName(QStringLiteral("DescrBreve(0)"));
    DescrBreve[0]->setVisible(false);
    Lbl = CreaEtichettaIcone(this, "Lbl");

    SSPanel2 = new QFrame(this);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setFrameShape(QFrame::StyledPanel);
    SSPanel2->setVisible(false);
    for (size_t i = 0; i < kLeftNumeriStriscia.size(); ++i) {
        auto* numero = new QLabel(QString::number(i + 1), SSPanel2);
        numero->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        numero->setGeometry(PixelDaTwip(kLeftNumeriStriscia[i]), PixelDaTwip(120), PixelDaTwip(200), PixelDaTwip(320));
        numero->setVisible(false);
        Label1.push_back(numero);
    }
    for (size_t i = 0; i < kLeftIconeStriscia.size(); ++i) {
        auto* icona = new QLabel(SSPanel2);
        icona->setObjectName(QStringLiteral("ImgSetPannello(%1)").arg(i));
        icona->setGeometry(PixelDaTwip(kLeftIconeStriscia[i]), PixelDaTwip(120), PixelDaTwip(320), PixelDaTwip(320));
        icona->setVisible(false);
        icona->installEventFilter(this);
        ImgSetPannello.push_back(icona);
    }
    PerifericaSelezionata = new QLabel(SSPanel2);
    PerifericaSelezionata->setObjectName(QStringLiteral("PerifericaSelezionata"));
    QFont nome(QStringLiteral("Arial"));
    nome.setPointSizeF(9.75);
    nome.setBold(true);
    PerifericaSelezionata->setFont(nome);
    PerifericaSelezionata->setStyleSheet(QStringLiteral("color: grey"));
    // Places count from 1, so entry 0 is unused. The value -2 means "nothing drawn yet"; -1 cannot
    // serve for that, as it is a real value for a place without a state.
    m_mostratoSettore.assign(kPostiStriscia + 1, -2);

    SSPanel1->installEventFilter(this);
    // The window filters its own events too, so presses on the bare surface reach the same handler
    // as those on the icons.
    installEventFilter(this);

    connect(ChiudiPannelloButton, &QPushButton::clicked, this, [this] {
        ScaricaPannello();
        ScaricaIcone();
        close();
    });
    connect(SpegniButton, &QPushButton::clicked, this, [] { SpegniSuono(); });
    connect(RicezioneButton, &QPushButton::clicked, this, [] { MostraRicezione(); });
    // The multiple-command window holds the panel until it closes.
    connect(MultiButton, &QPushButton::clicked, this, [this] { ApriDa(this, MostraMultipli); });
    // Only the handler is set here. The interval follows in the last step of Carica, once the
    // icons have been created.
    TimerPannello.SetHandler([this] { TickTimer(); });
}

void FrmPannello::Carica()
{
    PassoPannello([this] {
        setEnabled(true);
        gFrmPannelloAperto = true;
        RegistraFinestra(kIdFinestraPannello, this);
        RegistraKeyFinestra(kIdFinestraPannello, &gKeyPannello);
        AddFinestraAttiva(kIdFinestraPannello, -1);
    });
    PassoPannello([this] {
        TestiLingua& testi = TestiLingua::Istanza();
        // Titled like the menu entry that opens it, as the relay and camera panels are.
        setWindowTitle(testi.Testo(455));
        ChiudiPannelloButton->setText(testi.Testo(219));
        SpegniButton->setText(testi.Testo(225));
        MultiButton->setText(testi.Testo(239));
        RicezioneButton->setText(testi.Testo(98));
        ImpostaFontLingua({ChiudiPannelloButton, SpegniButton, MultiButton, RicezioneButton, PerifericaSelezionata});
    });
    PassoPannello([this] {
        ImgPerPannello[0]->setPixmap(IconaStore(TipoIcona::Pannello, kStatoNormalePannello));
        // Has to precede the RefreshPannello step, since CreaIcone sizes the labels from m_lato.
        SetDimIcone();
    });
    PassoPannello([this] { RefreshPannello(); });
    PassoPannello([this] {
        TimerPannello.SetInterval(kIntervalloPannelloMs);
        SpegniButton->setVisible(true);
    });
}

void FrmPannello::SetDimIcone()
{
    // Kept in twips, like the positions in gPannello, and converted to pixels where a widget is
    // sized.
    m_lato = MisureIconePannello(gDimIcone).Lato;
    ImgPerPannello[0]->resize(PixelDaTwip(m_lato), PixelDaTwip(m_lato));
}

void FrmPannello::RefreshPannello()
{
    // The old labels go first, then the data is rebuilt, then new labels are made from it. The
    // qualified name calls the free function; without velkor:: the method would call itself.
    ScaricaIcone();
    velkor::RefreshPannello();
    CreaIcone();
}

void FrmPannello::ScaricaIcone()
{
    // Stops at 1 to spare the template: with four entries it deletes 3, 2 and 1, with one entry it
    // does nothing. The vectors must never be empty, because size() - 1 is unsigned and would wrap
    // to a huge index.
    for (size_t k = ImgPerPannello.size() - 1; k >= 1; --k) {
        delete ImgPerPannello[k];
        delete DescrBreve[k];
    }
    ImgPerPannello.resize(1);
    DescrBreve.resize(1);
    // Cut back to the template's entry as well, so that it stays in step with the label vectors.
    m_mostrato.assign(1, kStatoNormalePannello);
}

void FrmPannello::CreaIcone()
{
    const int lato = PixelDaTwip(m_lato);
    // Scaled once and shared by all the new icons. Each starts with the normal picture, and the
    // next DisegnaStati replaces it where the state differs.
    const QPixmap normale = Scalata(IconaStore(TipoIcona::Pannello, kStatoNormalePannello), lato);
    for (int k = 1; k <= gPannello.Icone.Conta(); ++k) {
        const IconaPannello& dati = gPannello.Icone[k];
        auto* icona = new QLabel(this);
        icona->setObjectName(QStringLiteral("ImgPerPannello(%1)").arg(k));
        icona->setPixmap(normale);
        icona->setGeometry(PixelDaTwip(dati.Left), PixelDaTwip(dati.Top), lato, lato);
        icona->setMouseTracking(true);
        icona->installEventFilter(this);
        icona->setVisible(dati.Visibile);
        // One entry is pushed to each of the three vectors per pass; skipping one would shift
        // every later index against gPannello.Icone.
        ImgPerPannello.push_back(icona);
        auto* etichetta = new QLabel(this);
        etichetta->setObjectName(QStringLiteral("DescrBreve(%1)").arg(k));
        etichetta->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont carattere(QStringLiteral("Small Fonts"));
        carattere.setBold(true);
        carattere.setPointSize(dati.EtichettaFont);
        etichetta->setFont(carattere);
        etichetta->setText(dati.Breve);
        etichetta->setGeometry(PixelDaTwip(dati.EtichettaLeft), PixelDaTwip(dati.EtichettaTop),
                               PixelDaTwip(dati.EtichettaLarghezza), PixelDaTwip(200));
        etichetta->setVisible(dati.Visibile);
        DescrBreve.push_back(etichetta);
        m_mostrato.push_back(kStatoNormalePannello);
    }
    // Lbl was created before these icons, and a later sibling is stacked on top, so it has to be
    // raised after each rebuild.
    Lbl->raise(); // a label over the window's own controls, not a window
}

void FrmPannello::NascondiSettori()
{
    velkor::NascondiSettori();
    // Redrawn at once, so the strip does not linger until the next tick.
    DisegnaStriscia();
}

void FrmPannello::TickTimer()
{
    TickPannello();
    DisegnaStati();
    DisegnaStriscia();
}

void FrmPannello::DisegnaStati()
{
    const int lato = PixelDaTwip(m_lato);
    // The second bound covers the case where the data holds more icons than there are labels.
    for (int k = 1; k <= gPannello.Icone.Conta() && static_cast<size_t>(k) < ImgPerPannello.size(); ++k) {
        const qint16 stato = gPannello.Icone[k].State;
        // Skips icons whose picture is already right, which avoids a smooth scaling of each one on
        // every tick.
        if (m_mostrato[static_cast<size_t>(k)] == stato)
            continue;
        m_mostrato[static_cast<size_t>(k)] = stato;
        ImgPerPannello[static_cast<size_t>(k)]->setPixmap(Scalata(IconaStore(TipoIcona::Pannello, stato), lato));
    }
}

void FrmPannello::DisegnaStriscia()
{
    SSPanel2->setVisible(gPannello.StrisciaVisibile);
    for (int s = 1; s <= kPostiStriscia; ++s) {
        const auto i = static_cast<size_t>(s);
        // Places run from 1 while the label vectors run from 0, so place 1 is drawn by Label1[0]
        // and ImgSetPannello[0].
        const bool visibile = gPannello.StrisciaVisibile && gPannello.SettoreVisibile[i];
        Label1[i - 1]->setVisible(visibile);
        ImgSetPannello[i - 1]->setVisible(visibile);
        if (!visibile) {
            // Forgets what was drawn, so a place that comes back is drawn again even with its old
            // state: 3, hidden, 3 compares 3 with -2 and redraws.
            m_mostratoSettore[i] = -2;
            continue;
        }
        const qint16 stato = gPannello.StatoSettore[i];
        // A place without a state gets the general icon 12 on every tick.
        if (stato == -1 || stato != m_mostratoSettore[i]) {
            const qint16 icona = stato == -1 ? kStatoNormalePannello : stato;
            ImgSetPannello[i - 1]->setPixmap(Scalata(IconaStore(TipoIcona::Generale, icona), PixelDaTwip(320)));
        }
        m_mostratoSettore[i] = stato;
    }
    const int left = PixelDaTwip(gPannello.LeftPerifericaSelezionata);
    // The text takes the room from its left edge to a margin at the right: a strip of 800 pixels,
    // a left of 100 and a margin of 10 give 690. qMax keeps the width from going negative on a
    // narrow strip.
    PerifericaSelezionata->setGeometry(left, PixelDaTwip(120), qMax(0, SSPanel2->width() - left - PixelDaTwip(150)),
                                       PixelDaTwip(320));
    PerifericaSelezionata->setText(gPannello.PerifericaSelezionata);
}

// The flag sets the order of showing and loading: a click on a sector shows the window first, a
// double click on an icon loads it first.
void FrmPannello::ApriPanClick(bool primaMostra)
{
    // The unit's window holds the panel until it closes, however it closes.
    PanClickperiferica* click = PanClickperiferica::Istanza();
    if (primaMostra) {
        MostraTenendo(click, this, true);
        click->CaricaPanClick();
    } else {
        click->CaricaPanClick();
        MostraTenendo(click, this, true);
    }
}

// Returns 0 for any object that is not a live icon, including the null that childAt gives over
// bare surface. The template at 0 is never searched, so 0 is unambiguous.
int FrmPannello::IconaDi(QObject* oggetto) const
{
    for (size_t k = 1; k < ImgPerPannello.size(); ++k) {
        if (oggetto == ImgPerPannello[k])
            return static_cast<int>(k);
    }
    return 0;
}

int FrmPannello::SettoreDi(QObject* oggetto) const
{
    for (size_t i = 0; i < ImgSetPannello.size(); ++i) {
        // Returned as a place number, one above the vector index, which leaves 0 to mean "not a
        // sector".
        if (oggetto == ImgSetPannello[i])
            return static_cast<int>(i + 1);
    }
    return 0;
}

bool FrmPannello::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (const int k = IconaDi(oggetto)) {
        if (tipo == QEvent::MouseButtonPress) {
            EseguiProtetto([k] { PremiIconaPannello(k); }, QStringLiteral("error FrmPannello"));
            DisegnaStriscia();
            // The press must be consumed: a QLabel ignores it, so it would pass on to the window,
            // whose branch below hides the strip just drawn.
            return true;
        }
        // Qt delivers the first click as an ordinary press, so PremiIconaPannello has already run
        // for this icon when the double click arrives.
        if (tipo == QEvent::MouseButtonDblClick) {
            EseguiProtetto(
                [this, k] {
                    DoppioClickIconaPannello(k);
                    ApriPanClick(false);
                },
                QStringLiteral("error FrmPannello"));
            return true;
        }
        if (tipo == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(evento);
            if (mouse->buttons() != Qt::NoButton) {
                // A drag passing over another icon chooses it.
                const int sotto = IconaDi(childAt(mapFromGlobal(mouse->globalPosition().toPoint())));
                // An icon whose key is already the current one is skipped, so small movements over
                // it do not choose it again.
                if (sotto != 0 && gPannello.Icone.Valido(sotto) && gPannello.Icone[sotto].Key != gKeyPannello) {
                    TrascinaSuIconaPannello(sotto);
                    DisegnaStriscia();
                }
            } else if (gPannello.Icone.Valido(k)) {
                const IconaPannello& i = gPannello.Icone[k];
                MostraEtichettaSuArea(Lbl, this, i.Key, i.Top, i.Left, m_lato, 1);
            }
            return false;
        }
        if (tipo == QEvent::Enter && gPannello.Icone.Valido(k)) {
            const IconaPannello& i = gPannello.Icone[k];
            MostraEtichettaSuArea(Lbl, this, i.Key, i.Top, i.Left, m_lato, 1);
        }
        return false;
    }
    if (const int s = SettoreDi(oggetto)) {
        if (tipo == QEvent::MouseButtonPress) {
            EseguiProtetto(
                [this, s] {
                    // The unit's window opens only when the panel logic answers true for this
                    // place.
                    if (ClickSettorePannello(s))
                        ApriPanClick(true);
                },
                QStringLiteral("error FrmPannello"));
            // Consumed for the same reason as on the icons: passed on, the press would hide the
            // strip being clicked.
            return true;
        }
        return false;
    }
    // Also catches presses that a child widget ignored and Qt passed up, such as one on an icon's
    // caption.
    if ((oggetto == this || oggetto == SSPanel1) && tipo == QEvent::MouseButtonPress) {
        NascondiSettori();
        return false;
    }
    if (oggetto == this && tipo == QEvent::MouseMove)
        Lbl->setVisible(false);
    return QWidget::eventFilter(oggetto, evento);
}

void FrmPannello::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    SSPanel1->setGeometry(0, 0, width(), PixelDaTwip(kAltezzaTitoloPannello));
    const int alto = PixelDaTwip(kAltezzaStrisciaPannello);
    SSPanel2->setGeometry(0, height() - alto, width(), alto);
    // Needed after the new geometry, because the width of the unit's name is worked out from the
    // width of the strip.
    DisegnaStriscia();
}

void FrmPannello::closeEvent(QCloseEvent* evento)
{
    // Stopped first, so that no tick draws on a window that is only waiting to be deleted.
    TimerPannello.SetInterval(0);
    // The test makes a second close event do nothing, so ChiudiFinestraAttiva runs once per
    // opening. Clearing the pointer here lets Mostra build a new panel even before Qt has deleted
    // this one.
    if (g_pannello == this) {
        g_pannello.clear();
        gFrmPannelloAperto = false;
        ChiudiFinestraAttiva();
    }
    evento->accept();
}

} // namespace velkor
