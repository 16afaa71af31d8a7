// The actions of the telemetry window on the component.
#include "video/vrx/telecamera_vrx.h"

#include "common/windows/centra_finestra.h"
#include "common/windows/custode_finestre.h"
#include "video/vrx/windows/comandi_vrx.h"
#include "video/vrx/windows/frm_preset.h"
#include "video/vrx/windows/frm_save_img.h"
#include "video/vrx/windows/img_frm.h"
#include "video/vrx/windows/tape_vrx.h"

namespace velkor::vrx {

ComandiVRX* TelecameraVRX::Comandi() const
{
    return m_comandi.data();
}

bool TelecameraVRX::PlaybackAperto() const
{
    // A playback window that exists but is hidden counts as closed.
    return m_tape && m_tape->isVisible();
}

TapeVRX* TelecameraVRX::Tape() const
{
    return m_tape.data();
}

void TelecameraVRX::ApriComandi()
{
    try {
        // Recorder numbers start at 1, and 0 means that none is selected.
        if (!m_selRegistratore)
            return;
        if (!m_comandi)
            m_comandi = new ComandiVRX(*this);
        m_comandi->Update_ComandiVRX();
    } catch (const std::exception& e) {
        Trappa("ApriComandi", e);
    }
}

void TelecameraVRX::AggiornaComandi()
{
    // Hidden windows are passed over here; ApriComandi and PassaAPlayback update theirs when they
    // are called.
    if (m_comandi && m_comandi->isVisible())
        m_comandi->Update_ComandiVRX();
    if (m_tape && m_tape->isVisible())
        m_tape->AggiornaCamere();
}

// Puts another camera of the selected recorder in view. A camera already shown is only selected;
// otherwise it takes over the window of the selected camera, and if that one has no window either,
// only the command windows are refreshed.
void TelecameraVRX::CambiaCamera(int camera)
{
    try {
        const int r = m_selRegistratore;
        CameraVRX* c = CameraValida(r, camera);
        CameraVRX* sel = CameraValida(r, m_selCamera);
        if (!c || !sel)
            return;
        if (c->mostrata) {
            Seleziona(r, camera);
        } else if (sel->mostrata) {
            // The selected window takes the new camera with its priority.
            const int slot = sel->finestra;
            // Slot and priority are read before the release, while they still describe the old
            // camera. Windows count from 1, so window 3 is entry 2.
            const qint16 priorita = m_finestre[slot - 1].priorita;
            // The selection is empty while the slot is released and names the new camera before
            // its window opens. The recorder number survives in r.
            m_selRegistratore = 0;
            m_selCamera = 0;
            RilasciaCamera(slot);
            Seleziona(r, camera);
            ApriFinestra(r, camera, priorita);
        }
        AggiornaComandi();
    } catch (const std::exception& e) {
        Trappa("CameraButton_Click", e);
    }
}

void TelecameraVRX::MostraCameraPriorita3(int r, int camera)
{
    try {
        const CameraVRX* c = CameraValida(r, camera);
        if (!c)
            return;
        ApriFinestra(r, camera, 3);
        // Read again through the pointer after ApriFinestra, so that the camera is selected only
        // if it really has a window.
        if (c->mostrata)
            Seleziona(r, camera);
        AggiornaComandi();
    } catch (const std::exception& e) {
        Trappa("CameraButton_MouseDown", e);
    }
}

void TelecameraVRX::ImpostaRisoluzione(int risoluzione)
{
    try {
        if (!m_selRegistratore)
            return;
        // The resolution is kept per recorder, not per camera, and must be stored before
        // RichiestaLive is called. Recorder 1 is entry 0.
        m_registratori[m_selRegistratore - 1].resolution = risoluzione;
        RichiestaLive(m_selRegistratore);
    } catch (const std::exception& e) {
        Trappa("ResolutionButton_Click", e);
    }
}

// Sends a command to the selected camera, or a stop to the camera whose movement it ends. The
// joystick, through PosizioneJoystick and PulsanteJoystick, and the preset window come through
// here, so they share the same checks.
void TelecameraVRX::TelemetriaSelezionata(int comando, qint32 parametro)
{
    try {
        // A move, zoom, focus, iris or wiper goes on until its stop, which
        // goes to the camera it started on: another camera selected in
        // between (one the console showed by itself) would leave it moving.
        const bool tenuto = comando == 4 || comando == 7;
        // The joystick code sends 4 with 3 when a direction ends and 4 with 8 when button 1 or 2
        // is released.
        const bool stop = (comando == 4 && (parametro == 3 || parametro == 4 || parametro == 8))
            || (comando == 7 && parametro == 0);
        int r = m_selRegistratore;
        int camera = m_selCamera;
        // If camera 5 of recorder 1 began to move and camera 7 is now selected, the stop still
        // goes to recorder 1, camera 5. A stop with no movement on record goes to the selected
        // camera.
        if (stop && m_inMoto.first) {
            r = m_inMoto.first;
            camera = m_inMoto.second;
        }
        // A start records its camera and a stop empties the record, both before the checks below.
        // Other commands, such as a preset, leave it alone, so a later stop still finds its
        // camera.
        if (tenuto)
            m_inMoto = stop ? QPair<int, int>() : qMakePair(r, camera);
        const CameraVRX* c = CameraValida(r, camera);
        if (!c)
            return;
        const RegistratoreVRX& reg = m_registratori[r - 1];
        // A command that fails one of these conditions is dropped without an error entry; stops
        // are held to the same conditions as starts.
        if (!Diritto(reg.id, camera, 7) || reg.modo != kModoLive || !reg.connesso || !c->presente)
            return;
        Telemetria(r, camera, comando, parametro);
    } catch (const std::exception& e) {
        Trappa("TelemCommandButton", e);
    }
}

// Takes the selected recorder from live to playback, with one playback window at a time.
void TelecameraVRX::PassaAPlayback()
{
    try {
        const int r = m_selRegistratore;
        const CameraVRX* c = CameraValida(r, m_selCamera);
        if (!c)
            return;
        // The window is tied to the recorder it was built with, so one belonging to another
        // recorder is replaced, not reused.
        if (m_tape && m_tape->Registratore() != r) {
            delete m_tape.data();
        }
        // Kept for ChiudiPlayback, which selects this camera again on the way back to live.
        m_playbackCamera = m_selCamera;
        // The closing preset goes out before Stop is called with the playback mode. A number of 0
        // or less means there is none to send.
        if (m_registratori[r - 1].connesso && c->chiudiPresetAbilitato && c->chiudiPreset > 0)
            Telemetria(r, m_selCamera, 1, c->chiudiPreset);
        Stop(r, kModoPlayback);
        if (!m_tape)
            m_tape = new TapeVRX(*this, r);
        m_tape->Update_TapeVRX();
        // Only hidden, not deleted: ApriComandi uses the same window again after playback.
        if (m_comandi)
            m_comandi->hide();
    } catch (const std::exception& e) {
        Trappa("TapeButton_Click", e);
    }
}

void TelecameraVRX::ChiudiPlayback(bool tornaLive)
{
    try {
        if (!m_tape)
            return;
        // The recorder comes from the playback window, since the selection may have changed while
        // it was open.
        const int r = m_tape->Registratore();
        Stop(r, kModoLive);
        if (tornaLive && CameraValida(r, m_playbackCamera)) {
            // The camera list is indexed by the camera number itself, while the recorder list
            // needs one less.
            if (m_registratori[r - 1].camere[m_playbackCamera].mostrata)
                Seleziona(r, m_playbackCamera);
            ApriComandi();
        }
    } catch (const std::exception& e) {
        Trappa("TapeVRX_Unload", e);
    }
}

FrmPreset* TelecameraVRX::Preset() const
{
    return m_preset.data();
}

FrmSaveImg* TelecameraVRX::SalvaImmagine() const
{
    return m_salvaImmagine.data();
}

void TelecameraVRX::ApriPreset()
{
    try {
        if (!m_selRegistratore)
            return;
        if (!m_preset) {
            // The preset leaves as command 1 for the camera selected when it is chosen, which need
            // not be the one selected when the window opened.
            m_preset = new FrmPreset([this](int preset) { TelemetriaSelezionata(1, preset); });
            // Closing destroys the window, so the next call builds a new one.
            m_preset->setAttribute(Qt::WA_DeleteOnClose);
        }
        // In the middle of the screen as the telemetry window it opens from,
        // clear of the main window's menus.
        const bool apre = !m_preset->isVisible();
        m_preset->show();
        // Visibility was read before show, so a window already open is raised but stays where the
        // operator put it.
        if (apre)
            CentraForm(m_preset);
        RialzaFinestra(m_preset, CausaCorrente(CausaFinestra::Operatore));
    } catch (const std::exception& e) {
        Trappa("ApriPreset", e);
    }
}

void TelecameraVRX::ApriSalvaImmagine()
{
    try {
        const CameraVRX* c = CameraValida(m_selRegistratore, m_selCamera);
        // The shown flag comes first because the window number, counted from 1, is then used as an
        // index.
        if (!c || !c->mostrata || !m_form[c->finestra - 1])
            return;
        // The picture is given at construction, so a save window still open is replaced by one
        // with the present picture.
        delete m_salvaImmagine.data();
        m_salvaImmagine = new FrmSaveImg(m_form[c->finestra - 1]->Immagine(),
                                         [this](const QImage& immagine, QSize dimensione, const QString& file) {
                                             // This runs later, from the save window, when the
                                             // outer try block has ended; an exception leaving it
                                             // would pass into Qt's event handling.
                                             try {
                                                 SalvaJpeg(immagine, dimensione, file);
                                             } catch (const std::exception& e) {
                                                 Trappa("FrmSaveImg_Salva", e);
                                             }
                                         });
        m_salvaImmagine->setAttribute(Qt::WA_DeleteOnClose);
        m_salvaImmagine->show();
        CentraForm(m_salvaImmagine);
        RialzaFinestra(m_salvaImmagine, CausaCorrente(CausaFinestra::Operatore));
    } catch (const std::exception& e) {
        Trappa("ApriSalvaImmagine", e);
    }
}

void TelecameraVRX::PosizioneJoystick(int x, int y, int minimo, int massimo)
{
    // With no recorder selected the position is not evaluated at all, so the last direction in
    // m_direzione stays unchanged.
    if (!m_selRegistratore)
        return;
    for (const auto& [comando, parametro] : m_direzione.Posizione(x, y, minimo, massimo))
        TelemetriaSelezionata(comando, parametro);
}

void TelecameraVRX::PulsanteJoystick(int numero, bool premuto)
{
    // No test of the selection is needed here, as TelemetriaSelezionata makes its own. A release
    // of button 1 or 2 becomes a stop and so reaches the camera that was moving.
    for (const auto& [comando, parametro] : DirezioneJoystick::Pulsante(numero, premuto))
        TelemetriaSelezionata(comando, parametro);
}

} // namespace velkor::vrx
