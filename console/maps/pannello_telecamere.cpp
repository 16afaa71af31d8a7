/*
 * Lists the enabled cameras of the video recorders as numbered panel entries and decides, per
 * entry, what the operator sees and may open. An entry keeps the recorder's table index and the
 * camera number, while labels, rights and video commands use the recorder's id, looked up when
 * needed. Rights are asked again on each call, not stored with the entry. A double-click passes
 * through the same right check as the picture before it reaches the password window or the live
 * view.
 */
#include "console/maps/pannello_telecamere.h"

#include "console/devices/accesso_operatori.h"
#include "console/devices/componente_video.h"
#include "console/devices/video_camere.h"
#include "console/events/comandi_finestre.h"
#include "console/maps/icone.h"

namespace velkor {

Tabella1<VocePannello> gPannelloTelecamere;
qint16 gNumPannelloTelecamere = 0;

namespace {

constexpr qint16 kCategoriaVideoPannello = 6;
constexpr qint16 kComandoTelecameraPannello = 72;
constexpr qint16 kPrioritaPannello = 1;

// The camera of entry n, or null when the entry or its camera is gone.
const TVideoCamera* TelecameraDellaVoce(int n)
{
    if (n < 1 || n > gNumPannelloTelecamere || !gPannelloTelecamere.Valido(n))
        return nullptr;
    const VocePannello& v = gPannelloTelecamere[n];
    // The recorder is tested first, since its Camere table can only be reached through a valid
    // index.
    if (!gRegistratori.Valido(v.Indice) || !gRegistratori[v.Indice].Camere.Valido(v.Numero))
        return nullptr;
    return &gRegistratori[v.Indice].Camere[v.Numero];
}

qint16 RegistratoreDellaVoce(int n)
{
    // Makes no checks of its own: call it only after TelecameraDellaVoce has found the camera of
    // entry n.
    return gRegistratori[gPannelloTelecamere[n].Indice].idCamera;
}

} // namespace

void CaricaPannelloTelecamere()
{
    ScaricaPannelloTelecamere();
    for (int i = 1; i <= gNumRegistratori && i <= gRegistratori.Conta(); ++i) {
        const TRegistratore& registratore = gRegistratori[i];
        for (int c = 1; c <= registratore.NumCamere && c <= registratore.Camere.Conta(); ++c) {
            if (registratore.Camere[c].abilitato == 0)
                continue;
            // The number returned for the new entry is also the new count, so entries stay
            // consecutive when disabled cameras are skipped.
            gNumPannelloTelecamere = static_cast<qint16>(
                AggiungiVocePannello(gPannelloTelecamere, static_cast<qint16>(i), static_cast<qint16>(c), gDimIcone));
        }
    }
}

void ScaricaPannelloTelecamere()
{
    gPannelloTelecamere.Svuota();
    gNumPannelloTelecamere = 0;
}

QString EtichettaTelecamera(int n)
{
    if (TelecameraDellaVoce(n) == nullptr)
        return {};
    return Format(RegistratoreDellaVoce(n), QStringLiteral("00")) + QLatin1Char('-')
           + Format(gPannelloTelecamere[n].Numero, QStringLiteral("00"));
}

QString DescrizioneTelecamera(int n)
{
    const TVideoCamera* camera = TelecameraDellaVoce(n);
    return camera ? camera->Descrizione.trimmed() : QString();
}

bool DirittoTelecamera(int n)
{
    // A missing entry counts as no right, so its picture is the forbidden one, 18.
    if (TelecameraDellaVoce(n) == nullptr)
        return false;
    return GetDirittoVideo(RegistratoreDellaVoce(n), gPannelloTelecamere[n].Numero, kCategoriaVideoPannello);
}

int ImmagineTelecamera(int n)
{
    return DirittoTelecamera(n) ? kImmagineTelecamera : kImmagineTelecameraVietata;
}

void DoppioClickTelecamera(int n)
{
    // This test also proves that the entry exists, which the two lookups below rely on.
    if (!DirittoTelecamera(n))
        return;
    const qint16 registratore = RegistratoreDellaVoce(n);
    const qint16 camera = gPannelloTelecamere[n].Numero;
    if (RichiedePasswordVideo(kCategoriaVideoPannello))
        ApriPassword(kComandoTelecameraPannello, registratore, camera);
    else
        ShowTelecam(registratore, camera, kPrioritaPannello);
}

} // namespace velkor
