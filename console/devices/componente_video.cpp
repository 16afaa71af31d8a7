#include "console/devices/componente_video.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "common/windows/custode_finestre.h"
#include "console/base/collegamenti.h"

#include <memory>

namespace velkor {

namespace {

// Never destroyed by the program's end: the component owns the camera
// windows, which the program deletes while the application exists
// (ResetComponenteVideo); a process ended from inside the event loop
// (exit() of a library) must not delete windows on its way out.
std::unique_ptr<IVRXTelecamera>& g_componenteVideo = *new std::unique_ptr<IVRXTelecamera>;
bool g_creazioneVideoFallita = false;

} // namespace

IVRXTelecamera* ComponenteVideo()
{
    if (!g_componenteVideo && !g_creazioneVideoFallita) {
        try {
            g_componenteVideo = RegistroComponenti::CreaCome<IVRXTelecamera>(kClasseVRX);
        } catch (const std::exception& e) {
            g_creazioneVideoFallita = true;
            LogErrore(e, QStringLiteral("error ") + kClasseVRX);
        }
    }
    return g_componenteVideo.get();
}

void ShowTelecam(qint16 idRegistratore, qint16 telecamera, qint16 priorita)
{
    IVRXTelecamera* vrx = ComponenteVideo();
    if (!vrx)
        return;
    if (priorita == kPrioritaOperatore)
        ConCausa(CausaFinestra::Operatore, [&] { vrx->ShowTelecam(idRegistratore, telecamera, priorita); });
    else
        vrx->ShowTelecam(idRegistratore, telecamera, priorita);
}

void HideTelecam(qint16 idRegistratore, qint16 telecamera)
{
    if (IVRXTelecamera* vrx = ComponenteVideo())
        vrx->HideTelecam(idRegistratore, telecamera);
}

void ActivatePreset(qint16 idRegistratore, qint16 telecamera, qint16 preset)
{
    if (IVRXTelecamera* vrx = ComponenteVideo())
        vrx->ActivatePreset(idRegistratore, telecamera, preset);
}

void DatiOperatoreVideo(const QString& testo)
{
    if (IVRXTelecamera* vrx = ComponenteVideo())
        vrx->DatiOperatore(testo);
}

void ShowDebugVideo()
{
    // Without a recorder link the component is neither created nor shown.
    if (!EsisteLinkDiTipo({TipoLink::TLC}))
        return;
    if (IVRXTelecamera* vrx = ComponenteVideo())
        vrx->ShowDebug();
}

void ChiudiVideo()
{
    if (g_componenteVideo)
        g_componenteVideo->Chiudi();
}

void ImpostaCameraVideo(qint16 idCamera, qint16 n, const TVideoCamera& c)
{
    IVRXTelecamera* vrx = ComponenteVideo();
    if (!vrx)
        return;
    // The flags are the system's 16-bit ones: automatic saving counts only
    // together with manual saving (-1 AND -1).
    const qint16 autoSalva = static_cast<qint16>(c.AutoSalvaFile & c.SalvaFile);
    vrx->SetSalvaFile(idCamera, n, c.SalvaFile != 0, c.FileName, c.Secondi);
    vrx->SetSalvaFile(idCamera, n, autoSalva != 0, c.FileName, static_cast<qint16>(-c.Secondi));
    vrx->SetChiudiPreset(idCamera, n, c.AbilitaChiudiPreset != 0, c.ChiudiPreset);
    vrx->SetChiudiPreset(idCamera, n, c.AbilitaAutoPreset != 0, static_cast<qint16>(-c.Minuti));
}

void ResetComponenteVideo()
{
    g_componenteVideo.reset();
    g_creazioneVideoFallita = false;
}

} // namespace velkor
