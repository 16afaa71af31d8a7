#include "common/windows/custode_finestre.h"

#include "common/testi_lingua.h"
#include "common/windows/area_libera.h"
#include "common/windows/centra_finestra.h"
#include "common/windows/desktop_x.h"
#include "common/windows/finestra_sopra.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QMenuBar>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QShortcutEvent>
#include <QSet>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace velkor {

namespace {

// A window declared to the keeper with a role.
constexpr char kDichiarata[] = "velkor_dichiarata";

// The windows the keeper orders: the program's top-level windows less the
// passing ones (menus, tooltips, splash) and the tool windows, which show
// without taking the focus and float above the window they belong to, but
// for one declared with a role (the event's pop-up, beside the work).
bool DaOrdinare(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    case Qt::Tool:
        return w->property(kDichiarata).toBool();
    default:
        return true;
    }
}

IdFinestra Id(const QWidget* w)
{
    return reinterpret_cast<IdFinestra>(w);
}

// Corrections in a row of what the desktop moved by itself: a window manager
// whose rules refuse the order (a modal dialog that always lifts its owner
// with it) is not fought for ever; the next thing that happens to the
// windows starts again.
constexpr int kCorrezioniDiSeguito = 8;
// The desktop's restacking comes in several steps (one per window it
// moves): looked at once it has settled.
constexpr int kAssestamentoMs = 30;
// How long after a window closed and the keeper gave the focus on another
// window manager's own focus is told from the operator's: another window's
// activation meanwhile, with no click or key, is the desktop's.
constexpr int kAttivazioneInCorsoMs = 400;
// How many of the desktop's own activations the keeper answers with the
// window it asked for while that window's activation has not come: a
// window manager (or a modal window the toolkit hands the keyboard on to)
// that keeps activating another wins after that.
constexpr int kRitorniInAttesa = 4;
// The sign a held key shows: the window waits for a click or a chord.
constexpr qint16 kTestoAttesa = 728;
// The sign a press refused shows: too early, click again.
constexpr qint16 kTestoTroppoPresto = 729;
// The sign a key held back in a window's first second shows: too early,
// press it again.
constexpr qint16 kTestoTastoTroppoPresto = 735;
// How long that sign stays, unless he presses or types first.
constexpr int kSegnoRifiutoMs = 6000;
// How long the keyboard waits at most for the release of a button he holds
// down before it goes to the window the order gives it to.
constexpr int kAttesaRilascioMs = 2000;
// How long a window that came in front by itself must have been there,
// shown and painted, before a press counts on it: the time to see it.
constexpr qint64 kVistaMs = 1000;
// How many times between two of its ticks an alarm's window takes the
// keyboard back at once from a full-screen program that took it by itself:
// a program that keeps taking it is not fought for ever, the tick wins.
constexpr int kRipreseDalloSchermo = 2;

// The desktop's time where no X server gives it (offscreen): a steady clock.
qint64 OraDelProcesso()
{
    static QElapsedTimer orologio;
    if (!orologio.isValid())
        orologio.start();
    return orologio.elapsed();
}

// A coming in front: the parts that came in sight (empty: all of the
// window), and from when: the desktop's time, 32 bits of ms as the X server
// counts them (where there is none, the clock's, cut alike), taken from the
// X server (its presses' times too) or from the clock; and the clock when
// that time was known, which tells how often the desktop's time has wrapped
// since.
struct Venuta {
    QList<QRect> nuove;
    bool oraX = false;
    quint32 da = 0;
    qint64 letta = 0;
};

class Custode : public QObject {
public:
    static Custode& Istanza()
    {
        static QPointer<Custode> custode;
        if (!custode)
            custode = new Custode(qApp);
        return *custode;
    }

    IdFinestra Registra(QWidget* w)
    {
        const IdFinestra id = Id(w);
        if (!w || m_widget.count(id))
            return id;
        m_widget[id] = w;
        connect(w, &QObject::destroyed, this, [this, id] {
            m_widget.erase(id);
            m_attiAlTick.erase(id);
            m_tickDa.erase(id);
            m_viste.erase(id);
            m_daRialzare.erase(id);
            ordine.Dimentica(id);
            Accoda();
        });
        return id;
    }

    QWidget* Widget(IdFinestra id) const
    {
        const auto it = m_widget.find(id);
        return it == m_widget.end() ? nullptr : it->second.data();
    }

    // The keeper's knowledge brought in line with the windows: one shown or
    // hidden while nobody watched, one gone.
    void Riconcilia()
    {
        for (auto it = m_widget.begin(); it != m_widget.end();) {
            QWidget* w = it->second;
            const IdFinestra id = it->first;
            if (!w) {
                it = m_widget.erase(it);
                ordine.Dimentica(id);
                continue;
            }
            if (ordine.Visibile(id) != w->isVisible()) {
                if (w->isVisible())
                    ordine.Rialza(id, CausaFinestra::Operatore);
                else
                    ordine.Nascosta(id, CausaFinestra::Chiusura);
            }
            ++it;
        }
    }

    // The order carried out on the desktop: the windows from the first one
    // out of place upwards raised in turn (the main window never), and the
    // focus given where the order puts it.
    void Applica()
    {
        // Asked while applying (a window reacting to its activation): next.
        if (m_applicando) {
            Accoda();
            return;
        }
        m_inCoda = false;
        m_applicando = true;
        Riconcilia();
        const std::vector<IdFinestra> nuovo = ordine.Ordine();
        const IdFinestra fuoco = ordine.Fuoco();
        QWidget* f = Widget(fuoco);
        const bool cambiato = fuoco != m_fuocoApplicato || m_forzaFuoco;
        m_forzaFuoco = false;
        m_fuocoApplicato = fuoco;
        // An open menu or a modal dialog keeps the keyboard, and so does
        // another program.
        const QWidget* modale = QApplication::activeModalWidget();
        bool attiva = f && AccettaTastiera(f) && cambiato && f->isVisible() && QApplication::activeWindow() != f
            && !QApplication::activePopupWidget() && (!modale || modale == f) && !TastieraAltrove();
        // A button he holds down in the active window: the keyboard waits
        // for his release. Taken in between, it leaves the button he pressed
        // up, and his click acts nowhere. A release that never comes holds
        // it back no longer than kAttesaRilascioMs.
        if (attiva && QGuiApplication::mouseButtons() != Qt::NoButton && QApplication::activeWindow()
            && (!m_attesaRilascio.isValid() || m_attesaRilascio.elapsed() < kAttesaRilascioMs)) {
            attiva = false;
            m_forzaFuoco = true;
            if (!m_attesaRilascio.isValid()) {
                m_attesaRilascio.start();
                QTimer::singleShot(kAttesaRilascioMs + 1, this, [this] { Accoda(false); });
            }
        }
        StratoInCima(nuovo);
        bool conGestore = false;
        std::vector<IdFinestra> stima = Stima(nuovo, conGestore);
        if (attiva) {
            // A window asked for before, whose activation has not come yet:
            // its activation, when it comes just after with no click or key
            // since this request, is the keeper's own, late, not the
            // operator's.
            if (m_nostra && m_nostra != f)
                m_superata = m_nostra;
            if ((m_nostra != f && m_ultimaNostra != f) || !m_richiesta.isValid()) {
                m_richiesta.start();
                m_inputDopoRichiesta = false;
                m_ritorniInAttesa = 0;
            }
            m_nostra = f;
            // The one place that activates the console's windows. First: a
            // window manager raises the window it activates, and the raises
            // that follow put the windows over it back above it.
            f->activateWindow();
            if (conGestore) {
                AttivaDalGestore(f);
                stima.erase(std::remove(stima.begin(), stima.end(), fuoco), stima.end());
                stima.push_back(fuoco);
            }
        }
        // A window manager keeps the windows that stay on top in a layer of
        // their own, above the others whatever is raised: the order as it
        // can be had there.
        std::vector<IdFinestra> obiettivo = nuovo;
        const auto inCima = [](const QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
        if (conGestore) {
            const auto comune = [this, &inCima](IdFinestra id) {
                const QWidget* w = Widget(id);
                return !w || !inCima(w);
            };
            std::stable_partition(obiettivo.begin(), obiettivo.end(), comune);
            std::stable_partition(stima.begin(), stima.end(), comune);
        }
        size_t primo = 0;
        while (primo < obiettivo.size() && stima[primo] == obiettivo[primo])
            ++primo;
        // An alarm's window come in front: raised with the windows above it,
        // whatever the desktop shows over it (another program's window).
        for (IdFinestra id : std::exchange(m_daRialzare, {}))
            if (const auto dove = std::find(obiettivo.begin(), obiettivo.end(), id); dove != obiettivo.end())
                primo = std::min(primo, static_cast<size_t>(dove - obiettivo.begin()));
        for (size_t i = primo; i < obiettivo.size(); ++i) {
            QWidget* w = Widget(obiettivo[i]);
            // The one place that raises the console's windows.
            if (w && w->isVisible() && ordine.Ruolo(obiettivo[i]) != RuoloFinestra::Principale)
                w->raise();
        }
        // An answer window he has not turned to that the order puts below a
        // window he works in over it (Comandi multipli or the answer to a
        // message he opened, the acknowledgement he grew for its report)
        // would be lost under it: it goes beside that window, once for that
        // window, where the screen has room for it there (else it stays
        // where it lies). Not one his pointer lies on (he reaches for it), one below
        // his window for want of room or one that window was opened from
        // (its message box). So too below a box modal to the whole console,
        // whoever opened it: it lies in front of every window, and the
        // answer windows it blocks stay in sight beside it, and so does the
        // event's pop-up it came over.
        QWidget* const modaleInCima = ModaleInCima();
        QWidget* davanti = modaleInCima;
        if (!davanti && f && f->isVisible() && Rivolta(f))
            davanti = f;
        if (davanti)
            for (auto id = nuovo.begin(); id != nuovo.end() && *id != Id(davanti); ++id) {
                QWidget* w = Widget(*id);
                const RuoloFinestra ruolo = ordine.Ruolo(*id);
                if (!w || !w->isVisible() || Rivolta(w)
                    || (ruolo != RuoloFinestra::Risposta && (ruolo != RuoloFinestra::Avviso || davanti != modaleInCima))
                    || ordine.SenzaPostoAccanto(*id)
                    || w->property(kAccantoA).value<IdFinestra>() == Id(davanti)
                    || w->frameGeometry().contains(QCursor::pos())
                    || !CorniceAttesa(w).intersects(CorniceAttesa(davanti)))
                    continue;
                bool suo = false;
                for (const QWidget* p = davanti->parentWidget(); p && !suo; p = p->parentWidget())
                    suo = p == w;
                if (suo)
                    continue;
                w->setProperty(kAccantoA, QVariant::fromValue(Id(davanti)));
                Piazza(w, davanti, true);
            }
        m_applicato = nuovo;
        m_ordineRifiutato = false;
        m_applicando = false;
        RitardaSegno();
    }

    // An alarm's window stays in front of every window, another program's
    // that stays on top included: from the lowest alarm's window in sight
    // (not iconified) up, the order lies in the window manager's layer of
    // the windows that stay on top (the windows above it, asked for over it,
    // with it), the rest out of that layer as it was.
    void StratoInCima(const std::vector<IdFinestra>& nuovo)
    {
        const auto primo = std::find_if(nuovo.begin(), nuovo.end(), [this](IdFinestra id) {
            const QWidget* w = Widget(id);
            return Allarme(id) && w && !w->isMinimized();
        });
        const std::set<IdFinestra> sopra(primo, nuovo.end());
        for (auto it = m_inCimaDalCustode.begin(); it != m_inCimaDalCustode.end();) {
            if (sopra.count(*it)) {
                ++it;
                continue;
            }
            if (QWidget* w = Widget(*it))
                MettiInCima(w, false);
            it = m_inCimaDalCustode.erase(it);
        }
        for (IdFinestra id : sopra)
            if (QWidget* w = Widget(id); w && ordine.Ruolo(id) != RuoloFinestra::Principale
                && !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
                MettiInCima(w, true);
                m_inCimaDalCustode.insert(id);
            }
    }

    // The window manager told, without the window shown again.
    static void MettiInCima(QWidget* w, bool inCima)
    {
        w->overrideWindowFlags(w->windowFlags().setFlag(Qt::WindowStaysOnTopHint, inCima));
        if (QWindow* handle = w->windowHandle())
            handle->setFlags(w->windowFlags());
    }

    // Where the desktop has the windows of `nuovo`, the lowest first. Read
    // from the desktop where it can be; else as last applied, with the
    // windows shown or activated since on top. A window whose place is not
    // known counts as lowest, so that it is raised into its place.
    std::vector<IdFinestra> Stima(const std::vector<IdFinestra>& nuovo, bool& conGestore) const
    {
        const std::set<IdFinestra> presenti(nuovo.begin(), nuovo.end());
        std::vector<IdFinestra> visti;
        conGestore = false;
        if (const std::optional<PilaDelDesktop> pila = m_lettore ? m_lettore() : PilaX()) {
            conGestore = pila->conGestore;
            for (QWidget* w : pila->finestre)
                if (presenti.count(Id(w)))
                    visti.push_back(Id(w));
        } else {
            for (IdFinestra id : m_applicato)
                if (presenti.count(id))
                    visti.push_back(id);
        }
        std::vector<IdFinestra> stima;
        for (IdFinestra id : nuovo)
            if (std::find(visti.begin(), visti.end(), id) == visti.end())
                stima.push_back(id);
        stima.insert(stima.end(), visti.begin(), visti.end());
        return stima;
    }

    // The desktop restacked by itself: looked at again once it has settled.
    void PilaCambiata()
    {
        RitardaSegno();
        RiprendeDalloSchermoIntero();
        if (!m_assestamento) {
            m_assestamento = new QTimer(this);
            m_assestamento->setSingleShot(true);
            m_assestamento->setInterval(kAssestamentoMs);
            connect(m_assestamento, &QTimer::timeout, this, [this] {
                if (m_correzioni >= kCorrezioniDiSeguito) {
                    m_ordineRifiutato = true;
                    return;
                }
                ++m_correzioni;
                Accoda(false);
            });
        }
        m_assestamento->start();
    }

    void Lettore(LettorePila lettore) { m_lettore = std::move(lettore); }
    void LettoreOra(std::function<qint64()> lettore) { m_lettoreOra = std::move(lettore); }
    void Inattivita(LettoreInattivita lettore) { m_lettoreInattivita = std::move(lettore); }

    // Applied once the events that come with this one have been handled.
    // `nuovo`: something happened to the windows (not only the desktop
    // restacking them), the corrections counted afresh.
    void Accoda(bool nuovo = true)
    {
        if (nuovo)
            m_correzioni = 0;
        if (m_inCoda)
            return;
        m_inCoda = true;
        QMetaObject::invokeMethod(this, [this] { Applica(); }, Qt::QueuedConnection);
    }

    void Forza() { m_forzaFuoco = true; }

    // The release of the buttons he held down: the keyboard that waited
    // for it goes where the order gives it.
    void Rilasciato()
    {
        if (!m_attesaRilascio.isValid())
            return;
        m_attesaRilascio.invalidate();
        Accoda(false);
    }

    // The desktop puts a window it maps or activates on top.
    void SuInCima(IdFinestra id)
    {
        m_applicato.erase(std::remove(m_applicato.begin(), m_applicato.end(), id), m_applicato.end());
        m_applicato.push_back(id);
    }

    // ---- the operator's keys and the windows that come by themselves ----

    static bool DaSe(CausaFinestra causa) { return causa == CausaFinestra::Timer || causa == CausaFinestra::Evento; }

    // A window that takes the keyboard at all: not one made never to take
    // it (the event's pop-up), which the keeper never asks to activate.
    static bool AccettaTastiera(const QWidget* w)
    {
        return w && !w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
    }

    // A key or a click of the operator's in `finestra`.
    void Atto(QWidget* finestra)
    {
        ++m_atti;
        m_inputDopoRichiesta = true;
        m_senzaTastiera.clear();
        m_ultimoAtto = finestra;
        m_livelloUltimoAtto = finestra ? ordine.Livello(Id(finestra)) : 0;
    }

    // A key that reached `finestra`, or a press that counted there: he
    // works in it. Not in a window that takes no keyboard (the event's
    // pop-up he clicked to read it): the keyboard never goes back there.
    void Lavora(QWidget* finestra)
    {
        if (!finestra || !DaOrdinare(finestra) || !AccettaTastiera(finestra))
            return;
        std::erase_if(m_lavori, [finestra](const QPointer<QWidget>& w) { return !w || w == finestra; });
        m_lavori.emplace_back(finestra);
    }

    // The shown window he last worked in, `tranne` left aside; null: none.
    // One he has iconified since is no longer where he works: given the
    // keyboard, the window manager would bring it back from its icon.
    QWidget* UltimoLavoro(const QWidget* tranne) const
    {
        for (auto it = m_lavori.rbegin(); it != m_lavori.rend(); ++it)
            if (QWidget* w = *it; w && w != tranne && w->isVisible() && !w->isMinimized() && w->isEnabled())
                return w;
        return nullptr;
    }

    // A window of the console's is closing now, closed by the console itself
    // (an event's steps, a timer's).
    bool ChiusaDaSe() const
    {
        return m_chiudendo && m_chiudendo->isVisible() && DaSe(CausaCorrente(CausaFinestra::Chiusura));
    }

    // A press refused in `finestra` (`atti`: his acts counted before it) gives
    // it no keyboard: the activation the window manager gives it for the
    // press (click to focus), before the press or after it, goes back to the
    // window that had the keyboard.
    void TastieraNonData(QWidget* finestra, std::uint64_t atti)
    {
        if (m_attivaOra == finestra && QApplication::activeWindow() == finestra) {
            if (!m_attivataDalDesktop || m_attiAllAttivazione != atti)
                return;
            if (m_attivaPrima && m_attivaPrima != finestra && m_attivaPrima->isVisible())
                RidaiTastiera(m_attivaPrima);
            else if (!m_attivaPrima && m_attivaPrimaFuori)
                RidaiTastieraAltrove(finestra);
            return;
        }
        m_rifiutataPrima = finestra;
        m_attiAlRifiuto = m_atti;
        m_daRidare = QApplication::activeWindow();
        m_daRidareFuori = !m_daRidare && m_tastieraFuori;
    }

    // The keyboard back to `w`, which had it before (his own work): as his
    // own activation of it, which he has not had to make.
    void RidaiTastiera(QWidget* w)
    {
        if (!AccettaTastiera(w))
            return;
        ordine.Attivata(Registra(w), CausaFinestra::Operatore);
        Forza();
        Accoda();
    }

    // The keyboard back to the other program that had it before the window
    // manager gave it to `finestra` for a press refused there. The window
    // manager's and the toolkit's own activations for that click may still
    // be on their way (the toolkit's answer to the window manager's request
    // to take the focus): looked at again a moment later, the keyboard still
    // on `finestra` with nothing of his read since goes back again.
    void RidaiTastieraAltrove(QWidget* finestra, int volte = 2)
    {
        if (!RidaiTastieraAltroveX() || volte <= 1)
            return;
        QTimer::singleShot(kAttivazioneInCorsoMs, this, [this, finestra = QPointer<QWidget>(finestra), atti = m_atti, volte] {
            if (finestra && m_atti == atti && (m_attivaOra == finestra || QApplication::activeWindow() == finestra))
                RidaiTastieraAltrove(finestra, volte - 1);
        });
    }

    // `w` asks to come for `causa` (a tick of its own, an event's show): it
    // takes the keyboard or leaves it where the operator is, and a tick is
    // counted. Its first coming has no tick before it, nor has an event's
    // show: nothing says he is not typing. A window of the kind he has just
    // answered, the one he answered gone and no act of his since, continues
    // his work. A window he opened himself and typed in keeps his keyboard:
    // the one that comes asks for his attention beside it.
    bool PrendeLaTastiera(QWidget* w, CausaFinestra causa)
    {
        if (!DaSe(causa))
            return true;
        const IdFinestra id = Registra(w);
        const auto it = m_attiAlTick.find(id);
        bool input = causa != CausaFinestra::Timer || it == m_attiAlTick.end() || m_atti != it->second;
        if (causa == CausaFinestra::Timer) {
            // No key or click read since its previous tick: the console may
            // read them late (a busy machine, a process stopped), so the
            // desktop says whether he touched the keyboard or the mouse
            // since then, whatever the console has read.
            if (const auto tick = m_tickDa.find(id); !input && tick != m_tickDa.end())
                input = ToccatoDa(tick->second);
            // A button he holds down is an act of his under way, however
            // long he holds it still: the desktop counts him idle meanwhile.
            input = input || BottoneTenuto();
            m_attiAlTick[id] = m_atti;
            m_tickDa[id].start();
            if (w == m_presaDalloSchermo)
                m_ripreseDalloSchermo = 0;
        }
        // Another program holds the keyboard: the window comes to the front
        // and asks the desktop for the operator's attention; his keys stay
        // in that program.
        // Not over another program's window full-screen, which the window
        // manager keeps over every other while it has the keyboard: there an
        // alarm's window that takes the keyboard comes in sight only by
        // taking it.
        if (TastieraAltrove()) {
            if (Allarme(id) && AccettaTastiera(w) && AltroASchermoInteroX()) {
                PrendeDalloSchermoIntero(w);
                return true;
            }
            ChiedeAttenzione(w);
            return false;
        }
        const int livello = ordine.Livello(id);
        const bool continua = livello > 0 && livello == m_livelloUltimoAtto
            && (!m_ultimoAtto || (m_ultimoAtto != w && !m_ultimoAtto->isVisible()));
        if (QWidget* attiva = QApplication::activeWindow(); !continua && attiva != w && SuaFinestra(attiva)) {
            ChiedeAttenzione(w);
            return false;
        }
        return DecidiTasti(continua ? CausaFinestra::Chiusura : causa, input, Rivolta(w), AttoOperatore::Nessuno)
            .tastiera;
    }

    // `w` given the keyboard by the window manager, once it is shown there,
    // while another program's window still has it (`ripresa`: as the window
    // manager last told, the toolkit may not know yet).
    void PrendeDalloSchermoIntero(QWidget* w, bool ripresa = false)
    {
        QPointer<QWidget> finestra = w;
        QMetaObject::invokeMethod(
            this,
            [this, finestra, ripresa] {
                if (finestra && finestra->isVisible() && (ripresa ? !m_attivaX : TastieraAltrove())) {
                    if (!ripresa || finestra != m_presaDalloSchermo)
                        m_ripreseDalloSchermo = 0;
                    m_presaDalloSchermo = finestra;
                    // The keyboard lost before this take is none of its.
                    m_persaX.reset();
                    m_presaDalloSchermoDa.invalidate();
                    m_presaDalloSchermoX.reset();
                    AttivaDalGestore(finestra);
                }
            },
            Qt::QueuedConnection);
    }

    // Another program's window has the keyboard, taken from the console
    // (m_persaX), while the window the keeper took it for from that
    // program's full-screen window is shown, and that program's active
    // window is full-screen or a box of such a window's: the window manager
    // keeps it over every other. With no key, click or pointer move of the
    // operator's on the desktop since that window had the keyboard, the
    // program took it by itself (a box of its own over its full-screen
    // window, or that window again): the window takes it back at once, to
    // stay in sight, a couple of times at most between two of its ticks.
    // His own click or key there leaves him the keyboard: the window's next
    // tick comes over that program again. Looked at as the keyboard goes
    // and as the desktop restacks (a box the window manager learns only
    // after it gave it the keyboard to be that window's).
    void RiprendeDalloSchermoIntero()
    {
        QWidget* w = m_presaDalloSchermo;
        if (m_persaX && w && w->isVisible() && !w->isMinimized() && m_ripreseDalloSchermo < kRipreseDalloSchermo
            && FermoDallaPresa() && !BottoneTenuto() && AltroASchermoInteroX()) {
            ++m_ripreseDalloSchermo;
            m_persaX.reset();
            PrendeDalloSchermoIntero(w, true);
        }
    }

    // Asks the desktop for the operator's attention to `w`, once it is shown
    // there (at its show it is not mapped yet).
    void ChiedeAttenzione(QWidget* w)
    {
        QPointer<QWidget> finestra = w;
        QMetaObject::invokeMethod(
            this,
            [finestra] {
                if (finestra && finestra->isVisible())
                    QApplication::alert(finestra);
            },
            Qt::QueuedConnection);
    }

    // A window he opened himself (not the main window) and typed in: his
    // keyboard stays there at the ticks of the windows that come by
    // themselves.
    bool SuaFinestra(const QWidget* w) const
    {
        return w && w->isVisible() && w->property(kBattuta).toBool() && !w->property(kVenutaDaSe).toBool()
            && ordine.Ruolo(Id(w)) != RuoloFinestra::Principale;
    }

    // ---- the time to see a window that comes in front by itself ----

    // `w` comes in front by itself: shown (`nuove` empty: all of it), or
    // raised over the windows that covered the parts `nuove`. Until the
    // desktop's time of its showing is known, no press counts there; then,
    // none for kVistaMs after that time. The rest of a window raised was in
    // sight before: a press there counts once its own coming is a second
    // old.
    void DaVedere(QWidget* w, const QList<QRect>& nuove = {})
    {
        const IdFinestra id = Registra(w);
        const bool vista = m_viste.count(id);
        Vista& v = m_viste[id];
        const bool passata = std::exchange(v.passata, false);
        if (vista && v.inAttesa) {
            // The coming before has no time yet: one time for both.
            v.ultima.nuove = v.ultima.nuove.isEmpty() || nuove.isEmpty() ? QList<QRect>() : v.ultima.nuove + nuove;
        } else {
            // Raised within the second of the coming before, what came in
            // sight then keeps its own second.
            if (vista && !nuove.isEmpty() && !passata)
                v.prima.push_back(v.ultima);
            else
                v.prima.clear();
            v.ultima.nuove = nuove;
        }
        // No X server to paint it and tell the time: in sight from now.
        if (!SuX()) {
            v.inAttesa = false;
            v.ultima.oraX = false;
            const qint64 ora = Ora();
            Vedi(v.ultima, v.prima, static_cast<quint32>(ora), ora);
            return;
        }
        v.inAttesa = true;
        // The marks already asked for tell a time before this showing.
        v.daIgnorare = v.inVolo;
        RitardaSegno();
    }

    // `w` comes in front where it lies (raised at a tick from behind his
    // window, shown again from its icon): where his pointer rests on what
    // came in sight (`nuove`, empty: all of it), as it does at a tick that
    // finds him idle, a press on that spot is not aimed at `w` until the
    // pointer has left it. A pointer on a part in sight before lies where he
    // reaches for it: nothing came over it. (A window that opens is placed
    // clear of it: Piazza.)
    void SulPuntatoreFermo(QWidget* w, const QList<QRect>& nuove = {})
    {
        const QPoint puntatore = QCursor::pos();
        const int presa = QApplication::startDragDistance();
        const bool venutaSopra = nuove.isEmpty()
            ? CorniceAttesa(w).marginsAdded(MargineDalPuntatore(w)).contains(puntatore)
            : std::any_of(nuove.begin(), nuove.end(), [&](const QRect& r) {
                  return r.adjusted(-presa, -presa, presa, presa).contains(puntatore);
              });
        if (venutaSopra)
            w->setProperty(kSottoIlPuntatore, puntatore);
    }

    // `w` goes by itself (the event's pop-up at the end of its countdown, a
    // card replaced by the next event's): what it covered of the windows
    // below it that came by themselves and wait for him comes in sight now,
    // where his pointer may be on its way to `w` or resting on it. Those
    // parts take no press for a second, nor where his pointer rests, as if
    // the window had been raised there. What another window over them still
    // covers (the window he works in, over the pop-up) comes in sight only
    // when that one goes: nothing came there under his pointer.
    void Scoperte(const QWidget* w)
    {
        const auto dove = std::find(m_applicato.begin(), m_applicato.end(), Id(w));
        if (dove == m_applicato.end())
            return;
        const QRect cornice = w->frameGeometry();
        for (auto it = m_applicato.begin(); it != dove; ++it) {
            QWidget* sotto = Widget(*it);
            if (!sotto || sotto == w || !sotto->isVisible() || !m_viste.count(*it) || Rivolta(sotto))
                continue;
            QRegion scoperta(sotto->frameGeometry().intersected(cornice));
            for (auto sopra = std::next(it); sopra != m_applicato.end() && !scoperta.isEmpty(); ++sopra)
                if (const QWidget* altra = Widget(*sopra);
                    sopra != dove && altra && altra->isVisible() && !altra->isMinimized())
                    scoperta -= altra->frameGeometry();
            if (scoperta.isEmpty())
                continue;
            const QList<QRect> parti(scoperta.begin(), scoperta.end());
            DaVedere(sotto, parti);
            SulPuntatoreFermo(sotto, parti);
        }
    }

    // Raised at a tick of its own: it comes in front anew only from behind
    // another window. Called once the order has taken the raise: what the
    // order keeps over it stays over it.
    void VieneDavanti(QWidget* w, CausaFinestra causa)
    {
        if (!DaSe(causa) || !w->isVisible())
            return;
        // An alarm's window at its tick: in front on the desktop, whatever
        // came over it there.
        if (Allarme(Id(w)))
            m_daRialzare.insert(Id(w));
        if (const auto v = m_viste.find(Id(w)); v != m_viste.end() && v->second.inAttesa)
            return;
        if (const QList<QRect> coperte = Coperture(w); !coperte.isEmpty()) {
            DaVedere(w, coperte);
            SulPuntatoreFermo(w, coperte);
        }
    }

    // The parts of `w` the shown windows above it cover: on the desktop as
    // the X server (or a test's window manager) has it; elsewhere as the
    // keeper last applied the order. A window of the console that the order
    // last applied puts below `w` covers nothing of it: the desktop shows it
    // above `w` only while the window manager carries out, one after the
    // other, the raises the keeper asked (the reception raised at the
    // keeper's tick, the acknowledgement not yet raised back over it), and
    // the operator saw `w` in front all along. Not once the desktop has come
    // to rest in an order of its own against the keeper's: what it shows
    // over `w` then covers it, whatever the keeper last asked. Nor does a
    // window the order now keeps above `w` (one he opened over an answer
    // window): it stays over `w`, and what it covers comes in sight only
    // as it goes.
    QList<QRect> Coperture(const QWidget* w) const
    {
        const auto dove = std::find(m_applicato.begin(), m_applicato.end(), Id(w));
        QSet<const QWidget*> sotto;
        // A window out of that order (not applied yet, a tool window): it
        // says nothing of what lies below it.
        if (dove != m_applicato.end() && !m_ordineRifiutato) {
            for (auto it = m_applicato.begin(); it != dove; ++it)
                if (const QWidget* s = Widget(*it))
                    sotto.insert(s);
            const std::vector<IdFinestra> adesso = ordine.Ordine();
            if (const auto qui = std::find(adesso.begin(), adesso.end(), Id(w)); qui != adesso.end())
                for (auto it = std::next(qui); it != adesso.end(); ++it)
                    if (const QWidget* s = Widget(*it))
                        sotto.insert(s);
        }
        // A sign shown over it (a held key's, a refused press's) stays over
        // whatever is raised: nothing comes in sight from under it.
        for (const QWidget* segno : QApplication::topLevelWidgets())
            if (segno->windowType() == Qt::ToolTip)
                sotto.insert(segno);
        if (std::optional<QList<QRect>> coperte = CopertureX(w, sotto))
            return *coperte;
        QList<const QWidget*> sopra;
        if (const std::optional<PilaDelDesktop> pila = m_lettore ? m_lettore() : std::nullopt) {
            const qsizetype qui = pila->finestre.indexOf(w);
            for (qsizetype i = qui < 0 ? pila->finestre.size() : qui + 1; i < pila->finestre.size(); ++i)
                if (!sotto.contains(pila->finestre[i]))
                    sopra << pila->finestre[i];
        } else {
            for (auto it = dove == m_applicato.end() ? dove : std::next(dove); it != m_applicato.end(); ++it)
                sopra << Widget(*it);
        }
        QList<QRect> coperte;
        for (const QWidget* s : sopra)
            if (s && s->isVisible() && s->frameGeometry().intersects(w->frameGeometry()))
                coperte << s->frameGeometry().intersected(w->frameGeometry());
        return coperte;
    }

    // The time is marked once what was asked of the desktop has settled
    // (its restacking, the painting of what it exposed): put off at each
    // new step.
    void RitardaSegno()
    {
        if (std::none_of(m_viste.begin(), m_viste.end(), [](const auto& v) { return v.second.inAttesa; }))
            return;
        if (!m_segno) {
            m_segno = new QTimer(this);
            m_segno->setSingleShot(true);
            m_segno->setInterval(kAssestamentoMs);
            connect(m_segno, &QTimer::timeout, this, [this] { SegnaViste(); });
        }
        m_segno->start();
    }

    // The windows shown in front and painted, their showing's time marked:
    // the X server's, read back from a mark it makes after the painting.
    void SegnaViste()
    {
        for (auto it = m_viste.begin(); it != m_viste.end();) {
            QWidget* w = Widget(it->first);
            Vista& v = it->second;
            if (!w || !w->isVisible()) {
                it = m_viste.erase(it);
                continue;
            }
            const bool esposta = w->windowHandle() && w->windowHandle()->isExposed();
            if (v.inAttesa && esposta && v.inVolo == v.daIgnorare && SegnaOraX(w))
                ++v.inVolo;
            ++it;
        }
    }

    // The X server's time of a mark on `w`.
    void OraSegnata(QWidget* w, quint32 ora)
    {
        const auto it = m_viste.find(Id(w));
        if (it == m_viste.end() || it->second.inVolo == 0)
            return;
        Vista& v = it->second;
        --v.inVolo;
        if (v.daIgnorare > 0) {
            --v.daIgnorare;
            return;
        }
        if (v.inAttesa) {
            v.inAttesa = false;
            v.ultima.oraX = true;
            Vedi(v.ultima, v.prima, ora, Ora());
        }
    }

    // The last coming (`ultima`) seen at the desktop's time `ora`, known when
    // the clock said `letta`: the comings before it whose second is over by
    // then are forgotten.
    static void Vedi(Venuta& ultima, std::vector<Venuta>& prima, quint32 ora, qint64 letta)
    {
        ultima.da = ora;
        ultima.letta = letta;
        std::erase_if(prima, [&ultima](const Venuta& p) { return !PrimaDelSecondo(p, ultima.da, ultima.letta); });
    }

    qint64 Ora() const { return m_lettoreOra ? m_lettoreOra() : OraDelProcesso(); }

    // A button of the pointer is held down now: as the X server has it;
    // where there is none, as the console has read it.
    static bool BottoneTenuto()
    {
        return BottoneTenutoX().value_or(QGuiApplication::mouseButtons() != Qt::NoButton);
    }

    // The desktop had a key, a click or a pointer move of his since `da`
    // (whatever the console has read): the X server's idle time is shorter
    // than the time since then. Unknown (no such time from the desktop): no.
    bool ToccatoDa(const QElapsedTimer& da) const
    {
        const std::optional<qint64> inattivo = m_lettoreInattivita ? m_lettoreInattivita() : InattivitaX();
        return inattivo && da.isValid() && *inattivo < da.elapsed();
    }

    // The desktop had no key, click or pointer move of his since the window
    // manager gave m_presaDalloSchermo the keyboard: the X server's idle
    // time is no shorter than the time since then. That time counted by the
    // clock since the console saw the activation, and from the server's
    // time of it to the server's time the keyboard went (m_persaX), with the
    // clock since: the longest (each of them may start late, as the console
    // reads late). Not known (no idle time, the activation not come yet):
    // no.
    bool FermoDallaPresa() const
    {
        const std::optional<qint64> inattivo = m_lettoreInattivita ? m_lettoreInattivita() : InattivitaX();
        if (!inattivo || (!m_presaDalloSchermoX && !m_presaDalloSchermoDa.isValid()))
            return false;
        const qint64 adesso = Ora();
        qint64 da = m_presaDalloSchermoDa.isValid() ? m_presaDalloSchermoDa.elapsed() : 0;
        if (m_presaDalloSchermoX) {
            da = std::max(da, adesso - m_presaDalloSchermoX->letta);
            if (m_persaX)
                da = std::max(da, static_cast<qint32>(m_persaX->da - m_presaDalloSchermoX->da) + adesso - m_persaX->letta);
        }
        return *inattivo >= da;
    }

    // A press (at the desktop's time of `premuto`) on `w` before the
    // operator could have seen it there: on a part that came in sight with
    // it, not on one in sight before it came in front. The comings whose
    // second is over by then are forgotten: the presses read after this one
    // are later still.
    bool PrimaDiVederla(const QWidget* w, const QMouseEvent* premuto)
    {
        const auto it = m_viste.find(Id(w));
        if (it == m_viste.end())
            return false;
        Vista& v = it->second;
        const QPoint dove = premuto->globalPosition().toPoint();
        const auto su = [dove](const QList<QRect>& nuove) {
            return nuove.isEmpty() || std::any_of(nuove.begin(), nuove.end(), [dove](const QRect& r) { return r.contains(dove); });
        };
        const qint64 adesso = Ora();
        const auto inCorso = [&](const Venuta& venuta) {
            return PrimaDelSecondo(venuta, static_cast<quint32>(venuta.oraX ? premuto->timestamp() : adesso), adesso);
        };
        std::erase_if(v.prima, [&](const Venuta& p) { return !inCorso(p); });
        // Its last coming, its time not known yet.
        if (v.inAttesa)
            return su(v.ultima.nuove) || std::any_of(v.prima.begin(), v.prima.end(), [&](const Venuta& p) { return su(p.nuove); });
        v.passata = v.passata || !inCorso(v.ultima);
        return (!v.passata && su(v.ultima.nuove))
            || std::any_of(v.prima.begin(), v.prima.end(), [&](const Venuta& p) { return su(p.nuove); });
    }

    // The desktop's time `ora` (32 bits of ms; read when the clock said
    // `adesso`) lies within the second of `venuta`, or before it. The 32
    // bits wrap every 49.7 days: the clock, which does not, tells how many
    // times since the coming, however far apart.
    static bool PrimaDelSecondo(const Venuta& venuta, quint32 ora, qint64 adesso)
    {
        const qint64 orologio = adesso - venuta.letta;
        const qint64 dopo = orologio + static_cast<qint32>(ora - venuta.da - static_cast<quint32>(orologio));
        return dopo < kVistaMs;
    }

    // The pointer at `dove`: the windows it rested on when they came have
    // it no more there once it has left the spot (by a drag's distance).
    void PuntatoreA(QPoint dove)
    {
        const auto lontano = [](const QWidget* w, QPoint p) {
            return (w->property(kSottoIlPuntatore).toPoint() - p).manhattanLength() >= QApplication::startDragDistance();
        };
        // A move the toolkit makes up as windows come and go (to tell what
        // lies under the pointer) may carry a place the pointer left long
        // ago: where the pointer is now has the last word.
        for (const auto& [id, w] : m_widget)
            if (w && w->property(kSottoIlPuntatore).isValid() && lontano(w, dove) && lontano(w, QCursor::pos()))
                w->setProperty(kSottoIlPuntatore, QVariant());
    }

    // A press he aimed at `finestra`, seen there, inside it: he works in it.
    // An answer window below one of a higher level (a message beside the
    // waiting acknowledgement, the server's login) takes his keyboard over
    // it.
    void Premuta(QWidget* finestra)
    {
        if (DaOrdinare(finestra) && ordine.Premuta(Registra(finestra))) {
            Forza();
            Accoda();
        }
    }

    // Another program holds the keyboard: the console lost it to the
    // desktop and none of its windows has it, and not for a window of its
    // own just closed with the keyboard, which the desktop is still handing
    // on (a window closed without it hands on nothing).
    bool TastieraAltrove() const
    {
        const bool appenaNascosta =
            m_nascostaColTastiera.isValid() && m_nascostaColTastiera.elapsed() < kAttivazioneInCorsoMs;
        return m_tastieraFuori && !QApplication::activeWindow() && !appenaNascosta;
    }

    static bool Rivolta(const QWidget* w)
    {
        const QVariant v = w ? w->property(kProprietaRivolta) : QVariant();
        return !v.isValid() || v.toBool();
    }

    // The operator has turned to `w` (or not yet, for a window that came by
    // itself): its style sheet's rules drawn again by it.
    static void Rivolgi(QWidget* w, bool rivolta)
    {
        if (!w)
            return;
        const bool cambia = Rivolta(w) != rivolta;
        w->setProperty(kProprietaRivolta, rivolta);
        if (rivolta)
            w->setProperty(kPremutaPresto, QVariant());
        // Waiting for him, it came by itself: a key held down presses none
        // of its buttons, even once he has turned to it.
        if (!rivolta)
            w->setProperty(kVenutaDaSe, true);
        if (cambia && rivolta)
            QToolTip::hideText();
        if (cambia && !w->styleSheet().isEmpty())
            w->setStyleSheet(w->styleSheet());
    }

    // What a key is to the widget it reaches: a button takes space and
    // Return, and so does a menu bar its entry under the keys (after Alt
    // alone), a dialog presses its default button on Return, whatever box
    // passed it on, and a window its cancel or its named button on Escape
    // (the writing window's Chiudi, which drops the draft). A Return that
    // reaches any other window itself presses nothing there (the
    // acknowledgement has no default button); one a text box of another
    // window has taken (the server login's code) and passed on is that
    // box's: held back by nothing.
    static AttoOperatore Classifica(const QWidget* w, int tasto)
    {
        const bool bottone = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QMenuBar*>(w);
        if (tasto == Qt::Key_Tab || tasto == Qt::Key_Backtab)
            return AttoOperatore::Tab;
        if ((tasto == Qt::Key_Space || tasto == Qt::Key_Select) && bottone)
            return AttoOperatore::Bottone;
        if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && (bottone || qobject_cast<const QDialog*>(w)))
            return AttoOperatore::Invio;
        return tasto == Qt::Key_Escape && w->isWindow() ? AttoOperatore::Esc : AttoOperatore::Testo;
    }

    // How the key of `tasto` reached `finestra`: a fresh press is counted
    // where it came; a repeat of it, in the window it was pressed in, is
    // held down there, anywhere else it was pressed before that window had
    // the keyboard (the acknowledgement that came with the keyboard as the
    // one the held chord answered closed).
    Pressione PressioneDi(const QKeyEvent* tasto, QWidget* finestra)
    {
        // The repeat is flagged, or comes as the desktop sends it: a release
        // and a press of the key at the same instant.
        const auto rilascio = m_rilasci.find(tasto->key());
        const bool ripetuto = tasto->isAutoRepeat()
            || (tasto->timestamp() != 0 && rilascio != m_rilasci.end() && rilascio->second == tasto->timestamp());
        if (!ripetuto) {
            m_premuti[tasto->key()] = finestra;
            return Pressione::Nuova;
        }
        const auto it = m_premuti.find(tasto->key());
        return it != m_premuti.end() && it->second == finestra ? Pressione::Ripetuta : Pressione::DaPrima;
    }

    // A key the window's rule holds back: the window shows that it waits
    // for a click or a button's chord. A key held down or pressed before
    // the window had the keyboard is held back without a sign: the operator
    // has seen his press act where he meant it. A window that took the
    // keyboard from another program's full-screen window to come in sight
    // takes, in its first second, the keys he was typing there: they press
    // none of its buttons (a chord of that program's is one of its own), and
    // the sign says they came too early. The key's own time (`ora`, the X
    // server's, 0: none) against the window manager's of the activation:
    // a key read late, on a busy machine, came when he typed it.
    bool Trattenuto(QWidget* w, AttoOperatore atto, Pressione pressione = Pressione::Nuova, quint32 ora = 0) const
    {
        QWidget* finestra = w->window();
        const CausaFinestra causa =
            finestra->property(kVenutaDaSe).toBool() ? CausaFinestra::Timer : CausaFinestra::Operatore;
        const bool presto = finestra == m_presaDalloSchermo && atto != AttoOperatore::Testo
            && atto != AttoOperatore::Tab && NelPrimoSecondoDallaPresa(ora);
        if (!presto && DecidiTasti(causa, false, Rivolta(finestra), atto, pressione).agisce)
            return false;
        if (pressione != Pressione::Nuova)
            return true;
        QWidget* dove = finestra->focusWidget() ? finestra->focusWidget() : finestra;
        // His key in its first second, or his press in it refused: the
        // sign says why, it came too early.
        qint16 testo = kTestoAttesa;
        if (presto)
            testo = kTestoTastoTroppoPresto;
        else if (finestra->property(kPremutaPresto).toBool())
            testo = kTestoTroppoPresto;
        QToolTip::showText(dove->mapToGlobal(dove->rect().center()), TestiLingua::Istanza().Testo(testo), dove);
        return true;
    }

    // A key at the X server's time `ora` (0: none) came within the first
    // second of m_presaDalloSchermo's keyboard: against the window
    // manager's time of the activation, or, where it published none, the
    // clock since the console saw it. Not activated yet: no key of his
    // reaches it.
    bool NelPrimoSecondoDallaPresa(quint32 ora) const
    {
        if (m_presaDalloSchermoX && ora != 0)
            return PrimaDelSecondo(*m_presaDalloSchermoX, ora, Ora());
        return m_presaDalloSchermoDa.isValid() && m_presaDalloSchermoDa.elapsed() < kVistaMs;
    }

    // The window manager made `w` its active window at the X server's time
    // `ora` (null: another program's window): for the window taken from
    // another program's full-screen one, the first second of its keyboard
    // counts from then; taken back at once, it was active all along as the
    // toolkit has it, which tells no activation of it: counted from now.
    // The active window is read as it is when the console reads the change:
    // read late, a change before the activation (another window's) reads
    // as the window's too, so of the changes read one after the other with
    // it active, the last one's time counts. Another program's window that
    // takes the keyboard from the console may have to give it back.
    void AttivataX(QWidget* w, quint32 ora)
    {
        const QWidget* primaX = std::exchange(m_attivaX, w);
        const bool nostraPrima = primaX != nullptr;
        if (!w) {
            if (nostraPrima)
                m_persaX = Venuta{{}, true, ora, Ora()};
            RiprendeDalloSchermoIntero();
            return;
        }
        m_persaX.reset();
        const bool ancora = nostraPrima && primaX == w && m_presaDalloSchermoX
            && static_cast<qint32>(ora - m_presaDalloSchermoX->da) > 0;
        if (w == m_presaDalloSchermo && (!m_presaDalloSchermoX || ancora)) {
            m_presaDalloSchermoX = Venuta{{}, true, ora, Ora()};
            if (!m_presaDalloSchermoDa.isValid() && QApplication::activeWindow() == w)
                m_presaDalloSchermoDa.start();
        }
    }

    // The shown box modal to the whole console that blocks the others; null: none.
    static QWidget* ModaleInCima()
    {
        QWidget* modale = QApplication::activeModalWidget();
        return modale && modale->isVisible() && modale->windowModality() == Qt::ApplicationModal && DaOrdinare(modale)
            ? modale
            : nullptr;
    }

    // The window the operator works in, which `w` (come by itself) must
    // leave uncovered: the one the order gives the focus (the login before
    // it is active), else the one with the keyboard; one he has turned to or
    // opened himself, never a window that came by itself (the reception an
    // alarm shows), nor the main window, which lies below every other, nor
    // a tool window, which floats above the others unordered. Null: none.
    // A box modal to the whole console, whoever opened it: it lies in front
    // of every window, and what it blocks keeps clear of it to stay in sight.
    QWidget* Lavoro(const QWidget* w) const
    {
        if (QWidget* modale = ModaleInCima(); modale && modale != w)
            return modale;
        QWidget* f = Widget(ordine.Fuoco());
        if (!f || f == w || !f->isVisible())
            f = QApplication::activeWindow();
        return f && f != w && f->isVisible() && DaOrdinare(f) && Rivolta(f)
                && ordine.Ruolo(Id(f)) != RuoloFinestra::Principale
            ? f
            : nullptr;
    }

    // `w`, come by itself, placed once, where it opens, with the size it
    // opens with: centred on the screen, an answer window or an event's
    // pop-up, else where its own code put it; unless it would cover the
    // operator's resting pointer, by a margin of a drag's distance and the
    // frame's border, the frame counted as a window manager draws it until
    // one is known; or the window he works in (`lavoro`, null: none), which
    // it then goes beside; or the other answer windows (never the event's
    // pop-up, which goes in a moment) and boxes modal to the whole console. A window too large to leave the
    // pointer clear keeps where the pointer rested: a press there is not
    // aimed at it. It is never moved again by the console. `soloAccanto`: it
    // lies already, and moves only to where it leaves his window uncovered.
    void Piazza(QWidget* w, const QWidget* lavoro, bool soloAccanto = false)
    {
        if (QLayout* impaginazione = w->layout())
            impaginazione->activate();
        QRect cornice = CorniceAttesa(w);
        const RuoloFinestra ruolo = ordine.Ruolo(Id(w));
        if (const QScreen* schermo = w->screen(); schermo && AreaLibera().contains(QRect(QPoint(), cornice.size()).translated(AreaLibera().topLeft()))
            && (ruolo == RuoloFinestra::Risposta || ruolo == RuoloFinestra::Avviso))
            cornice.moveCenter(schermo->geometry().center());
        DaLasciare lasciare{QCursor::pos(), MargineDalPuntatore(w), lavoro ? CorniceAttesa(lavoro) : QRect(), {}};
        lasciare.campo = lavoro ? CampoConTastiera(lavoro) : QRect();
        // A box modal to the whole console below the one in front (a second
        // link's error over the first one's) lies in front of it too.
        for (const auto& [id, altra] : m_widget)
            if (altra && altra != w && altra != lavoro && altra->isVisible()
                && (ordine.Ruolo(id) == RuoloFinestra::Risposta || altra->windowModality() == Qt::ApplicationModal))
                lasciare.altre << CorniceAttesa(altra);
        const QPoint dove = PosizioneFuoriDa(cornice, lasciare, AreaLibera());
        if (soloAccanto && QRect(dove, cornice.size()).intersects(lasciare.lavoro))
            return;
        if (dove != cornice.topLeft() || cornice != CorniceAttesa(w))
            SpostaCornice(w, dove);
        const QRect ingombro = QRect(dove, cornice.size()).marginsAdded(lasciare.margine);
        w->setProperty(kSottoIlPuntatore, ingombro.contains(*lasciare.puntatore) ? QVariant(*lasciare.puntatore) : QVariant());
    }

    // Where the widget of `lavoro` that has the keyboard lies, with its
    // label, on the screen (his text cursor): null for none.
    static QRect CampoConTastiera(const QWidget* lavoro)
    {
        const QWidget* campo = lavoro->focusWidget();
        if (!campo || campo == lavoro || !campo->isVisible())
            return {};
        QRect dove(campo->mapToGlobal(QPoint()), campo->size());
        const QWidget* etichetta = nullptr;
        for (const QLabel* l : lavoro->findChildren<QLabel*>())
            if (l->buddy() == campo && l->isVisible())
                etichetta = l;
        for (const QFormLayout* f : lavoro->findChildren<QFormLayout*>())
            if (const QWidget* e = f->labelForField(const_cast<QWidget*>(campo)); !etichetta && e && e->isVisible())
                etichetta = e;
        if (etichetta)
            dove |= QRect(etichetta->mapToGlobal(QPoint()), etichetta->size());
        return dove;
    }

    // How far a window that comes by itself keeps from the resting pointer:
    // a drag's distance and the frame's border, the frame counted as a
    // window manager draws it until one is known.
    static QMargins MargineDalPuntatore(const QWidget* w)
    {
        const int bordo = QApplication::startDragDistance() + BordoCornice(w);
        return CorniceIncerta(w) + QMargins(bordo, bordo, bordo, bordo);
    }

    // Come by itself while the operator works in `lavoro` (null: none), a
    // window beside the work (the reception, a site card, a map): in front
    // of the other windows, and of his too where it leaves his window
    // uncovered; where it would cover a window he opened himself, directly
    // below it until he turns to it or closes his window. It is not moved: a
    // window is placed once. One his pointer has come onto since it came, in
    // sight over his window, stays as it is: he is reaching for what he sees
    // there, and his click must land on it. One lying below his window is
    // not what he sees under his pointer: it stays below. One waiting below
    // the window he asked the camera he works in from (the camera panel)
    // stays below it while it covers it: the camera shows above that window,
    // where he works still. An alarm's window (an answer window, an event's
    // pop-up) never goes below: it is always in sight.
    void NonCoprire(QWidget* w, const QWidget* lavoro)
    {
        const IdFinestra id = Registra(w);
        if (Allarme(id))
            return;
        if (lavoro && lavoro->property(kVenutaDaSe).toBool())
            lavoro = nullptr;
        const QWidget* postazione = lavoro ? Widget(ordine.Postazione(Id(lavoro))) : nullptr;
        const bool copre = lavoro
            && (CorniceAttesa(w).intersects(CorniceAttesa(lavoro))
                || (postazione && postazione != lavoro && ordine.SenzaPostoAccanto(id)
                    && CorniceAttesa(w).intersects(CorniceAttesa(postazione))));
        const QPoint puntatore = QCursor::pos();
        if (copre && !w->property(kSottoIlPuntatore).isValid() && w->frameGeometry().contains(puntatore)
            && lavoro->frameGeometry().contains(puntatore)) {
            const std::vector<IdFinestra> pila = ordine.Ordine();
            const auto posto = [&pila](IdFinestra f) { return std::find(pila.begin(), pila.end(), f) - pila.begin(); };
            if (posto(id) > posto(Id(lavoro)))
                return;
        }
        ordine.SenzaPosto(id, copre ? Id(lavoro) : 0);
    }

    // An alarm's window: an answer window below the login, an event's pop-up.
    bool Allarme(IdFinestra id) const
    {
        const RuoloFinestra ruolo = ordine.Ruolo(id);
        return ruolo == RuoloFinestra::Avviso || (ruolo == RuoloFinestra::Risposta && ordine.Livello(id) < kLivelloLogin);
    }

    // A press refused in `finestra` (`premuto`): it shows at once why, and
    // the operator's next press there is his answer to that sign, aimed at
    // the window where his pointer rested too (once the window has been in
    // sight a second), but for the second press of the same double click.
    void Rifiutata(QWidget* finestra, const QMouseEvent* premuto)
    {
        const QPoint dove = premuto->globalPosition().toPoint();
        finestra->setProperty(kSottoIlPuntatore, QVariant());
        finestra->setProperty(kPremutaPresto, true);
        // The presses of the same act are counted from its first: a run of
        // clicks, each quicker than a double click after the one before,
        // is not one act for ever.
        if (!SecondaDelRifiuto(finestra, premuto))
            m_rifiuto = {finestra, static_cast<quint32>(premuto->timestamp()), dove};
        auto* segno = new QLabel(TestiLingua::Istanza().Testo(kTestoTroppoPresto), finestra, Qt::ToolTip);
        segno->setObjectName(QStringLiteral("velkor_segnoRifiuto"));
        segno->setForegroundRole(QPalette::ToolTipText);
        segno->setBackgroundRole(QPalette::ToolTipBase);
        segno->setAutoFillBackground(true);
        segno->setFrameStyle(QFrame::Box | QFrame::Plain);
        segno->setMargin(4);
        segno->setAttribute(Qt::WA_ShowWithoutActivating);
        segno->adjustSize();
        // Beside the pointer, below it: his next click at the same spot
        // lands on the window, not on the sign.
        QRect posto(dove + QPoint(4, 20), segno->size());
        if (const QScreen* schermo = QGuiApplication::screenAt(dove)) {
            const QRect area = schermo->availableGeometry();
            posto.moveRight(std::min(posto.right(), area.right()));
            if (posto.bottom() > area.bottom())
                posto.moveBottom(dove.y() - 20);
        }
        segno->move(posto.topLeft());
        segno->show();
        m_segnoRifiuto = segno;
        QTimer::singleShot(kSegnoRifiutoMs, segno, &QObject::deleteLater);
    }

    // The sign of a press refused goes at his next press or key.
    void ViaSegnoRifiuto()
    {
        if (QLabel* segno = m_segnoRifiuto.data()) {
            segno->hide();
            segno->deleteLater();
        }
        m_segnoRifiuto.clear();
    }

    // `premuto` is the second press of a double click on `finestra` whose
    // first press was refused: the same act, refused too.
    bool SecondaDelRifiuto(const QWidget* finestra, const QMouseEvent* premuto) const
    {
        return m_rifiuto.finestra == finestra
            && static_cast<quint32>(premuto->timestamp()) - m_rifiuto.ora
                < static_cast<quint32>(QApplication::doubleClickInterval())
            && (premuto->globalPosition().toPoint() - m_rifiuto.dove).manhattanLength()
                < QApplication::startDragDistance();
    }

    // A press at `dove` is aimed at `w`: not where the pointer rested when
    // `w` came over it, nor within the drift of a hand resting on the mouse
    // (less than a drag's distance from there).
    static bool Mirata(QWidget* w, QPoint dove)
    {
        const QVariant fermo = w->property(kSottoIlPuntatore);
        if (fermo.isValid() && (fermo.toPoint() - dove).manhattanLength() < QApplication::startDragDistance())
            return false;
        w->setProperty(kSottoIlPuntatore, QVariant());
        return true;
    }

    // Shown by itself while the operator types: mapped without being
    // activated by the desktop, and an activation the desktop gives it all
    // the same, with no act of his, is not his.
    void MostraSenzaTastiera(QWidget* w)
    {
        // Two in the same moment (an acknowledgement and a message): neither
        // takes his keyboard.
        if (!m_senzaTastieraDa.isValid() || m_senzaTastieraDa.elapsed() >= kAttivazioneInCorsoMs)
            m_senzaTastiera.clear();
        m_senzaTastiera.emplace_back(w);
        m_senzaTastieraDa.start();
        NonCoprire(w, Lavoro(w));
        if (w->testAttribute(Qt::WA_ShowWithoutActivating))
            return;
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        if (QWindow* handle = w->windowHandle())
            handle->setProperty("_q_showWithoutActivating", true);
        // Once mapped, the window takes the focus as any other when asked.
        QPointer<QWidget> finestra = w;
        QMetaObject::invokeMethod(
            this,
            [finestra] {
                if (!finestra)
                    return;
                finestra->setAttribute(Qt::WA_ShowWithoutActivating, false);
                if (QWindow* handle = finestra->windowHandle())
                    handle->setProperty("_q_showWithoutActivating", QVariant());
            },
            Qt::QueuedConnection);
    }

    OrdineFinestre ordine;
    std::vector<CausaFinestra> cause;
    bool filtra = false;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (filtra && oggetto == qApp && evento->type() == QEvent::ApplicationStateChange) {
            m_tastieraFuori = static_cast<QApplicationStateChangeEvent*>(evento)->applicationState() != Qt::ApplicationActive;
            if (m_tastieraFuori) {
                m_attivaOra.clear();
                m_uscita = true;
            }
        }
        if (filtra && oggetto->isWindowType()) {
            // The desktop's own events of a window, before its widgets get
            // them: the pointer moving over it (with no button held, no
            // widget is told), the window exposed (shown, or what covered
            // it gone).
            if (evento->type() == QEvent::MouseMove)
                PuntatoreA(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint());
            else if (evento->type() == QEvent::Expose)
                RitardaSegno();
            return false;
        }
        if (!filtra || !oggetto->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(oggetto);
        // The hint of a key held back lies on the window's button: a click on
        // it is a click in the window.
        QWidget* finestra = w->window();
        if (finestra->windowType() == Qt::ToolTip && finestra->parentWidget())
            finestra = finestra->parentWidget()->window();
        switch (evento->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(evento)->buttons() == Qt::NoButton)
                Rilasciato();
            [[fallthrough]];
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // What follows a press refused reaches nothing either.
            if (m_rifiutata && m_rifiutata == finestra) {
                if (static_cast<QMouseEvent*>(evento)->buttons() == Qt::NoButton)
                    m_rifiutata.clear();
                return true;
            }
            break;
        case QEvent::Leave:
            // The pointer has left the window, and with it the spot where it
            // rested when the window came, if it is away from there: a window
            // coming over it (the hint) takes it out of this one unmoved.
            if (w->isWindow())
                PuntatoreA(QCursor::pos());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress: {
            // A click in the window: the operator has turned to it, when he
            // could see it there and aimed at it. Inside it, a press he could
            // not have meant for it (the window not in sight long enough, or
            // come over his resting pointer) reaches nothing in it, and the
            // window waits for him to turn to it.
            auto* premuto = static_cast<QMouseEvent*>(evento);
            const bool dentro = evento->type() == QEvent::MouseButtonPress;
            const std::uint64_t attiPrima = m_atti;
            Atto(finestra);
            ViaSegnoRifiuto();
            if (!SecondaDelRifiuto(finestra, premuto) && !PrimaDiVederla(finestra, premuto)
                && Mirata(finestra, premuto->globalPosition().toPoint())) {
                Rivolgi(finestra, true);
                if (dentro) {
                    Lavora(finestra);
                    Premuta(finestra);
                }
            } else if (dentro) {
                if (finestra->property(kProprietaRivolta).isValid())
                    Rivolgi(finestra, false);
                Rifiutata(finestra, premuto);
                TastieraNonData(finestra, attiPrima);
                m_rifiutata = finestra;
                m_correzioni = 0;
                PilaCambiata();
                return true;
            }
            // The window manager restacks for a click (openbox raises the
            // window clicked, the one already active too), before or after
            // the click reaches the program: the stacking is looked at once
            // settled, its corrections counted afresh, so that no number of
            // clicks in a row leaves a camera under the window clicked.
            m_correzioni = 0;
            PilaCambiata();
            // A click's press reaches the program after the activation it
            // caused: a focus the keeper gave back in between carried an
            // older time, which a window manager refuses. Given again, with
            // the press's time.
            if (w->window() != QApplication::activeWindow() || !DaOrdinare(w->window()))
                break;
            if (QWidget* f = Widget(ordine.Fuoco()); f && f != w->window() && f->isVisible()) {
                Forza();
                Accoda();
            }
            break;
        }
        case QEvent::ShortcutOverride:
            // The key that may come as a shortcut next.
            m_pressioneScorciatoia = PressioneDi(static_cast<QKeyEvent*>(evento), w->window());
            m_oraScorciatoia = static_cast<QKeyEvent*>(evento)->timestamp();
            break;
        case QEvent::KeyPress: {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            ViaSegnoRifiuto();
            Atto(w->window());
            w->window()->setProperty(kBattuta, true);
            if (Trattenuto(w, Classifica(w, tasto->key()), PressioneDi(tasto, w->window()), tasto->timestamp()))
                return true;
            Lavora(w->window());
            break;
        }
        case QEvent::KeyRelease: {
            const auto* tasto = static_cast<QKeyEvent*>(evento);
            m_rilasci[tasto->key()] = tasto->timestamp();
            break;
        }
        case QEvent::Shortcut: {
            // A button's shortcut (Alt and its underlined letter) turns the
            // operator to the window; Escape's is Escape.
            const Pressione pressione = std::exchange(m_pressioneScorciatoia, Pressione::Nuova);
            const quint32 ora = std::exchange(m_oraScorciatoia, 0);
            if (static_cast<QShortcutEvent*>(evento)->key()[0].key() == Qt::Key_Escape)
                return Trattenuto(w, AttoOperatore::Esc, pressione, ora);
            if (Trattenuto(w, AttoOperatore::Accordo, pressione, ora))
                return true;
            if (qobject_cast<QAbstractButton*>(w))
                Rivolgi(w->window(), true);
            break;
        }
        default:
            break;
        }
        if (!w->isWindow() || !DaOrdinare(w))
            return false;
        switch (evento->type()) {
        case QEvent::Show:
            if (!evento->spontaneous())
                Mostrata(w);
            break;
        case QEvent::Close:
            // Closing now: what it gives back as it closes is uncovered, not
            // asked for. Over once the close has run (accepted or not).
            m_chiudendo = w;
            QMetaObject::invokeMethod(
                this, [this, chiusa = QPointer<QWidget>(w)] {
                    if (m_chiudendo == chiusa)
                        m_chiudendo.clear();
                },
                Qt::QueuedConnection);
            break;
        case QEvent::Hide:
            if (!evento->spontaneous()) {
                w->setProperty(kDaMappare, QVariant());
                // The sign of a press refused in it goes with it.
                if (m_segnoRifiuto && m_segnoRifiuto->parentWidget() == w)
                    ViaSegnoRifiuto();
                const bool colTastiera = QApplication::activeWindow() == w;
                if (ordine.Ruolo(Id(w)) == RuoloFinestra::Avviso || DaSe(CausaCorrente(CausaFinestra::Chiusura)))
                    Scoperte(w);
                ordine.Nascosta(Registra(w), CausaFinestra::Chiusura);
                // Shown again by itself, it comes anew.
                m_attiAlTick.erase(Id(w));
                m_nascosta.start();
                if (colTastiera)
                    m_nascostaColTastiera.start();
                // Closed by the console itself (an event's card or map
                // replaced by the next one's): without his keyboard, the
                // keyboard stays where it is; with it (the platform may have
                // taken it already as it hid the window), it goes back to the
                // window he last worked in.
                if (DaSe(CausaCorrente(CausaFinestra::Chiusura))) {
                    const bool aveva = colTastiera || m_attivaOra == w;
                    QWidget* lavoro = aveva ? UltimoLavoro(w) : nullptr;
                    if (!aveva) {
                        m_fuocoApplicato = ordine.Fuoco();
                        Accoda();
                        break;
                    }
                    if (lavoro) {
                        RidaiTastiera(lavoro);
                        break;
                    }
                }
                Forza();
                Accoda();
            }
            break;
        case QEvent::Paint:
            // Mapped by the desktop, which put it on top: the order again.
            if (w->property(kDaMappare).toBool()) {
                w->setProperty(kDaMappare, QVariant());
                SuInCima(Registra(w));
                Accoda();
            }
            break;
        case QEvent::WindowActivate:
            // Given it as asked, from another program's full-screen window:
            // its first second with his keys counts from the window
            // manager's time of it, or from now where that has none. The keeper's
            // own activation, not one a press refused there brought: the
            // keyboard stays (given back, that window would cover it again).
            if (w == m_presaDalloSchermo && !m_presaDalloSchermoDa.isValid()) {
                m_presaDalloSchermoDa.start();
                if (m_rifiutataPrima == w)
                    m_rifiutataPrima.clear();
                Attivata(w);
                m_attivataDalDesktop = false;
                break;
            }
            Attivata(w);
            break;
        case QEvent::Resize:
            if (w->property(kDaPiazzare).toBool() && !w->size().isEmpty()) {
                w->setProperty(kDaPiazzare, QVariant());
                Piazza(w, Lavoro(w));
                NonCoprire(w, Lavoro(w));
            }
            // Grown where it stands (the acknowledgement's report): what it
            // now lies over is looked at again.
            if (const auto* r = static_cast<QResizeEvent*>(evento); w->isVisible() && r->oldSize().isValid()
                && (r->size().height() > r->oldSize().height() || r->size().width() > r->oldSize().width()))
                Accoda(false);
            break;
        case QEvent::ZOrderChange:
            // Raised by code of its own: a request like any other (an
            // event's pop-up raised for the next event comes in front).
            if (!m_applicando && w->isVisible()) {
                const IdFinestra id = Registra(w);
                const CausaFinestra causa = CausaCorrente(CausaFinestra::Operatore);
                if (DaSe(causa) && Allarme(id))
                    m_daRialzare.insert(id);
                ordine.Rialza(id, causa);
                SuInCima(id);
                Accoda();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    static constexpr const char* kDaMappare = "velkor_daMappare";
    // Came by itself with no size yet: placed once it has one.
    static constexpr const char* kDaPiazzare = "velkor_daPiazzare";
    // The window he opened that an answer window went beside (once).
    static constexpr const char* kAccantoA = "velkor_accantoA";
    // Where the pointer rested when the window came over it: opened too
    // large to leave it clear, or come in front where it lay.
    static constexpr const char* kSottoIlPuntatore = "velkor_sottoIlPuntatore";
    // It came by itself (its show or a tick of its own), not at his request.
    static constexpr const char* kVenutaDaSe = "velkor_venutaDaSe";
    // His last press in it was refused, and he has not turned to it since.
    static constexpr const char* kPremutaPresto = "velkor_premutaPresto";
    // He typed in it since it was shown.
    static constexpr const char* kBattuta = "velkor_battuta";

    void Mostrata(QWidget* w)
    {
        const IdFinestra id = Registra(w);
        w->setProperty(kSottoIlPuntatore, QVariant());
        w->setProperty(kAccantoA, QVariant());
        w->setProperty(kPremutaPresto, QVariant());
        ordine.Modale(id, w->windowModality() == Qt::ApplicationModal);
        // A modal dialog, a message box: above the window that shows it.
        if (w->windowModality() != Qt::NonModal) {
            QWidget* sotto = w->parentWidget() ? w->parentWidget()->window() : QApplication::activeWindow();
            if (sotto && sotto != w && DaOrdinare(sotto))
                ordine.Sopra(id, Registra(sotto));
        }
        const CausaFinestra causa = CausaCorrente(CausaFinestra::Operatore);
        w->setProperty(kBattuta, QVariant());
        if (DaSe(causa))
            DaVedere(w);
        else
            m_viste.erase(id);
        // Come by itself, it waits for the operator to turn to it; opened
        // by him, it is his from the start.
        if (causa != CausaFinestra::Chiusura) {
            w->setProperty(kVenutaDaSe, QVariant());
            Rivolgi(w, !DaSe(causa));
        }
        // The login: whoever logs in turns to the windows that came by
        // themselves on his own, whatever the operator before him did.
        if (ordine.Livello(id) == kLivelloLogin)
            for (const auto& [altra, finestra] : m_widget)
                if (finestra && finestra != w && finestra->property(kProprietaRivolta).isValid())
                    Rivolgi(finestra, false);
        // Come by itself: placed once, where it opens (a live camera in its
        // tile, which its component gives it), with its own size: one that
        // has none yet is placed once it has it.
        w->setProperty(kDaPiazzare, QVariant());
        if (DaSe(causa) && ordine.Ruolo(id) != RuoloFinestra::Telecamera) {
            if (w->size().isEmpty())
                w->setProperty(kDaPiazzare, true);
            else
                Piazza(w, Lavoro(w));
        }
        if (w->testAttribute(Qt::WA_ShowWithoutActivating)) {
            ordine.Rialza(id, causa);
            if (DaSe(causa))
                NonCoprire(w, Lavoro(w));
        } else if (!PrendeLaTastiera(w, causa)) {
            ordine.Rialza(id, causa);
            MostraSenzaTastiera(w);
        } else {
            ordine.Mostrata(id, causa);
        }
        w->setProperty(kDaMappare, true);
        SuInCima(id);
        Forza();
        Accoda();
    }

    void Attivata(QWidget* w)
    {
        const auto appena = [](const QElapsedTimer& t) { return t.isValid() && t.elapsed() < kAttivazioneInCorsoMs; };
        // A window that takes no keyboard (the event's pop-up), activated
        // all the same by a desktop that activates what it shows: not where
        // he works, the keyboard goes back where the order has it.
        if (!AccettaTastiera(w)) {
            Forza();
            Accoda();
            return;
        }
        // The window that had the keyboard before, and whether this
        // activation is the desktop's (the keeper did not ask for it), with
        // no act of his since: the one a press that comes next brings.
        m_attivaPrima = m_attivaOra;
        m_attivaPrimaFuori = std::exchange(m_uscita, false);
        m_attivaOra = w;
        m_attivataDalDesktop = m_nostra != w;
        m_attiAllAttivazione = m_atti;
        // The window manager's activation for a press refused there (click
        // to focus), come after the press with no act of his since: the
        // keyboard back where it was.
        if (m_rifiutataPrima && m_rifiutataPrima == w && m_atti == m_attiAlRifiuto) {
            m_rifiutataPrima.clear();
            if (m_daRidare && m_daRidare != w && m_daRidare->isVisible()) {
                RidaiTastiera(m_daRidare);
                return;
            }
            // Another program had it: back to that program.
            if (!m_daRidare && m_daRidareFuori) {
                RidaiTastieraAltrove(w);
                return;
            }
        }
        // Shown by itself while the operator typed, activated all the same
        // by the desktop with no act of his since: the keyboard back where
        // he types.
        if (std::find(m_senzaTastiera.begin(), m_senzaTastiera.end(), w) != m_senzaTastiera.end()
            && appena(m_senzaTastieraDa) && !m_applicando) {
            if (QWidget* f = Widget(ordine.Fuoco()); f && f != w && f->isVisible()) {
                Forza();
                Accoda();
                return;
            }
        }
        if (m_nostra == w) {
            m_nostra.clear();
            m_ultimaNostra = w;
            return;
        }
        // The desktop's own focus, before or just after the window the
        // keeper activated got it, with nobody clicking or typing: the
        // activations a click brought about (the window clicked, the window
        // it hands the keyboard on to) read only after the keeper asked for
        // the window the click opened, a window the keeper asked for before,
        // activated late, or the window a window manager gives the focus back
        // to as another closes. Not the operator's: the keeper's window gets
        // it again. Before the window asked for has been activated that holds
        // however late the console reads them (the request, carried out
        // after them, has the last word on the desktop too), a few times;
        // after it, only for a moment. A window manager that insists wins.
        const bool superata = m_superata == w;
        if (superata)
            m_superata.clear();
        // A key or a click of his the desktop had since the request, which
        // the console never reads (the window manager's keys, a pager) or
        // has not read yet: the activation may be his turning.
        const bool inAttesa = !m_inputDopoRichiesta && m_nostra && m_nostra != w && m_nostra->isVisible()
            && m_ritorniInAttesa < kRitorniInAttesa && !ToccatoDa(m_richiesta);
        QWidget* voluta = m_nostra ? m_nostra.data() : m_ultimaNostra.data();
        if (!m_inputDopoRichiesta
            && (inAttesa
                || (appena(m_richiesta)
                    && (superata || (voluta && voluta != w && voluta->isVisible() && appena(m_nascosta)))))) {
            if (inAttesa)
                ++m_ritorniInAttesa;
            Forza();
            Accoda();
            return;
        }
        m_nostra.clear();
        m_ultimaNostra.clear();
        m_richiesta.invalidate();
        if (m_applicando)
            return;
        const IdFinestra id = Registra(w);
        ordine.Attivata(id, CausaCorrente(CausaFinestra::Operatore));
        SuInCima(id);
        Forza();
        Accoda();
    }

    std::map<IdFinestra, QPointer<QWidget>> m_widget;
    std::vector<IdFinestra> m_applicato;
    LettorePila m_lettore;
    QTimer* m_assestamento = nullptr;
    int m_correzioni = 0;
    // The desktop came to rest in an order of its own, the keeper's
    // corrections given up: the order last applied is not what it shows.
    bool m_ordineRifiutato = false;
    IdFinestra m_fuocoApplicato = 0;
    QPointer<QWidget> m_nostra;
    QPointer<QWidget> m_ultimaNostra;
    // A window the keeper asked to activate before m_nostra, its activation
    // still to come.
    QPointer<QWidget> m_superata;
    // When the keeper asked for m_nostra's activation, and whether the
    // operator clicked or typed since.
    QElapsedTimer m_richiesta;
    // The desktop's activations answered with m_nostra since it was asked for.
    int m_ritorniInAttesa = 0;
    // When one of the console's windows was last hidden; one that had the
    // keyboard.
    QElapsedTimer m_nascosta;
    QElapsedTimer m_nascostaColTastiera;
    // The window last given the keyboard from another program's full-screen
    // window, and when it got it: as the console saw it (invalid: asked,
    // not come yet), and the window manager's time of it (none yet).
    QPointer<QWidget> m_presaDalloSchermo;
    QElapsedTimer m_presaDalloSchermoDa;
    std::optional<Venuta> m_presaDalloSchermoX;
    // The times it took the keyboard back since its last tick.
    int m_ripreseDalloSchermo = 0;
    // The window manager's active window as it last told, when it is one of
    // the console's (only compared; null: another program's or none yet);
    // and since when another program's window has it, taken from the
    // console (none: not taken from it).
    const QWidget* m_attivaX = nullptr;
    std::optional<Venuta> m_persaX;
    // The console lost the keyboard to the desktop (to another program).
    bool m_tastieraFuori = false;
    bool m_inputDopoRichiesta = false;
    // The operator's keys and clicks, counted; the count at each window's
    // last tick.
    std::uint64_t m_atti = 0;
    std::map<IdFinestra, std::uint64_t> m_attiAlTick;
    // The windows shown by themselves without the keyboard in one moment, and when.
    std::vector<QPointer<QWidget>> m_senzaTastiera;
    QElapsedTimer m_senzaTastieraDa;
    // Each key down: the window its press went to; each key up: when.
    std::map<int, QPointer<QWidget>> m_premuti;
    std::map<int, quint64> m_rilasci;
    Pressione m_pressioneScorciatoia = Pressione::Nuova;
    quint32 m_oraScorciatoia = 0;
    // The window closing now.
    QPointer<QWidget> m_chiudendo;
    // The window that has the keyboard (null: another program), the one
    // that had it before, whether the desktop gave it with no request of the
    // keeper's, and his acts counted then.
    QPointer<QWidget> m_attivaOra;
    QPointer<QWidget> m_attivaPrima;
    // The keyboard was in another program before the window that has it now
    // (the console lost it, and no window of its own had it since).
    bool m_attivaPrimaFuori = false;
    bool m_uscita = false;
    bool m_attivataDalDesktop = false;
    std::uint64_t m_attiAllAttivazione = 0;
    // A press refused in a window not yet activated for it, his acts counted
    // then, and the window that had the keyboard.
    QPointer<QWidget> m_rifiutataPrima;
    std::uint64_t m_attiAlRifiuto = 0;
    QPointer<QWidget> m_daRidare;
    bool m_daRidareFuori = false;
    // The last press refused: its window, the desktop's time and where.
    struct Rifiuto {
        QPointer<const QWidget> finestra;
        quint32 ora = 0;
        QPoint dove;
    } m_rifiuto;
    // The sign that a press was refused, while it shows.
    QPointer<QLabel> m_segnoRifiuto;
    // The windows he worked in (a key that reached one, a press that
    // counted there), the last one last.
    std::vector<QPointer<QWidget>> m_lavori;
    // The window of his last act, and its level then.
    QPointer<QWidget> m_ultimoAtto;
    int m_livelloUltimoAtto = 0;
    bool m_applicando = false;
    bool m_inCoda = false;
    bool m_forzaFuoco = false;
    // Since when the keyboard waits for the release of a button he holds
    // down (invalid: it waits for none).
    QElapsedTimer m_attesaRilascio;
    // When each window that came by itself last had a tick of its own.
    std::map<IdFinestra, QElapsedTimer> m_tickDa;
    // The operator's idle time and the desktop's time, where a test plays them.
    LettoreInattivita m_lettoreInattivita;
    std::function<qint64()> m_lettoreOra;
    // The windows that came in front by themselves: when they were seen.
    struct Vista {
        // Its time not known yet: no press counts.
        bool inAttesa = false;
        // Its last coming in front: raised where it lay, the parts that came
        // in sight (the rest was in sight before); its second over.
        Venuta ultima;
        bool passata = false;
        // Marks asked of the X server and not come back; those of them that
        // tell a time before the last showing.
        int inVolo = 0;
        int daIgnorare = 0;
        // Its comings in front before the last one, their second maybe not
        // over yet.
        std::vector<Venuta> prima;
    };
    std::map<IdFinestra, Vista> m_viste;
    QTimer* m_segno = nullptr;
    // The window whose press was refused: its release and moves reach nothing.
    QPointer<QWidget> m_rifiutata;
    // The alarm's windows that asked to come in front since the order was
    // last applied: raised on the desktop whatever lies over them there,
    // another program's window that stays on top included.
    std::set<IdFinestra> m_daRialzare;
    // The windows the keeper put in the window manager's layer of the
    // windows that stay on top.
    std::set<IdFinestra> m_inCimaDalCustode;
};

Custode& K()
{
    return Custode::Istanza();
}

void Dichiara(QWidget* finestra, RuoloFinestra ruolo, int livello = 0)
{
    if (!finestra)
        return;
    finestra->setProperty(kDichiarata, true);
    K().ordine.Dichiara(K().Registra(finestra), ruolo, livello);
}

// Watches a window that holds another: a close that the window accepts hides
// it, and the hide (or the window's end) gives the held one back.
class GuardiaChiusura : public QObject {
public:
    explicit GuardiaChiusura(QWidget* finestra)
        : QObject(finestra)
        , m_finestra(finestra)
        , m_id(Id(finestra))
    {
        setObjectName(QStringLiteral("GuardiaChiusura"));
        finestra->installEventFilter(this);
    }
    ~GuardiaChiusura() override { Restituisci(); }

    void Tieni(QWidget* tenuta)
    {
        if (tenuta && tenuta != m_tenuta) {
            // Hidden by its own code since, the window let the old one go
            // then (the code that hid it gave it back): nothing to give now.
            if (m_finestra && !m_finestra->isVisible())
                m_tenuta.clear();
            Restituisci();
        }
        m_tenuta = tenuta;
        m_chiusa = false;
        if (!m_tenuta || !m_finestra)
            return;
        // Kept above it: the desktop groups the two. Not an answer window,
        // which goes by its level and is kept above no window, also when it
        // was tied as a common window before: the window manager would hide
        // it with the one it is tied to.
        TieniSopra(m_finestra, K().ordine.Livello(m_id) ? nullptr : m_tenuta.data());
        m_tenuta->setEnabled(false);
        K().ordine.Tiene(K().Registra(m_finestra), K().Registra(m_tenuta));
        K().Forza();
        K().Accoda();
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == parent()) {
            if (evento->type() == QEvent::Close)
                m_chiusa = true;
            else if (evento->type() == QEvent::Hide && m_chiusa && !evento->spontaneous())
                Restituisci();
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    void Restituisci()
    {
        QPointer<QWidget> tenuta = m_tenuta;
        m_tenuta.clear();
        if (!tenuta)
            return;
        K().ordine.Rilascia(m_id);
        // Handed over: the window that opened in its place holds it now.
        if (K().ordine.Tenuta(K().Registra(tenuta)))
            return;
        tenuta->setEnabled(true);
        // The focus back to it, the main window not raised.
        if (tenuta->isVisible())
            K().ordine.Porta(K().Registra(tenuta), CausaFinestra::Chiusura);
        K().Forza();
        K().Accoda();
    }

    QPointer<QWidget> m_finestra;
    IdFinestra m_id;
    QPointer<QWidget> m_tenuta;
    bool m_chiusa = false;
};

} // namespace

void DichiaraPrincipale(QWidget* finestra)
{
    Dichiara(finestra, RuoloFinestra::Principale);
}

void SegnaFinestraLibera(QWidget* finestra)
{
    Dichiara(finestra, RuoloFinestra::Accanto);
}

void DichiaraTelecamera(QWidget* finestra)
{
    Dichiara(finestra, RuoloFinestra::Telecamera);
}

void SegnaAvviso(QWidget* finestra)
{
    Dichiara(finestra, RuoloFinestra::Avviso);
}

void DichiaraZonaDiLavoro(QWidget* finestra)
{
    K().ordine.DichiaraZona(finestra ? K().Registra(finestra) : 0);
}

void SegnaFinestraDiRisposta(QWidget* finestra, int livello)
{
    Dichiara(finestra, RuoloFinestra::Risposta, livello);
}

void MostraSopra(QWidget* finestra, QWidget* sotto)
{
    if (finestra && sotto)
        K().ordine.Sopra(K().Registra(finestra), K().Registra(sotto->window()));
}

void TieniFinoAllaChiusura(QWidget* finestra, QWidget* tenuta)
{
    if (!finestra)
        return;
    auto* guardia = finestra->findChild<GuardiaChiusura*>(QStringLiteral("GuardiaChiusura"), Qt::FindDirectChildrenOnly);
    if (!guardia)
        guardia = new GuardiaChiusura(finestra);
    guardia->Tieni(tenuta);
}

void RestituisciFinestra(QWidget* tenuta)
{
    if (!tenuta)
        return;
    tenuta->setEnabled(true);
    const IdFinestra id = K().Registra(tenuta);
    K().ordine.Restituita(id);
    if (tenuta->isVisible()) {
        const CausaFinestra causa = CausaCorrente(CausaFinestra::Chiusura);
        if (K().ChiusaDaSe()) {
            // Uncovered by a window the console closes by itself (an event's
            // card replaced by the next one's): it stays where it is, and the
            // keyboard goes as that window goes.
        } else if (!K().PrendeLaTastiera(tenuta, causa)) {
            // Given back while a window comes by itself (an event's window
            // stack) and the operator types: it comes up, his keyboard stays.
            K().ordine.Rialza(id, causa);
            K().NonCoprire(tenuta, K().Lavoro(tenuta));
        } else {
            K().ordine.Porta(id, CausaFinestra::Chiusura);
            K().Forza();
        }
    }
    K().Applica();
}

void ConCausa(CausaFinestra causa, const std::function<void()>& passi)
{
    K().cause.push_back(causa);
    struct Fine {
        ~Fine() { K().cause.pop_back(); }
    } fine;
    passi();
}

void MostraPerEvento(const std::function<void()>& mostra)
{
    ConCausa(CausaFinestra::Evento, mostra);
}

CausaFinestra CausaCorrente(CausaFinestra altrimenti)
{
    return K().cause.empty() ? altrimenti : K().cause.back();
}

void PortaDavanti(QWidget* finestra, CausaFinestra causa)
{
    if (!finestra || !finestra->isVisible())
        return;
    QWidget* w = finestra->window();
    // Iconified (the window manager's button): in sight again at its tick,
    // in its place, come in front anew; the keyboard goes where the rule
    // below says.
    const bool iconificata = Custode::DaSe(causa) && w->isMinimized();
    if (iconificata) {
        RipristinaIconificata(w);
        K().DaVedere(w);
        K().SulPuntatoreFermo(w);
    }
    // Come by itself while the operator types: in front, his keyboard kept;
    // a window beside the work leaves his window uncovered.
    if (!K().PrendeLaTastiera(w, causa)) {
        K().NonCoprire(w, K().Lavoro(w));
        RialzaFinestra(w, causa);
        return;
    }
    QWidget* aveva = QApplication::activeWindow();
    if (causa == CausaFinestra::Operatore)
        Custode::Rivolgi(w, true);
    K().ordine.Porta(K().Registra(w), causa);
    if (!iconificata)
        K().VieneDavanti(w, causa);
    // Taking the keyboard by itself, it waits for him to turn to it; so
    // does the window given the keyboard in its place (the one that holds
    // it, the acknowledgement that keeps it), come for its request.
    if (QWidget* presa = K().Widget(K().ordine.Fuoco()); Custode::DaSe(causa) && presa && presa != aveva)
        Custode::Rivolgi(presa, false);
    K().Forza();
    K().Applica();
}

void RialzaFinestra(QWidget* finestra, CausaFinestra causa)
{
    if (!finestra || !finestra->isVisible())
        return;
    K().ordine.Rialza(K().Registra(finestra->window()), causa);
    K().VieneDavanti(finestra->window(), causa);
    K().Applica();
}

bool CopertaDaRisposta(const QWidget* finestra)
{
    K().Riconcilia();
    return K().ordine.CopertaDaRisposta(Id(finestra));
}

int LivelloDiRisposta(const QWidget* finestra)
{
    return finestra ? K().ordine.Livello(Id(finestra)) : 0;
}

bool NonTieneAltre(const QWidget* finestra)
{
    const RuoloFinestra ruolo = K().ordine.Ruolo(Id(finestra));
    return finestra && (ruolo == RuoloFinestra::Accanto || ruolo == RuoloFinestra::Telecamera
                        || ruolo == RuoloFinestra::Risposta || ruolo == RuoloFinestra::Avviso);
}

bool TenutaDaUnaFinestra(const QWidget* finestra)
{
    K().Riconcilia();
    return finestra && K().ordine.Tenuta(Id(finestra));
}

bool CeLavoroInCorso()
{
    K().Riconcilia();
    return K().ordine.LavoroInCorso();
}

QList<QWidget*> OrdineDelleFinestre()
{
    K().Riconcilia();
    QList<QWidget*> finestre;
    for (IdFinestra id : K().ordine.Ordine())
        if (QWidget* w = K().Widget(id))
            finestre << w;
    return finestre;
}

QWidget* FinestraColFuoco()
{
    K().Riconcilia();
    return K().Widget(K().ordine.Fuoco());
}

bool RivoltaDallOperatore(const QWidget* finestra)
{
    return Custode::Rivolta(finestra);
}

void AttendeDiNuovoLOperatore(QWidget* finestra)
{
    // A window opened by the operator stays his.
    if (finestra && finestra->window()->property(kProprietaRivolta).isValid())
        Custode::Rivolgi(finestra->window(), false);
}

void LeggiPilaDa(LettorePila lettore)
{
    K().Lettore(std::move(lettore));
}

void LeggiOraDa(std::function<qint64()> ora)
{
    K().LettoreOra(std::move(ora));
}

void LeggiInattivitaDa(LettoreInattivita lettore)
{
    K().Inattivita(std::move(lettore));
}

void PilaDelDesktopCambiata()
{
    K().PilaCambiata();
}

void CustodisciFinestre()
{
    Custode& custode = K();
    // Installed again, the filter goes first.
    qApp->installEventFilter(&custode);
    if (custode.filtra)
        return;
    custode.filtra = true;
    SpiaDesktopX(
        PilaDelDesktopCambiata, [](QWidget* w, quint32 ora) { K().OraSegnata(w, ora); },
        [](QWidget* w, quint32 ora) { K().AttivataX(w, ora); });
}

} // namespace velkor
