/*
 * Keeps the order of the open windows in two parallel tables indexed from 1 to gProfonditaStack,
 * beside two registries: the address of a window's current key and the callback that brings the
 * window back. A push without a key searches the registered keys from the top down; a close pops a
 * level and calls the callbacks downward until one answers true. A window has to be registered
 * before the stack can focus it or read its key. ApriDa separately records which object is opening
 * a window.
 */
#include "console/events/stack_finestre.h"

#include "console/events/comandi_finestre.h"
#include "console/events/liste_ricezione.h"

#include <QPointer>
#include <QObject>
#include <map>

namespace velkor {

Tabella1<qint16> gStackFinestre;
Tabella1<qint16> gStackPeriferiche;
qint16 gProfonditaStack = 0;

namespace {

// The windows that keep a current key. The legacy map windows share the key of
// the legacy current map.
bool HaKeyPropria(qint16 id)
{
    switch (id) {
    case kIdFinestraMappa:
    case kIdFinestraScheda:
    case kIdFinestraComandi:
    case kIdFinestraMappaPeriferiche:
    case kIdFinestraRicezione:
    case kIdFinestraTelecomandi:
    case kIdFinestraPannello:
    case kIdFinestraEsclusione:
    case kIdFinestraPEsclusione:
    case kIdFinestraRelecomandi:
    case kIdFinestraMappaBmp:
    case kIdFinestraMappaDwg:
        return true;
    default:
        return false;
    }
}

// The windows the stack can give the focus back to; other ids are left alone.
bool FinestraConosciuta(qint16 id)
{
    switch (id) {
    case 8:
    case 14:
    case 15:
    case 16:
    case 18:
        return false;
    default:
        return id >= kIdFinestraMappa && id <= kIdFinestraClickRele;
    }
}

struct FinestraRegistrata {
    // Becomes null by itself when the window is destroyed, so the entry may stay in the map and
    // its callback is no longer called.
    QPointer<QObject> finestra;
    std::function<bool()> riattiva;
};

std::map<qint16, qint16*>& Chiavi()
{
    // Addresses are kept, not values, so a lookup sees the key as it is now; a registered variable
    // must outlive its entry.
    static std::map<qint16, qint16*> chiavi{{kIdFinestraRicezione, &gKeyRicezione},
                                            {kIdFinestraComandi, &gKeyComando},
                                            {kIdFinestraEsclusione, &gKeyEsclusione},
                                            {kIdFinestraPEsclusione, &gKeyPEsclusione},
                                            {kIdFinestraRelecomandi, &gKeyRelecomandi}};
    return chiavi;
}

// The window named by the ApriDa running now.
QPointer<QObject> g_apertaDa;

std::map<qint16, FinestraRegistrata>& Finestre()
{
    static std::map<qint16, FinestraRegistrata> finestre;
    return finestre;
}

qint16* ChiaveDi(qint16 id)
{
    if (!HaKeyPropria(id))
        return nullptr;
    const auto it = Chiavi().find(id);
    return it == Chiavi().end() ? nullptr : it->second;
}

void Pop()
{
    if (gProfonditaStack < 1)
        return;
    gStackFinestre[gProfonditaStack] = -1;
    gStackPeriferiche[gProfonditaStack] = -1;
    --gProfonditaStack;
}

// Enables and focuses the window of id; false when it cannot take the focus
// (never created, destroyed, or hidden).
bool Riattiva(qint16 id)
{
    const auto it = Finestre().find(id);
    if (it == Finestre().end() || !it->second.finestra)
        return false;
    return it->second.riattiva && it->second.riattiva();
}

} // namespace

void AddFinestraAttiva(qint16 idFinestra, qint16 key)
{
    if (gProfonditaStack >= gStackFinestre.Conta()) {
        gStackFinestre.Ridimensiona(gProfonditaStack + 1);
        gStackPeriferiche.Ridimensiona(gProfonditaStack + 1);
    }
    ++gProfonditaStack;
    gStackFinestre[gProfonditaStack] = idFinestra;
    gStackPeriferiche[gProfonditaStack] = key;
    if (key == -1) {
        // The new level is already counted, so its own key is tried first. If gKeyComando is -1
        // and the reception below has key 7, a command window gets 7 here and then in gKeyComando.
        // The next call resets the key of map windows 24 and 25 to -1, so this must come before
        // it.
        gStackPeriferiche[gProfonditaStack] = GetPerifericaSotto();
        ImpostaKeyFinestra(idFinestra);
    }
}

void TogliFinestraAttiva()
{
    Pop();
}

void ChiudiFinestraAttiva()
{
    Pop();
    RiattivaFinestraSotto();
}

void RiattivaFinestraSotto()
{
    while (gProfonditaStack > 0) {
        const qint16 id = gStackFinestre[gProfonditaStack];
        // An unknown id stops the search with its level still in place, so the windows below it
        // get no focus.
        if (!FinestraConosciuta(id))
            return;
        bool riattivata = false;
        try {
            riattivata = Riattiva(id);
        } catch (...) {
            riattivata = false;
        }
        if (riattivata)
            return;
        // The window is gone: its level goes, and the one below gets the focus.
        Pop();
    }
}

qint16 GetPerifericaSotto()
{
    // Reads the registered globals, not gStackPeriferiche, so a key changed after the push is
    // found.
    for (qint16 livello = gProfonditaStack; livello >= 1; --livello) {
        if (const qint16* chiave = ChiaveDi(gStackFinestre[livello]); chiave && *chiave >= 1)
            return *chiave;
    }
    return -1;
}

void ImpostaKeyFinestra(qint16 idFinestra)
{
    qint16* chiave = ChiaveDi(idFinestra);
    if (!chiave)
        return;
    switch (idFinestra) {
    case kIdFinestraMappaBmp:
    case kIdFinestraMappaDwg:
        *chiave = -1;
        break;
    case kIdFinestraMappaPeriferiche:
    case kIdFinestraPannello:
        // Their key is the icon clicked on them, never one from below.
        break;
    default:
        *chiave = GetPerifericaSotto();
        break;
    }
}

void RegistraKeyFinestra(qint16 idFinestra, qint16* chiave)
{
    if (!HaKeyPropria(idFinestra))
        return;
    if (chiave)
        Chiavi()[idFinestra] = chiave;
    else
        Chiavi().erase(idFinestra);
}

void RegistraRiattivazione(qint16 idFinestra, QObject* finestra, std::function<bool()> riattiva)
{
    Finestre()[idFinestra] = FinestraRegistrata{finestra, std::move(riattiva)};
}

QObject* FinestraInCima()
{
    if (gProfonditaStack < 1)
        return nullptr;
    const auto it = Finestre().find(gStackFinestre[gProfonditaStack]);
    return it == Finestre().end() ? nullptr : it->second.finestra.data();
}

bool ApriDa(QObject* da, const std::function<bool()>& apri)
{
    struct Ripristina {
        // Taken when the object is made, before g_apertaDa changes, and put back by the destructor
        // even if apri throws, so nested calls return to the outer window.
        QPointer<QObject> prima = g_apertaDa;
        ~Ripristina() { g_apertaDa = prima; }
    } ripristina;
    g_apertaDa = da;
    return apri();
}

QObject* FinestraDaTenere()
{
    return g_apertaDa ? g_apertaDa.data() : FinestraInCima();
}

void ResetStackFinestre()
{
    // The registered key globals keep their values, so a later push with -1 can still pick up the
    // window's own old key.
    gStackFinestre.Svuota();
    gStackPeriferiche.Svuota();
    gProfonditaStack = 0;
}

} // namespace velkor
