/*
 * Lists, titles and saves cameras and tapes directly in the live tables gRegistratori and
 * gControlliTape. Callers name a record by its position in the table and its number within it,
 * while titles and the video component use the identifier stored at that position. A save checks
 * both numbers, copies the work record into the live one and then registers it.
 */
#include "console/devices/editori_video.h"

#include "console/devices/componente_video.h"
#include "console/devices/video_camere.h"
#include "console/devices/video_tape.h"
#include "console/events/finestra_ricezione.h"

namespace velkor {

namespace {

bool CameraValida(qint16 r, qint16 n)
{
    // Each test guards the next: gRegistratori[r] is indexed only once r is known to be in range.
    return r >= 1 && r <= gNumRegistratori && gRegistratori.Valido(r) && gRegistratori[r].Camere.Valido(n);
}

bool TapeValido(qint16 k, qint16 n)
{
    return k >= 1 && k <= gNumControlliTape && gControlliTape.Valido(k) && gControlliTape[k].Tapes.Valido(n);
}

} // namespace

QList<RigaDispositivo> RigheListaVideoCamere()
{
    return RigheDispositivi(gRegistratori, gNumRegistratori, &TRegistratore::idCamera, &TRegistratore::NumCamere,
                            &TRegistratore::Camere, QStringLiteral("00"));
}

QString TitoloVideoCamera(qint16 r, qint16 n, const QString& descrizione)
{
    const qint16 id = gRegistratori.Valido(r) ? gRegistratori[r].idCamera : qint16(0);
    return TitoloDispositivo(id, n, QStringLiteral("00"), descrizione);
}

bool SalvaVideoCameraEditata(qint16 r, qint16 n, const TVideoCamera& lavoro)
{
    if (!CameraValida(r, n))
        return false;
    // The component takes the new settings at once, even when the save fails.
    ImpostaCameraVideo(gRegistratori[r].idCamera, n, lavoro);
    CopiaVideoCamera(gRegistratori[r].Camere[n], lavoro);
    // RegistraVideoCamera receives only the numbers, so the live record must already hold the new
    // settings.
    RegistraVideoCamera(r, n);
    LoadListaCamere();
    return true;
}

QList<RigaDispositivo> RigheListaVideoTape()
{
    return RigheDispositivi(gControlliTape, gNumControlliTape, &TControlloTape::idTape, &TControlloTape::NumTape,
                            &TControlloTape::Tapes, QStringLiteral("00"));
}

QString TitoloVideoTape(qint16 k, qint16 n, const QString& descrizione)
{
    // A position outside the table gives identifier 0, so tape 3 is then titled " 00-03".
    const qint16 id = gControlliTape.Valido(k) ? gControlliTape[k].idTape : qint16(0);
    return TitoloDispositivo(id, n, QStringLiteral("00"), descrizione);
}

bool SalvaVideoTapeEditato(qint16 k, qint16 n, const TVideoTape& lavoro)
{
    if (!TapeValido(k, n))
        return false;
    CopiaVideoTape(gControlliTape[k].Tapes[n], lavoro);
    RegistraVideoTape(k, n);
    return true;
}

} // namespace velkor
