#include "common/windows/desktop_x.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHash>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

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

// Watches the events of the program's connection for the keeper: the window
// manager's new stacking, a property of the root.
class SpiaX : public QAbstractNativeEventFilter {
public:
    SpiaX(xcb_connection_t* c, std::function<void()> pilaCambiata)
        : m_c(c)
        , m_pila(AtomoX(c, "_NET_CLIENT_LIST_STACKING"))
        , m_pilaCambiata(std::move(pilaCambiata))
    {
    }

    xcb_connection_t* Connessione() const { return m_c; }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* evento = static_cast<const xcb_generic_event_t*>(messaggio);
        if ((evento->response_type & ~0x80) == XCB_PROPERTY_NOTIFY && m_pila
            && reinterpret_cast<const xcb_property_notify_event_t*>(evento)->atom == m_pila)
            m_pilaCambiata();
        return false;
    }

private:
    xcb_connection_t* m_c;
    xcb_atom_t m_pila;
    std::function<void()> m_pilaCambiata;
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

void SpiaDesktopX(std::function<void()> pilaCambiata)
{
    // One watch for the program's connection (a new application opens a new one).
    static std::unique_ptr<SpiaX> spia;
    xcb_connection_t* c = ConnessioneX();
    if (!c || (spia && spia->Connessione() == c))
        return;
    spia = std::make_unique<SpiaX>(c, std::move(pilaCambiata));
    qApp->installNativeEventFilter(spia.get());
}
#else
std::optional<PilaDelDesktop> PilaX()
{
    return std::nullopt;
}

void AttivaDalGestore(const QWidget*) {}

void SpiaDesktopX(std::function<void()>) {}
#endif

} // namespace velkor
