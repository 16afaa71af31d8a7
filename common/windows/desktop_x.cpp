#include "common/windows/desktop_x.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHash>
#include <QRect>
#include <QSet>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace velkor {

#if QT_CONFIG(xcb)
namespace {

template <typename T>
using RispostaX = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* ConnessioneX()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t AtomoX(xcb_connection_t* c, const char* nome)
{
    RispostaX<xcb_intern_atom_reply_t> r(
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
    RispostaX<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, atomo, XCB_ATOM_WINDOW, 0, 1u << 16), nullptr),
        &std::free);
    if (!r || r->type != XCB_ATOM_WINDOW || r->format != 32)
        return {};
    const auto* id = static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
    return std::vector<xcb_window_t>(id, id + xcb_get_property_value_length(r.get()) / 4);
}

// The property SegnaOraX changes on a window: its notify carries the time.
constexpr char kProprietaOra[] = "_VELKOR_ORA";

// The program's top-level window with the X id `id`; null for none.
QWidget* FinestraX(xcb_window_t id)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == id)
            return w;
    return nullptr;
}

// A request to the window manager about the program's window `w`.
void AlGestore(xcb_connection_t* c, xcb_window_t w, xcb_atom_t tipo, uint32_t dato, uint32_t altro = 0)
{
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = tipo;
    e.data.data32[0] = dato;
    e.data.data32[1] = altro;
    xcb_send_event(c, 0, RadiceX(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// The window of another program the window manager last had active (0:
// none yet).
xcb_window_t altroAttivo = 0;

// The window manager's active window now (0: none), noted when it is
// another program's. None, which a window manager sets for a moment as it
// moves the focus from one window to the next, says nothing.
xcb_window_t LeggiAttiva(xcb_connection_t* c, xcb_atom_t attiva)
{
    const std::vector<xcb_window_t> id = FinestreInProprieta(c, RadiceX(c), attiva);
    const xcb_window_t ora = id.empty() ? 0 : id.front();
    if (ora && !FinestraX(ora))
        altroAttivo = ora;
    return ora;
}

// Watches the events of the program's connection for the keeper: the window
// manager's new stacking and its active window, properties of the root; the
// marks of the time on the program's windows.
class SpiaX : public QAbstractNativeEventFilter {
public:
    SpiaX(xcb_connection_t* c, std::function<void()> pilaCambiata, std::function<void(QWidget*, quint32)> oraSegnata,
          std::function<void(QWidget*, quint32)> attivata)
        : m_c(c)
        , m_pila(AtomoX(c, "_NET_CLIENT_LIST_STACKING"))
        , m_attiva(AtomoX(c, "_NET_ACTIVE_WINDOW"))
        , m_ora(AtomoX(c, kProprietaOra))
        , m_pilaCambiata(std::move(pilaCambiata))
        , m_oraSegnata(std::move(oraSegnata))
        , m_attivata(std::move(attivata))
    {
        if (m_attiva)
            LeggiAttiva(c, m_attiva);
    }

    xcb_connection_t* Connessione() const { return m_c; }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* evento = static_cast<const xcb_generic_event_t*>(messaggio);
        if ((evento->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notifica = reinterpret_cast<const xcb_property_notify_event_t*>(evento);
        if (m_pila && notifica->atom == m_pila)
            m_pilaCambiata();
        else if (m_attiva && notifica->atom == m_attiva && notifica->window == RadiceX(m_c)) {
            if (const xcb_window_t attiva = LeggiAttiva(m_c, m_attiva))
                m_attivata(FinestraX(attiva), notifica->time);
        }
        else if (m_ora && notifica->atom == m_ora && notifica->state == XCB_PROPERTY_NEW_VALUE)
            if (QWidget* w = FinestraX(notifica->window))
                m_oraSegnata(w, notifica->time);
        return false;
    }

private:
    xcb_connection_t* m_c;
    xcb_atom_t m_pila;
    xcb_atom_t m_attiva;
    xcb_atom_t m_ora;
    std::function<void()> m_pilaCambiata;
    std::function<void(QWidget*, quint32)> m_oraSegnata;
    std::function<void(QWidget*, quint32)> m_attivata;
};

// Where a window lies on the screen, with the frame the window manager gave it.
struct RettangoloX {
    xcb_get_window_attributes_cookie_t attributi;
    xcb_get_geometry_cookie_t geometria;
    xcb_translate_coordinates_cookie_t posto;
    xcb_get_property_cookie_t cornice;
};

RettangoloX ChiediRettangolo(xcb_connection_t* c, xcb_window_t w, xcb_window_t radice, xcb_atom_t estensioni)
{
    return {xcb_get_window_attributes(c, w), xcb_get_geometry(c, w), xcb_translate_coordinates(c, w, radice, 0, 0),
            xcb_get_property(c, 0, w, estensioni, XCB_ATOM_CARDINAL, 0, 4)};
}

// The window's rectangle on the screen, its frame included; nullopt when it
// is not shown (or gone).
std::optional<QRect> Rettangolo(xcb_connection_t* c, const RettangoloX& r)
{
    RispostaX<xcb_get_window_attributes_reply_t> attributi(xcb_get_window_attributes_reply(c, r.attributi, nullptr),
                                                          &std::free);
    RispostaX<xcb_get_geometry_reply_t> geometria(xcb_get_geometry_reply(c, r.geometria, nullptr), &std::free);
    RispostaX<xcb_translate_coordinates_reply_t> posto(xcb_translate_coordinates_reply(c, r.posto, nullptr), &std::free);
    RispostaX<xcb_get_property_reply_t> cornice(xcb_get_property_reply(c, r.cornice, nullptr), &std::free);
    if (!attributi || !geometria || !posto || attributi->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    QRect rettangolo(posto->dst_x, posto->dst_y, geometria->width, geometria->height);
    if (cornice && cornice->type == XCB_ATOM_CARDINAL && cornice->format == 32
        && xcb_get_property_value_length(cornice.get()) == 16) {
        const auto* e = static_cast<const quint32*>(xcb_get_property_value(cornice.get()));
        rettangolo.adjust(-static_cast<int>(e[0]), -static_cast<int>(e[2]), static_cast<int>(e[1]),
                          static_cast<int>(e[3]));
    }
    return rettangolo;
}

// Every program's windows as the desktop stacks them, the lowest first: the
// window manager's list of its clients when one runs (it frames the windows,
// so the root's children are its frames), else the root's children
// themselves.
std::vector<xcb_window_t> PilaDiTutte(xcb_connection_t* c, bool& conGestore)
{
    static const xcb_atom_t verifica = AtomoX(c, "_NET_SUPPORTING_WM_CHECK");
    static const xcb_atom_t pila = AtomoX(c, "_NET_CLIENT_LIST_STACKING");
    const xcb_window_t radice = RadiceX(c);
    // A manager that has gone leaves its list behind: it runs while its
    // check window names itself.
    const std::vector<xcb_window_t> gestore = FinestreInProprieta(c, radice, verifica);
    conGestore = !gestore.empty() && FinestreInProprieta(c, gestore.front(), verifica) == gestore;
    if (conGestore)
        return FinestreInProprieta(c, radice, pila);
    std::vector<xcb_window_t> ordine;
    RispostaX<xcb_query_tree_reply_t> albero(xcb_query_tree_reply(c, xcb_query_tree(c, radice), nullptr), &std::free);
    if (albero) {
        const xcb_window_t* figli = xcb_query_tree_children(albero.get());
        ordine.assign(figli, figli + xcb_query_tree_children_length(albero.get()));
    }
    return ordine;
}

// The atoms of a property of `w` (none when it is not set); nullopt when
// `w` has gone meanwhile (the error is this answer's, not the program's).
std::optional<std::vector<xcb_atom_t>> AtomiInProprieta(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atomo)
{
    xcb_generic_error_t* andata = nullptr;
    RispostaX<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, atomo, XCB_ATOM_ATOM, 0, 64), &andata), &std::free);
    if (andata) {
        std::free(andata);
        return std::nullopt;
    }
    if (!r || r->type != XCB_ATOM_ATOM || r->format != 32)
        return std::vector<xcb_atom_t>();
    const auto* atomi = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    return std::vector<xcb_atom_t>(atomi, atomi + xcb_get_property_value_length(r.get()) / 4);
}

// `w` is full-screen; nullopt: gone.
std::optional<bool> SchermoIntero(xcb_connection_t* c, xcb_window_t w)
{
    static const xcb_atom_t stato = AtomoX(c, "_NET_WM_STATE");
    static const xcb_atom_t intero = AtomoX(c, "_NET_WM_STATE_FULLSCREEN");
    const std::optional<std::vector<xcb_atom_t>> atomi = AtomiInProprieta(c, w, stato);
    if (!atomi)
        return std::nullopt;
    return intero && std::find(atomi->begin(), atomi->end(), intero) != atomi->end();
}

// The group of the program's windows `w` belongs to (the leader its WM_HINTS
// name); 0: none.
xcb_window_t GruppoX(xcb_connection_t* c, xcb_window_t w)
{
    // WM_HINTS: flags, ..., window_group in the ninth field (ICCCM 4.1.2.4).
    constexpr uint32_t kConGruppo = 1u << 6;
    RispostaX<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr),
        &std::free);
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 9 * 4)
        return 0;
    const auto* campi = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    return (campi[0] & kConGruppo) ? campi[8] : 0;
}

// `w`, with no window of its own named as the one it belongs to, is a box
// all the same (a dialog, a utility, a menu or a toolbar by its type).
bool TipoDiScatola(xcb_connection_t* c, xcb_window_t w)
{
    static const xcb_atom_t tipo = AtomoX(c, "_NET_WM_WINDOW_TYPE");
    static const xcb_atom_t scatole[] = {AtomoX(c, "_NET_WM_WINDOW_TYPE_DIALOG"), AtomoX(c, "_NET_WM_WINDOW_TYPE_UTILITY"),
                                         AtomoX(c, "_NET_WM_WINDOW_TYPE_MENU"), AtomoX(c, "_NET_WM_WINDOW_TYPE_TOOLBAR")};
    const std::vector<xcb_atom_t> tipi = AtomiInProprieta(c, w, tipo).value_or(std::vector<xcb_atom_t>());
    return std::any_of(tipi.begin(), tipi.end(), [](xcb_atom_t t) {
        return std::find(std::begin(scatole), std::end(scatole), t) != std::end(scatole);
    });
}

// Another window of the group `gruppo` than `w` is full-screen.
bool SchermoInteroNelGruppo(xcb_connection_t* c, xcb_window_t gruppo, xcb_window_t w)
{
    static const xcb_atom_t clienti = AtomoX(c, "_NET_CLIENT_LIST");
    for (const xcb_window_t altra : FinestreInProprieta(c, RadiceX(c), clienti))
        if (altra != w && GruppoX(c, altra) == gruppo && SchermoIntero(c, altra).value_or(false))
            return true;
    return false;
}

} // namespace

bool SuX()
{
    return ConnessioneX() != nullptr;
}

std::optional<PilaDelDesktop> PilaX()
{
    xcb_connection_t* c = ConnessioneX();
    if (!c)
        return std::nullopt;
    bool conGestore = false;
    const std::vector<xcb_window_t> ordine = PilaDiTutte(c, conGestore);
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

void AttivaDalGestore(const QWidget* w)
{
    xcb_connection_t* c = ConnessioneX();
    const WId id = w->internalWinId();
    if (!c || !id)
        return;
    static const xcb_atom_t attiva = AtomoX(c, "_NET_ACTIVE_WINDOW");
    // From a pager: the operator's own choice.
    AlGestore(c, static_cast<xcb_window_t>(id), attiva, 2, XCB_CURRENT_TIME);
}

bool RidaiTastieraAltroveX()
{
    xcb_connection_t* c = ConnessioneX();
    if (!c || !altroAttivo)
        return false;
    // Gone meanwhile: the error is this answer's, not the program's.
    xcb_generic_error_t* andata = nullptr;
    RispostaX<xcb_get_window_attributes_reply_t> attributi(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, altroAttivo), &andata), &std::free);
    std::free(andata);
    if (!attributi || attributi->map_state != XCB_MAP_STATE_VIEWABLE)
        return false;
    // Straight to the window, as the window manager gives it on a click:
    // asked of the window manager, the activation would raise it over the
    // console's window.
    RispostaX<xcb_generic_error_t> errore(
        xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, altroAttivo, XCB_CURRENT_TIME)),
        &std::free);
    return !errore;
}

bool AltroASchermoInteroX()
{
    xcb_connection_t* c = ConnessioneX();
    if (!c || !altroAttivo)
        return false;
    // That window, or the one it is a dialog of (its own message box has
    // the keyboard): the window manager keeps a full-screen window over
    // every other while it or a dialog of its has the keyboard. A box that
    // names the root window (or no window, a box by its type) as the one it
    // belongs to is a dialog of every window of its program's group.
    xcb_window_t w = altroAttivo;
    // A short chain; a loop in it ends.
    for (int passi = 0; w && passi < 8; ++passi) {
        const std::optional<bool> intero = SchermoIntero(c, w);
        if (!intero || *intero)
            return intero.value_or(false);
        const std::vector<xcb_window_t> di = FinestreInProprieta(c, w, XCB_ATOM_WM_TRANSIENT_FOR);
        if ((di.empty() && TipoDiScatola(c, w)) || (!di.empty() && di.front() == RadiceX(c))) {
            const xcb_window_t gruppo = GruppoX(c, w);
            return gruppo && SchermoInteroNelGruppo(c, gruppo, w);
        }
        w = di.empty() || di.front() == w ? 0 : di.front();
    }
    return false;
}

void RipristinaIconificata(QWidget* w)
{
    xcb_connection_t* c = ConnessioneX();
    const WId id = w->internalWinId();
    if (!c || !id) {
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        return;
    }
    // WM_CHANGE_STATE to NormalState: a window manager that iconified the
    // window maps it again without giving it the focus (a map or an
    // activation of the program's own would give it).
    static const xcb_atom_t stato = AtomoX(c, "WM_CHANGE_STATE");
    AlGestore(c, static_cast<xcb_window_t>(id), stato, 1 /* NormalState (ICCCM) */);
}

// The windows above `w` in the window manager's stacking of every
// program's windows (without one, among the root's children): any shown
// one whose frame meets w's covers that part of it, but those of `sotto`.
std::optional<QList<QRect>> CopertureX(const QWidget* w, const QSet<const QWidget*>& sotto)
{
    xcb_connection_t* c = ConnessioneX();
    const xcb_window_t id = static_cast<xcb_window_t>(w->internalWinId());
    if (!c || !id)
        return std::nullopt;
    static const xcb_atom_t estensioni = AtomoX(c, "_NET_FRAME_EXTENTS");
    const xcb_window_t radice = RadiceX(c);
    bool conGestore = false;
    const std::vector<xcb_window_t> ordine = PilaDiTutte(c, conGestore);
    const auto dove = std::find(ordine.begin(), ordine.end(), id);
    if (dove == ordine.end())
        return QList<QRect>();
    // The requests first, the answers after: one wait for them all.
    const RettangoloX sua = ChiediRettangolo(c, id, radice, estensioni);
    std::vector<RettangoloX> sopra;
    for (auto it = std::next(dove); it != ordine.end(); ++it)
        if (const QWidget* altra = FinestraX(*it); !altra || !sotto.contains(altra))
            sopra.push_back(ChiediRettangolo(c, *it, radice, estensioni));
    const std::optional<QRect> rettangolo = Rettangolo(c, sua);
    QList<QRect> coperte;
    for (const RettangoloX& r : sopra)
        if (const std::optional<QRect> altra = Rettangolo(c, r); rettangolo && altra && altra->intersects(*rettangolo))
            coperte << altra->intersected(*rettangolo);
    return coperte;
}

bool SegnaOraX(const QWidget* w)
{
    xcb_connection_t* c = ConnessioneX();
    const WId id = w->internalWinId();
    if (!c || !id)
        return false;
    static const xcb_atom_t ora = AtomoX(c, kProprietaOra);
    static quint32 segno = 0;
    ++segno;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(id), ora, XCB_ATOM_CARDINAL, 32, 1,
                        &segno);
    xcb_flush(c);
    return true;
}

std::optional<qint64> InattivitaX()
{
    xcb_connection_t* c = ConnessioneX();
    if (!c)
        return std::nullopt;
    const xcb_query_extension_reply_t* estensione = xcb_get_extension_data(c, &xcb_screensaver_id);
    if (!estensione || !estensione->present)
        return std::nullopt;
    RispostaX<xcb_screensaver_query_info_reply_t> info(
        xcb_screensaver_query_info_reply(c, xcb_screensaver_query_info(c, RadiceX(c)), nullptr), &std::free);
    if (!info)
        return std::nullopt;
    return static_cast<qint64>(info->ms_since_user_input);
}

std::optional<bool> BottoneTenutoX()
{
    xcb_connection_t* c = ConnessioneX();
    if (!c)
        return std::nullopt;
    RispostaX<xcb_query_pointer_reply_t> r(xcb_query_pointer_reply(c, xcb_query_pointer(c, RadiceX(c)), nullptr), &std::free);
    if (!r)
        return std::nullopt;
    constexpr uint16_t kBottoni = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3
        | XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
    return (r->mask & kBottoni) != 0;
}

void SpiaDesktopX(std::function<void()> pilaCambiata, std::function<void(QWidget*, quint32)> oraSegnata,
                  std::function<void(QWidget*, quint32)> attivata)
{
    // One watch for the program's connection (a new application opens a new one).
    static std::unique_ptr<SpiaX> spia;
    xcb_connection_t* c = ConnessioneX();
    if (!c || (spia && spia->Connessione() == c))
        return;
    spia = std::make_unique<SpiaX>(c, std::move(pilaCambiata), std::move(oraSegnata), std::move(attivata));
    qApp->installNativeEventFilter(spia.get());
}
#else
std::optional<PilaDelDesktop> PilaX()
{
    return std::nullopt;
}

void AttivaDalGestore(const QWidget*) {}

bool RidaiTastieraAltroveX()
{
    return false;
}

bool SuX()
{
    return false;
}

std::optional<QList<QRect>> CopertureX(const QWidget*, const QSet<const QWidget*>&)
{
    return std::nullopt;
}

bool SegnaOraX(const QWidget*)
{
    return false;
}

std::optional<qint64> InattivitaX()
{
    return std::nullopt;
}

std::optional<bool> BottoneTenutoX()
{
    return std::nullopt;
}

bool AltroASchermoInteroX()
{
    return false;
}

void RipristinaIconificata(QWidget* w)
{
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
}

void SpiaDesktopX(std::function<void()>, std::function<void(QWidget*, quint32)>, std::function<void(QWidget*, quint32)>)
{
}
#endif

} // namespace velkor
