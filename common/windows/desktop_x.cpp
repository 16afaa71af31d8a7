#include "common/windows/desktop_x.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#endif

#include <cstdlib>
#include <cstring>
#include <deque>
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

// The child of the root that holds `w`: the window manager's frame around
// it, or `w` itself where none frames it; 0 when it cannot be read.
xcb_window_t CimaX(xcb_connection_t* c, xcb_window_t w, xcb_window_t radice)
{
    // A frame nests the window a few levels deep at most.
    for (int livello = 0; w && livello < 16; ++livello) {
        RispostaX<xcb_query_tree_reply_t> albero(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
        if (!albero)
            return 0;
        if (albero->parent == radice)
            return w;
        w = albero->parent;
    }
    return 0;
}

// The program's window whose frame, outside the window itself, is under the
// pointer now; null for none.
QWidget* CorniceSottoIlPuntatore(xcb_connection_t* c)
{
    const xcb_window_t radice = RadiceX(c);
    RispostaX<xcb_query_pointer_reply_t> p(xcb_query_pointer_reply(c, xcb_query_pointer(c, radice), nullptr),
                                           &std::free);
    if (!p || !p->child)
        return nullptr;
    const QPoint punto(p->root_x, p->root_y);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() && w->frameGeometry().contains(punto) && !w->geometry().contains(punto)
            && CimaX(c, static_cast<xcb_window_t>(w->internalWinId()), radice) == p->child)
            return w;
    return nullptr;
}

// Watches the events of the program's connection for the keeper: the window
// manager's new stacking (a property of the root) and the operator's presses
// (the X input extension's raw presses, which reach every client that asks
// for them on the root whoever holds the pointer: the window manager grabs
// the presses on its frames).
//
// A raw press tells no place: the pointer is read when the program reads
// the press, which a busy program does late, the pointer maybe gone on
// meanwhile from where it was pressed (from another program's window onto a
// title bar of ours). So the place read stands for the press only when the
// pointer has not moved between the two: a mark written on the window found
// right after the reading comes back after every move made until then, and
// a press with a move before its mark turns the operator to nothing.
class SpiaX : public QAbstractNativeEventFilter {
public:
    SpiaX(xcb_connection_t* c, std::function<void()> pilaCambiata, std::function<void(QWidget*)> premuta)
        : m_c(c)
        , m_pila(AtomoX(c, "_NET_CLIENT_LIST_STACKING"))
        , m_segno(AtomoX(c, "_VELKOR_PRESSIONE"))
        , m_pilaCambiata(std::move(pilaCambiata))
        , m_premuta(std::move(premuta))
    {
        // Qt's platform has announced the extension's version to the server
        // (with raw events delivered whatever grab is active); the presses
        // and moves of the master pointer, asked for on the root beside Qt's
        // own masks, which are per device.
        const xcb_query_extension_reply_t* estensione = xcb_get_extension_data(c, &xcb_input_id);
        if (!estensione || !estensione->present || !m_segno)
            return;
        m_input = estensione->major_opcode;
        struct {
            xcb_input_event_mask_t testa;
            uint32_t maschera;
        } maschera{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                   XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
        xcb_input_xi_select_events(c, RadiceX(c), 1, &maschera.testa);
        xcb_flush(c);
    }

    xcb_connection_t* Connessione() const { return m_c; }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* evento = static_cast<const xcb_generic_event_t*>(messaggio);
        const uint8_t specie = evento->response_type & ~0x80;
        if (specie == XCB_PROPERTY_NOTIFY) {
            const xcb_atom_t atomo = reinterpret_cast<const xcb_property_notify_event_t*>(evento)->atom;
            if (m_segno && atomo == m_segno) {
                // The mark of a press on this window: every move before it
                // has been seen. Marks come back in the order they were
                // written; an older press whose mark cannot come (its window
                // gone) counts for nothing.
                const xcb_window_t finestra = reinterpret_cast<const xcb_property_notify_event_t*>(evento)->window;
                while (!m_inAttesa.empty()) {
                    const Pressione pressione = m_inAttesa.front();
                    m_inAttesa.pop_front();
                    if (pressione.id != finestra)
                        continue;
                    if (!pressione.mossa && pressione.finestra)
                        m_premuta(pressione.finestra);
                    break;
                }
                return true;
            }
            if (m_pila && atomo == m_pila)
                m_pilaCambiata();
            return false;
        }
        const auto* generico = reinterpret_cast<const xcb_ge_generic_event_t*>(evento);
        if (specie != XCB_GE_GENERIC || !m_input || generico->extension != m_input)
            return false;
        if (generico->event_type == XCB_INPUT_RAW_MOTION) {
            for (Pressione& pressione : m_inAttesa)
                pressione.mossa = true;
            return true;
        }
        if (generico->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
            return false;
        // The left, middle and right buttons: the wheel turns to nothing.
        const uint32_t bottone = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(evento)->detail;
        if (bottone >= 1 && bottone <= 3)
            if (QWidget* w = CorniceSottoIlPuntatore(m_c)) {
                const auto id = static_cast<xcb_window_t>(w->internalWinId());
                // Presses the operator cannot make faster than their marks
                // come back: a few wait at most.
                if (m_inAttesa.size() >= kPressioniInAttesa)
                    m_inAttesa.pop_front();
                m_inAttesa.push_back({w, id, false});
                // An empty addition to a property of the program's own window:
                // the server tells of it after every move made until now. A
                // window destroyed meanwhile refuses it: the refusal is
                // dropped, the press counts for nothing.
                xcb_discard_reply(m_c, xcb_change_property_checked(m_c, XCB_PROP_MODE_APPEND, id, m_segno,
                                                                   XCB_ATOM_INTEGER, 32, 0, nullptr)
                                           .sequence);
                xcb_flush(m_c);
            }
        return true;
    }

private:
    static constexpr std::size_t kPressioniInAttesa = 16;
    // A press on the frame of `finestra`, waiting for its mark.
    struct Pressione {
        QPointer<QWidget> finestra;
        xcb_window_t id;
        bool mossa;
    };

    xcb_connection_t* m_c;
    xcb_atom_t m_pila;
    xcb_atom_t m_segno;
    uint8_t m_input = 0;
    std::deque<Pressione> m_inAttesa;
    std::function<void()> m_pilaCambiata;
    std::function<void(QWidget*)> m_premuta;
};

} // namespace

// The window manager's list of its clients when one runs (it frames the
// windows, so the root's children are its frames), else the root's children
// themselves.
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
        RispostaX<xcb_query_tree_reply_t> albero(xcb_query_tree_reply(c, xcb_query_tree(c, radice), nullptr),
                                                 &std::free);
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

void SpiaDesktopX(std::function<void()> pilaCambiata, std::function<void(QWidget*)> premuta)
{
    // One watch for the program's connection (a new application opens a new one).
    static std::unique_ptr<SpiaX> spia;
    xcb_connection_t* c = ConnessioneX();
    if (!c || (spia && spia->Connessione() == c))
        return;
    spia = std::make_unique<SpiaX>(c, std::move(pilaCambiata), std::move(premuta));
    qApp->installNativeEventFilter(spia.get());
}
#else
std::optional<PilaDelDesktop> PilaX()
{
    return std::nullopt;
}

void AttivaDalGestore(const QWidget*) {}

void SpiaDesktopX(std::function<void()>, std::function<void(QWidget*)>) {}
#endif

} // namespace velkor
