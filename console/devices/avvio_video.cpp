/*
 * Brings the video part up in two ways: from the local tables at start-up, or again from a
 * recorder table already received. Both rebuild the camera tree before they look at the number of
 * recorders, and with recorders present they run Init on the component, declare each recorder and
 * then send its cameras' settings. The tables are shared globals counted from 1. Without a
 * component its calls are skipped, while menus, buttons and link indicators are still handled.
 */
#include "console/devices/avvio_video.h"

#include "console/base/collegamenti.h"
#include "console/base/finestra_principale.h"
#include "console/base/parametri.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/devices/albero_video.h"
#include "console/devices/componente_video.h"
#include "console/devices/trasferimento_operatori.h"
#include "console/devices/video_camere.h"
#include "console/devices/video_tape.h"
#include "console/links/apertura_collegamenti.h"

namespace velkor {

namespace {

// Init of the component with the data folder and parameters 17 and 18.
void InitComponente(IVRXTelecamera& vrx)
{
    vrx.Init(gPathDati, static_cast<qint16>(Parametro(17)), static_cast<qint16>(Parametro(18)));
}

void DichiaraRegistratore(IVRXTelecamera& vrx, const TRegistratore& r)
{
    vrx.AddVRX(r.idCamera, r.Tipo, r.Descrizione, r.Indirizzo, r.UserId, r.Password, r.Resolution, r.Twip);
}

// A camera received from a server: no saving, no return to preset (the
// pair calls carry 1 and -1).
const TVideoCamera& CameraSpenta()
{
    // Built on the first call and then shared. The numbers are 1 rather than 0 so that the negated
    // half of each pair still differs from the first.
    static const TVideoCamera spenta = [] {
        TVideoCamera c;
        c.Secondi = 1;
        c.ChiudiPreset = 1;
        c.Minuti = 1;
        return c;
    }();
    return spenta;
}

// The first link of type TLC, 0 when there is none.
qint16 PrimoLinkTLC()
{
    for (int i = 1; i <= gNumCollegamenti(); ++i)
        if (gCollegamenti[i].tipo == TipoLink::TLC)
            return static_cast<qint16>(i);
    return 0;
}

QList<TelecameraRicezione> Telecamere(bool soloAbilitate)
{
    QList<TelecameraRicezione> elenco;
    // The loop stops at the smaller of the counter and the table size, so a counter ahead of the
    // table reaches no missing recorder.
    for (int r = 1; r <= gNumRegistratori && r <= gRegistratori.Conta(); ++r) {
        const TRegistratore& reg = gRegistratori[r];
        for (int n = 1; n <= reg.Camere.Conta(); ++n) {
            const TVideoCamera& c = reg.Camere[n];
            if (soloAbilitate && c.abilitato == 0)
                continue;
            // The number is the camera's position in the table, not in this list: with camera 2
            // disabled and left out, cameras 1 and 3 are still listed as 1 and 3.
            elenco.append({static_cast<qint16>(r), reg.idCamera, static_cast<qint16>(n), c.Descrizione});
        }
    }
    return elenco;
}

} // namespace

void CaricaVideoCamere()
{
    LoadCfgCamera();
    for (int r = 1; r <= gNumRegistratori; ++r) {
        const qint16 i = static_cast<qint16>(r);
        LoadListaVideoCamera(i);
        LoadAutoVideoCamera(i);
        LoadMappaVideoCamera(i);
    }
    // Built after the loop, because the nodes come from the entries just loaded, and before the
    // test below, so that the tree is renewed even without recorders.
    CreaTreeVideoCamera();
    if (gNumRegistratori == 0)
        return;
    MostraMenuVideoCamere();
    IVRXTelecamera* vrx = ComponenteVideo();
    if (!vrx)
        return;
    InitComponente(*vrx);
    for (int r = 1; r <= gNumRegistratori; ++r) {
        const TRegistratore& reg = gRegistratori[r];
        DichiaraRegistratore(*vrx, reg);
        for (int n = 1; n <= reg.NumCamere && n <= reg.Camere.Conta(); ++n) {
            const TVideoCamera& c = reg.Camere[n];
            // Settings go before the picture, so a camera marked Avvio opens with its saving and
            // preset settings already sent.
            ImpostaCameraVideo(reg.idCamera, static_cast<qint16>(n), c);
            if (c.Avvio != 0)
                vrx->ShowTelecam(reg.idCamera, static_cast<qint16>(n), 2);
        }
    }
}

void ReinitVideoCamere()
{
    // Both branches set the indicator of this same link; 0 leaves the indicators untouched.
    const qint16 tlc = PrimoLinkTLC();
    CreaTreeVideoCamera();
    IVRXTelecamera* vrx = ComponenteVideo();
    if (gNumRegistratori == 0) {
        gVideoAttivo = 0;
        MostraBottoniVideoCamere(false);
        if (vrx)
            vrx->Chiudi();
        if (tlc > 0) {
            VisibilitaIndicatoreLink(tlc, false);
            MostraImmagineLink(tlc, ImmagineLink::Base);
        }
        return;
    }
    gVideoAttivo = -1;
    MostraBottoniVideoCamere(true);
    if (vrx) {
        InitComponente(*vrx);
        for (int r = 1; r <= gNumRegistratori; ++r) {
            const TRegistratore& reg = gRegistratori[r];
            DichiaraRegistratore(*vrx, reg);
            for (int n = 1; n <= reg.NumCamere; ++n)
                ImpostaCameraVideo(reg.idCamera, static_cast<qint16>(n), CameraSpenta());
        }
        InviaOperatoreVideo();
    }
    if (tlc > 0) {
        VisibilitaIndicatoreLink(tlc, true);
        MostraImmagineLink(tlc, ImmagineLink::TLC);
    }
}

qint16 NumRegistratori()
{
    return gNumRegistratori;
}

// Row 0 of the list belongs to recorder 1.
QStringList IndirizziRegistratori()
{
    QStringList indirizzi;
    for (int r = 1; r <= gNumRegistratori && r <= gRegistratori.Conta(); ++r)
        indirizzi << gRegistratori[r].Indirizzo;
    return indirizzi;
}

QStringList DescrizioniControlliTape()
{
    QStringList descrizioni;
    for (qint16 k = 1; k <= gNumControlliTape && k <= gControlliTape.Conta(); ++k)
        descrizioni << GetDescrTape(k);
    return descrizioni;
}

QList<TelecameraRicezione> ElencoTelecamere()
{
    return Telecamere(true);
}

QList<TelecameraRicezione> TutteLeTelecamere()
{
    return Telecamere(false);
}

} // namespace velkor
