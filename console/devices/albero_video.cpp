/*
 * Keeps two search trees, one for cameras and one for tapes, and carries out the actions of the
 * devices an event finds. Each build empties its tree and inserts every key of the enabled
 * entries; each search composes a key, copies the matching nodes and acts on them in insertion
 * order. Cameras are shown, moved to their preset and announced to the terminals, and a restore
 * may hide them again. Tapes receive a command on activation only. The terminal announcement goes
 * through a replaceable function shared by all camera actions.
 */
#include "console/devices/albero_video.h"

#include "console/devices/componente_video.h"
#include "console/devices/invio_tape.h"
#include "console/devices/video_camere.h"
#include "console/devices/video_tape.h"
#include "console/network/camere_terminali.h"

namespace velkor {

AlberoAuto<TNodoAutoCamera> gTreeVideoCamera;
AlberoAuto<TNodoAuto> gTreeVideoTape;

namespace {

// Called without a test for emptiness, so whatever is assigned here must be callable: an empty
// std::function throws when invoked.
std::function<void(const QString&, qint16, qint16)> g_invioCameraTerminali = InviaCameraAiTerminali;

// The nodes of the key, copied: an action may rebuild the tree.
template <typename Nodo>
QList<Nodo> NodiDellaChiave(const AlberoAuto<Nodo>& albero, const QString& chiave)
{
    QList<Nodo> nodi;
    for (int i : albero.Cerca(chiave))
        nodi.append(albero.Nodi()[i]);
    return nodi;
}

} // namespace

// ---- cameras --------------------------------------------------------------------------

void CreaTreeVideoCamera()
{
    gTreeVideoCamera.Svuota();
    PerOgniEntrataAbilitata(gRegistratori, gNumRegistratori, &TRegistratore::Camere, &TRegistratore::NumCamere,
                            AddAutoVideoCamera);
}

void AddAutoVideoCamera(qint16 registratore, qint16 camera, const TAutoAttivazione& a)
{
    // The preset belongs to the entry, not the camera, so it is copied to each of the entry's
    // keys. One camera can thus go to preset 1 for one event and preset 4 for another.
    for (const QString& chiave : ChiaviEntrata(a))
        InsertNodoVideoCamera(registratore, camera, a.NumPreset, chiave);
}

void InsertNodoVideoCamera(qint16 registratore, qint16 camera, qint16 NumPreset, const QString& chiave)
{
    TNodoAutoCamera nodo;
    nodo.Owner = registratore;
    nodo.Camera = camera;
    nodo.NumPreset = NumPreset;
    nodo.Chiave = chiave;
    gTreeVideoCamera.Inserisci(std::move(nodo));
}

void CercaVideoCamera(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva)
{
    EseguiVideoCamera(ChiaveAuto(TipoEvento, CodPeriferica, Settore, NumSensore), attiva);
}

void EseguiVideoCamera(const QString& chiave, qint16 attiva)
{
    for (const TNodoAutoCamera& nodo : NodiDellaChiave(gTreeVideoCamera, chiave)) {
        // A node never names a recorder or camera beyond the table (a
        // download may have replaced it).
        if (!gRegistratori.Valido(nodo.Owner) || !gRegistratori[nodo.Owner].Camere.Valido(nodo.Camera))
            continue;
        const TRegistratore& reg = gRegistratori[nodo.Owner];
        if (attiva != 0) {
            ShowTelecam(reg.idCamera, nodo.Camera, 2);
            ActivatePreset(reg.idCamera, nodo.Camera, nodo.NumPreset);
            g_invioCameraTerminali(QStringLiteral("S"), reg.idCamera, nodo.Camera);
            continue;
        }
        const TVideoCamera& c = reg.Camere[nodo.Camera];
        // The event state is consulted only when DisAuto is set. The terminals get "H" only if the
        // camera is really hidden here, so a camera kept on by another active entry stays shown on
        // both sides.
        if (c.DisAuto != 0 && AttivoVideoCamera(c) != -1) {
            HideTelecam(reg.idCamera, nodo.Camera);
            g_invioCameraTerminali(QStringLiteral("H"), reg.idCamera, nodo.Camera);
        }
    }
}

qint16 AttivoVideoCamera(const TVideoCamera& camera)
{
    return AttivoDispositivo(camera.Auto, camera.NumAuto);
}

int NumNodiTreeVideoCamera()
{
    return gTreeVideoCamera.NumNodi();
}

// Returns a reference to the function itself, so assigning through it redirects later camera
// announcements until ResetTreeVideoCamera puts the default back.
std::function<void(const QString&, qint16, qint16)>& InvioCameraTerminali()
{
    return g_invioCameraTerminali;
}

// ---- tapes ----------------------------------------------------------------------------

void CreaTreeVideoTape()
{
    gTreeVideoTape.Svuota();
    PerOgniEntrataAbilitata(gControlliTape, gNumControlliTape, &TControlloTape::Tapes, &TControlloTape::NumTape,
                            AddAutoVideoTape);
}

void AddAutoVideoTape(qint16 controllo, qint16 tape, const TAutoAttivazione& a)
{
    for (const QString& chiave : ChiaviEntrata(a))
        InsertNodoVideoTape(controllo, tape, chiave);
}

void InsertNodoVideoTape(qint16 controllo, qint16 tape, const QString& chiave)
{
    TNodoAuto nodo;
    nodo.Owner = controllo;
    nodo.Device = tape;
    nodo.Chiave = chiave;
    gTreeVideoTape.Inserisci(std::move(nodo));
}

void CercaVideoTape(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva)
{
    EseguiVideoTape(ChiaveAuto(TipoEvento, CodPeriferica, Settore, NumSensore), attiva);
}

void EseguiVideoTape(const QString& chiave, qint16 attiva)
{
    // A restore never acts on a tape.
    if (attiva == 0)
        return;
    // A tape with two entries of the same key has two nodes in the chain and is sent the command
    // twice.
    for (const TNodoAuto& nodo : NodiDellaChiave(gTreeVideoTape, chiave))
        FrmVTCom::InvioComando(nodo.Owner, nodo.Device);
}

qint16 AttivoVideoTape(const TVideoTape& tape)
{
    return AttivoDispositivo(tape.Auto, tape.NumAuto);
}

int NumNodiTreeVideoTape()
{
    return gTreeVideoTape.NumNodi();
}

void ResetTreeVideoCamera()
{
    gTreeVideoCamera.Svuota();
    // Emptying the tree alone would leave a replaced function in force for the next build.
    g_invioCameraTerminali = InviaCameraAiTerminali;
}

void ResetTreeVideoTape()
{
    gTreeVideoTape.Svuota();
}

} // namespace velkor
