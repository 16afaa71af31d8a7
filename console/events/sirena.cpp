/*
 * Plays one sound file at a time through a device created on first use. The device reports the end
 * of a file through its callback to FineRiproduzione, which loops the file or frees the sound
 * state; m_inRiproduzione tells the other methods whether the device has to be stopped first.
 */
#include "console/events/sirena.h"

#include "console/events/suoni_eventi.h"

namespace velkor {

SirenaFrm::SirenaFrm() = default;
SirenaFrm::~SirenaFrm() = default;

void SirenaFrm::SetSirena(const QString& file, qint16 tipo, bool ripeti)
{
    // Every type plays through the one device (wave files are type 0).
    Q_UNUSED(tipo);
    m_file = file;
    m_ripeti = ripeti;
}

void SirenaFrm::PlaySirena()
{
    DispositivoSuono& dispositivo = Dispositivo();
    if (m_inRiproduzione)
        dispositivo.Ferma();
    // Set before Avvia, so that a failure reported from inside the call is not overwritten by
    // true.
    m_inRiproduzione = true;
    dispositivo.Avvia(m_file);
}

void SirenaFrm::StopSirena()
{
    if (!m_inRiproduzione)
        return;
    m_inRiproduzione = false;
    Dispositivo().Ferma();
}

void SirenaFrm::FineRiproduzione(bool riuscita)
{
    m_inRiproduzione = false;
    if (riuscita && m_ripeti) {
        PlaySirena();
        return;
    }
    ResetSuono();
    // A file that cannot be played must not leave the event silent.
    if (!riuscita)
        PlaySuono(0, 0, -1);
}

void SirenaFrm::ImpostaDispositivo(std::unique_ptr<DispositivoSuono> dispositivo)
{
    if (m_dispositivo && m_inRiproduzione)
        m_dispositivo->Ferma();
    m_inRiproduzione = false;
    m_dispositivo = std::move(dispositivo);
    // Each new device needs this callback: without it a looping file would play once and the flag
    // would stay true after the end.
    if (m_dispositivo)
        m_dispositivo->fine = [this](bool riuscita) { FineRiproduzione(riuscita); };
}

DispositivoSuono& SirenaFrm::Dispositivo()
{
    if (!m_dispositivo)
        ImpostaDispositivo(CreaDispositivoSuono());
    return *m_dispositivo;
}

SirenaFrm& Sirena()
{
    static SirenaFrm sirena;
    return sirena;
}

} // namespace velkor
