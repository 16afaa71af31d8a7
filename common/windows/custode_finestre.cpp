#include "common/windows/custode_finestre.h"

#include "common/windows/finestra_sopra.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace velkor {

namespace {

// The windows the keeper orders: the program's top-level windows less the
// passing ones (menus, tooltips, splash) and the tool windows, which show
// without taking the focus and float above the window they belong to.
bool DaOrdinare(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::Tool:
        return false;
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

#if QT_CONFIG(xcb)
xcb_connection_t* ConnessioneX()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t AtomoX(xcb_connection_t* c, const char* nome)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr),
        &std::free);
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_window_t RadiceX(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// A property of windows: the window ids it holds (none when it is not set).
std::vector<xcb_window_t> FinestreInProprieta(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atomo)
{
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, atomo, XCB_ATOM_WINDOW, 0, 1u << 16), nullptr),
        &std::free);
    if (!r || r->type != XCB_ATOM_WINDOW || r->format != 32)
        return {};
    const auto* id = static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
    return std::vector<xcb_window_t>(id, id + xcb_get_property_value_length(r.get()) / 4);
}

// The X server's stacking of the program's top-level windows, the lowest
// first: the window manager's list of its clients when one runs (it frames
// the windows, so the root's children are its frames), else the root's
// children themselves.
std::optional<PilaDelDesktop> PilaX()
{
    xcb_connection_t* c = ConnessioneX();
    if (!c)
        return std::nullopt;
    static const xcb_atom_t verifica = AtomoX(c, "_NET_SUPPORTING_WM_CHECK");
    static const xcb_atom_t pila = AtomoX(c, "_NET_CLIENT_LIST_STACKING");
    const xcb_window_t radice = RadiceX(c);
    // A manager that has gone leaves its list behind: it runs while its
    // check window names itself.
    const std::vector<xcb_window_t> gestore = FinestreInProprieta(c, radice, verifica);
    const bool conGestore = !gestore.empty() && FinestreInProprieta(c, gestore.front(), verifica) == gestore;
    std::vector<xcb_window_t> ordine;
    if (conGestore) {
        ordine = FinestreInProprieta(c, radice, pila);
    } else {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> albero(
            xcb_query_tree_reply(c, xcb_query_tree(c, radice), nullptr), &std::free);
        if (albero) {
            const xcb_window_t* figli = xcb_query_tree_children(albero.get());
            ordine.assign(figli, figli + xcb_query_tree_children_length(albero.get()));
        }
    }
    QHash<WId, QWidget*> nostre;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (const WId id = w->internalWinId())
            nostre.insert(id, w);
    PilaDelDesktop risultato;
    risultato.conGestore = conGestore;
    for (xcb_window_t id : ordine)
        if (QWidget* w = nostre.value(id))
            risultato.finestre << w;
    return risultato;
}

// Asks the window manager to give `w` the focus as a pager or taskbar does:
// a request from the program itself carries the time of the last event it
// read, which a window manager refuses when the operator's click that led to
// it is newer.
void AttivaDalGestore(const QWidget* w)
{
    xcb_connection_t* c = ConnessioneX();
    const WId id = w->internalWinId();
    if (!c || !id)
        return;
    static const xcb_atom_t attiva = AtomoX(c, "_NET_ACTIVE_WINDOW");
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(id);
    e.type = attiva;
    e.data.data32[0] = 2; // from a pager: the operator's own choice
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, RadiceX(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// Tells the keeper when the window manager publishes a new stacking.
class SpiaPilaX : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* evento = static_cast<const xcb_generic_event_t*>(messaggio);
        if ((evento->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        static const xcb_atom_t pila = ConnessioneX() ? AtomoX(ConnessioneX(), "_NET_CLIENT_LIST_STACKING") : 0;
        if (pila && reinterpret_cast<const xcb_property_notify_event_t*>(evento)->atom == pila)
            PilaDelDesktopCambiata();
        return false;
    }
};
#else
std::optional<PilaDelDesktop> PilaX()
{
    return std::nullopt;
}

void AttivaDalGestore(const QWidget*) {}
#endif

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
        // An open menu or a modal dialog keeps the keyboard.
        const QWidget* modale = QApplication::activeModalWidget();
        const bool attiva = f && cambiato && f->isVisible() && QApplication::activeWindow() != f
            && !QApplication::activePopupWidget() && (!modale || modale == f);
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
        if (conGestore) {
            const auto comune = [this](IdFinestra id) {
                const QWidget* w = Widget(id);
                return !w || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            };
            std::stable_partition(obiettivo.begin(), obiettivo.end(), comune);
            std::stable_partition(stima.begin(), stima.end(), comune);
        }
        size_t primo = 0;
        while (primo < obiettivo.size() && stima[primo] == obiettivo[primo])
            ++primo;
        for (size_t i = primo; i < obiettivo.size(); ++i) {
            QWidget* w = Widget(obiettivo[i]);
            // The one place that raises the console's windows.
            if (w && w->isVisible() && ordine.Ruolo(obiettivo[i]) != RuoloFinestra::Principale)
                w->raise();
        }
        m_applicato = nuovo;
        m_applicando = false;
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
        if (!m_assestamento) {
            m_assestamento = new QTimer(this);
            m_assestamento->setSingleShot(true);
            m_assestamento->setInterval(kAssestamentoMs);
            connect(m_assestamento, &QTimer::timeout, this, [this] {
                if (m_correzioni >= kCorrezioniDiSeguito)
                    return;
                ++m_correzioni;
                Accoda(false);
            });
        }
        m_assestamento->start();
    }

    void Lettore(LettorePila lettore) { m_lettore = std::move(lettore); }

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

    // The desktop puts a window it maps or activates on top.
    void SuInCima(IdFinestra id)
    {
        m_applicato.erase(std::remove(m_applicato.begin(), m_applicato.end(), id), m_applicato.end());
        m_applicato.push_back(id);
    }

    // ---- the operator's keys and the windows that come by themselves ----

    void Orologio(std::function<qint64()> orologio) { m_orologio = std::move(orologio); }

    qint64 Adesso() const
    {
        if (m_orologio)
            return m_orologio();
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    // A window that comes by itself (a timer, an event) while the operator
    // types: it comes in front, the keyboard stays where he types.
    bool LasciaLaTastiera(CausaFinestra causa) const
    {
        return DaSe(causa) && Battendo();
    }

    // The operator has typed or clicked a moment ago.
    bool Battendo() const { return m_ultimoTasto && Adesso() - *m_ultimoTasto < kPausaDiBattituraMs; }

    // `w`, come by itself, takes the keyboard now (the keeper's order gives
    // it the focus, it had not it): its buttons take no key for a moment.
    void PresaDaSe(QWidget* w, CausaFinestra causa, bool aveva)
    {
        if (!DaSe(causa) || aveva || Widget(ordine.Fuoco()) != w)
            return;
        m_guardia = w;
        m_guardiaDa = Adesso();
    }

    // Shown by itself while the operator types: mapped without being
    // activated by the desktop, and an activation the desktop gives it all
    // the same, with no click, is not the operator's.
    void MostraSenzaTastiera(QWidget* w)
    {
        m_senzaTastiera = w;
        m_senzaTastieraDa.start();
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
        if (!filtra || !oggetto->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(oggetto);
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            m_inputDopoRichiesta = true;
            m_senzaTastiera.clear();
            // He clicks to type there: a window that comes by itself next
            // leaves him the keyboard as while he types.
            m_ultimoTasto = Adesso();
            // A click in the window: the operator has turned to it.
            if (m_guardia == w->window())
                m_guardia.clear();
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
        case QEvent::KeyPress:
            m_inputDopoRichiesta = true;
            m_ultimoTasto = Adesso();
            if (Trattenuto(w, static_cast<QKeyEvent*>(evento)))
                return true;
            break;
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
        case QEvent::Hide:
            if (!evento->spontaneous()) {
                w->setProperty(kDaMappare, QVariant());
                ordine.Nascosta(Registra(w), CausaFinestra::Chiusura);
                // The keyboard goes on to an answer window that came by
                // itself and waited (a dialog of his closed by his Return):
                // its buttons wait a moment for the keys he types on.
                if (QWidget* f = Widget(ordine.Fuoco());
                    f && f != w && Battendo() && ordine.Ruolo(Id(f)) == RuoloFinestra::Risposta) {
                    m_guardia = f;
                    m_guardiaDa = Adesso();
                }
                m_nascosta.start();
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
            Attivata(w);
            break;
        case QEvent::ZOrderChange:
            // Raised by code of its own: a request like any other.
            if (!m_applicando && w->isVisible()) {
                const IdFinestra id = Registra(w);
                ordine.Rialza(id, CausaCorrente(CausaFinestra::Operatore));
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

    void Mostrata(QWidget* w)
    {
        const IdFinestra id = Registra(w);
        // A modal dialog, a message box: above the window that shows it.
        if (w->windowModality() != Qt::NonModal) {
            QWidget* sotto = w->parentWidget() ? w->parentWidget()->window() : QApplication::activeWindow();
            if (sotto && sotto != w && DaOrdinare(sotto))
                ordine.Sopra(id, Registra(sotto));
        }
        const CausaFinestra causa = CausaCorrente(CausaFinestra::Operatore);
        if (w->testAttribute(Qt::WA_ShowWithoutActivating)) {
            ordine.Rialza(id, causa);
        } else if (LasciaLaTastiera(causa)) {
            ordine.Rialza(id, causa);
            MostraSenzaTastiera(w);
        } else {
            ordine.Mostrata(id, causa);
            PresaDaSe(w, causa, false);
        }
        w->setProperty(kDaMappare, true);
        SuInCima(id);
        Forza();
        Accoda();
    }

    void Attivata(QWidget* w)
    {
        // Shown by itself while the operator typed, activated all the same
        // by the desktop with no click since: the keyboard back where he types.
        if (m_senzaTastiera == w && m_senzaTastieraDa.isValid() && m_senzaTastieraDa.elapsed() < kAttivazioneInCorsoMs
            && !m_applicando) {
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
        if (m_superata == w) {
            m_superata.clear();
            if (!m_inputDopoRichiesta && m_richiesta.isValid() && m_richiesta.elapsed() < kAttivazioneInCorsoMs) {
                Forza();
                Accoda();
                return;
            }
        }
        // The desktop's own focus, given as a window closes, just before or
        // just after the window the keeper activated got it, with nobody
        // clicking or typing (a window manager gives the focus back to the
        // window focused before the one that closed): not the operator's, the
        // keeper's window gets it again. Only for a moment: a window manager
        // that insists wins.
        QWidget* voluta = m_nostra ? m_nostra.data() : m_ultimaNostra.data();
        if (voluta && voluta != w && voluta->isVisible() && !m_inputDopoRichiesta && m_richiesta.isValid()
            && m_richiesta.elapsed() < kAttivazioneInCorsoMs && m_nascosta.isValid()
            && m_nascosta.elapsed() < kAttivazioneInCorsoMs) {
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

    static bool DaSe(CausaFinestra causa) { return causa == CausaFinestra::Timer || causa == CausaFinestra::Evento; }

    // A key for a button of the window that took the keyboard by itself a
    // moment ago: held back. Each key typed meanwhile starts the moment
    // again, so that a typist going on blindly presses nothing; a click
    // acts at once.
    bool Trattenuto(QWidget* w, const QKeyEvent* tasto)
    {
        if (!m_guardia || w->window() != m_guardia)
            return false;
        const qint64 adesso = Adesso();
        if (adesso - m_guardiaDa >= kGuardiaBottoniMs) {
            m_guardia.clear();
            return false;
        }
        m_guardiaDa = adesso;
        switch (tasto->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:
            return qobject_cast<QAbstractButton*>(w) != nullptr;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A button takes it, and a dialog presses its default button
            // with what its boxes leave.
            return qobject_cast<QAbstractButton*>(w) != nullptr || qobject_cast<QDialog*>(w) != nullptr;
        case Qt::Key_Escape:
            // Come to the window itself, it would press the button the window
            // names for it (the writing window's Chiudi, which drops the
            // draft) or cancel its dialog.
            return w->isWindow();
        default:
            return false;
        }
    }

    std::map<IdFinestra, QPointer<QWidget>> m_widget;
    std::vector<IdFinestra> m_applicato;
    LettorePila m_lettore;
    QTimer* m_assestamento = nullptr;
    int m_correzioni = 0;
    IdFinestra m_fuocoApplicato = 0;
    QPointer<QWidget> m_nostra;
    QPointer<QWidget> m_ultimaNostra;
    // A window the keeper asked to activate before m_nostra, its activation
    // still to come.
    QPointer<QWidget> m_superata;
    // When the keeper asked for m_nostra's activation, and whether the
    // operator clicked or typed since.
    QElapsedTimer m_richiesta;
    // When one of the console's windows was last hidden.
    QElapsedTimer m_nascosta;
    bool m_inputDopoRichiesta = false;
    std::function<qint64()> m_orologio;
    // When the operator last pressed a key or clicked in one of the
    // console's windows.
    std::optional<qint64> m_ultimoTasto;
    // The window that took the keyboard by itself, and since when (or since
    // the last key typed in it): its buttons take no key for a moment.
    QPointer<QWidget> m_guardia;
    qint64 m_guardiaDa = 0;
    // The window shown by itself without the keyboard, and when.
    QPointer<QWidget> m_senzaTastiera;
    QElapsedTimer m_senzaTastieraDa;
    bool m_applicando = false;
    bool m_inCoda = false;
    bool m_forzaFuoco = false;
};

Custode& K()
{
    return Custode::Istanza();
}

void Dichiara(QWidget* finestra, RuoloFinestra ruolo, int livello = 0)
{
    if (finestra)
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
        // Given back while a window comes by itself (an event's window
        // stack) and the operator types: it comes up, his keyboard stays.
        const CausaFinestra causa = CausaCorrente(CausaFinestra::Chiusura);
        if (K().LasciaLaTastiera(causa)) {
            K().ordine.Rialza(id, causa);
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
    // Come by itself while the operator types: in front, his keyboard kept.
    if (K().LasciaLaTastiera(causa)) {
        RialzaFinestra(finestra, causa);
        return;
    }
    QWidget* w = finestra->window();
    const bool aveva = QApplication::activeWindow() == w;
    K().ordine.Porta(K().Registra(w), causa);
    K().PresaDaSe(w, causa, aveva);
    K().Forza();
    K().Applica();
}

void RialzaFinestra(QWidget* finestra, CausaFinestra causa)
{
    if (!finestra || !finestra->isVisible())
        return;
    K().ordine.Rialza(K().Registra(finestra->window()), causa);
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
                        || ruolo == RuoloFinestra::Risposta);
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

void OrologioDeiTastiDa(std::function<qint64()> orologio)
{
    K().Orologio(std::move(orologio));
}

void LeggiPilaDa(LettorePila lettore)
{
    K().Lettore(std::move(lettore));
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
#if QT_CONFIG(xcb)
    static SpiaPilaX spia;
    if (ConnessioneX())
        qApp->installNativeEventFilter(&spia);
#endif
}

} // namespace velkor
