/*
 * Decides which recorder cameras are in use, either in one of six picture windows or in one of six
 * background services that take a picture without a window. Opening or closing either one marks
 * the camera, recomputes its recorder's bit mask and then connects, renews the picture request or
 * stops the recorder. Windows that find no room are remembered and retried by a timer; two further
 * timers open services from lists of due cameras. Recorders, cameras and slots are numbered from
 * 1, with 0 for none, and AddVRX must have stored a recorder before other calls can find it by id.
 */
#include "video/vrx/telecamera_vrx.h"

#include "common/errore.h"
#include "common/impostazioni_riservate.h"
#include "common/registro_errori.h"
#include "common/windows/custode_finestre.h"
#include "video/vrx/windows/comandi_vrx.h"
#include "video/vrx/windows/frm_debug_vrx.h"
#include "video/vrx/windows/frm_preset.h"
#include "video/vrx/windows/frm_save_img.h"
#include "video/vrx/windows/img_frm.h"
#include "video/vrx/windows/tape_vrx.h"

#include <QDir>
#include <QTcpSocket>
#include <QTimer>

namespace velkor::vrx {

TelecameraVRX::TelecameraVRX(std::unique_ptr<ILibreriaVRX> libreria)
    : m_libreria(std::move(libreria)), m_timerFuoco(new QTimer(this)), m_timerRichieste(new QTimer(this)),
      m_timerSalva(new QTimer(this)), m_timerPreset(new QTimer(this))
{
    // One shot is enough here, since each closed window starts this timer again; the other three
    // repeat until their list or the window count is empty.
    m_timerRichieste->setSingleShot(true);
    connect(m_timerFuoco, &QTimer::timeout, this, &TelecameraVRX::TickFuoco);
    connect(m_timerRichieste, &QTimer::timeout, this, &TelecameraVRX::TickRichieste);
    connect(m_timerSalva, &QTimer::timeout, this, &TelecameraVRX::TickSalva);
    connect(m_timerPreset, &QTimer::timeout, this, &TelecameraVRX::TickPreset);
}

// Takes a slot from 1 to 6 and gives null while that slot has no form.
ImgFrm* TelecameraVRX::FormFinestra(int n) const
{
    return m_form[n - 1].data();
}

TelecameraVRX::~TelecameraVRX()
{
    // The sockets go with the object: their last state changes reach nobody.
    for (RegistratoreVRX& reg : m_registratori)
        if (reg.tcp)
            reg.tcp->disconnect(this);
    for (auto& form : m_form)
        delete form.data();
    delete m_debug.data();
    delete m_comandi.data();
    delete m_preset.data();
    delete m_salvaImmagine.data();
    if (m_tape) {
        m_tape->hide();
        delete m_tape.data();
    }
}

// Ends the exceptions caught at the entry points and timer ticks, so that none escapes into Qt's
// event loop. The text goes both to the error log, with the error's number, and to the diagnostic
// window.
void TelecameraVRX::Trappa(const char* procedura, const std::exception& e)
{
    const QString testo = QStringLiteral("VRX-%1 : %2").arg(QLatin1String(procedura), QString::fromLocal8Bit(e.what()));
    RegistroErrori::Istanza().Registra(0, 0, NumeroDi(e), testo);
    Voce(testo);
}

// Created on first use, and again if the form was destroyed, so Voce can record lines before
// anyone has opened the window.
FrmDebugVRX* TelecameraVRX::Debug()
{
    if (!m_debug)
        m_debug = new FrmDebugVRX;
    return m_debug.data();
}

void TelecameraVRX::Voce(const QString& testo)
{
    Debug()->AddVoce(testo);
}

// Turns an id into the 1-based recorder number used everywhere else. 0 means unknown; with a
// repeated id the first recorder added wins.
int TelecameraVRX::IndiceDi(qint16 id) const
{
    for (std::size_t i = 0; i < m_registratori.size(); ++i)
        if (m_registratori[i].id == id)
            return static_cast<int>(i) + 1;
    return 0;
}

// The common gate for numbers from outside: it accepts the 0 that IndiceDi gives for an unknown id
// and answers null, so callers need one test for both a bad recorder and a bad camera.
CameraVRX* TelecameraVRX::CameraValida(int r, int camera)
{
    if (r < 1 || r > static_cast<int>(m_registratori.size()))
        return nullptr;
    RegistratoreVRX& reg = m_registratori[r - 1];
    if (camera < 1 || camera > reg.numCamere)
        return nullptr;
    return &reg.camere[camera];
}

void TelecameraVRX::Init(const QString& cartella, qint16 pg, qint16 nf)
{
    try {
        m_cartella = cartella;
        m_pg = pg;
        // Used as a divisor when pictures arrive: with 0 no window shows a picture.
        m_nf = nf;
        for (auto& f : m_finestre)
            f = FinestraVRX{};
        for (auto& s : m_servizi)
            s = ServizioVRX{};
        m_finestreInUso = 0;
        m_serviziInUso = 0;
        m_selRegistratore = 0;
        m_selCamera = 0;
        m_inMoto = {};
        // The reader outlives a repeated Init, so the device is set up once.
        if (!m_joystick) {
            // The joystick device of the installation, if any.
            m_joystick = new LettoreJoystick(
                LeggiImpostazioneRiservata(QDir::currentPath(), QStringLiteral("Video/Joystick")).toString(), this);
            m_joystick->posizione = [this](int x, int y, int minimo, int massimo) {
                PosizioneJoystick(x, y, minimo, massimo);
            };
            m_joystick->pulsante = [this](int numero, bool premuto) { PulsanteJoystick(numero, premuto); };
        }
    } catch (const std::exception& e) {
        Trappa("Init", e);
    }
}

void TelecameraVRX::AddVRX(qint16 id, qint16 Tipo, const QString& Descrizione, const QString& Indirizzo,
                           const QString& UserId, const QString& Password, qint16 Resolution, qint16 Twip)
{
    try {
        RegistratoreVRX reg;
        reg.id = id;
        reg.tipo = Tipo;
        reg.descrizione = Descrizione;
        reg.indirizzo = Indirizzo;
        reg.userId = UserId;
        reg.password = Password;
        reg.resolution = Resolution;
        reg.twip = Twip;
        // Type 2 has 16 cameras, any other type 9. The array gets one element more because cameras
        // count from 1 and element 0 stays unused.
        reg.numCamere = Tipo == 2 ? 16 : 9;
        reg.camere.resize(reg.numCamere + 1);
        // Placeholder names, shown until the recorder's connect answer brings its own.
        for (int n = 1; n <= reg.numCamere; ++n)
            reg.camere[n].nome = QStringLiteral("Cam %1").arg(n);
        // Stored before CreaSocket, which looks the recorder up by its number. The socket handlers
        // keep that number rather than a reference, which growth of the list could leave dangling.
        m_registratori.push_back(std::move(reg));
        CreaSocket(static_cast<int>(m_registratori.size()));
    } catch (const std::exception& e) {
        Trappa("AddVRX", e);
    }
}

// Keeps at most one entry for each camera, and runs the timer only while the list has entries. The
// interval is how often the list is examined, not the period of a camera: with 5000 ms and a
// period of 60 s, a new entry is served at the first tick after 60 s, up to about 5 s late.
void TelecameraVRX::AggiornaLista(std::vector<VoceTempoVRX>& lista, QTimer* timer, int intervallo, int r,
                                  int camera, bool abilita, int periodo)
{
    auto trovata = std::find_if(lista.begin(), lista.end(),
                                [&](const VoceTempoVRX& v) { return v.registratore == r && v.camera == camera; });
    if (abilita) {
        if (trovata == lista.end())
            lista.push_back({r, camera, Adesso().addSecs(periodo), periodo});
        timer->start(intervallo);
    } else {
        if (trovata != lista.end())
            lista.erase(trovata);
        if (lista.empty())
            timer->stop();
    }
}

// The sign of Secondi picks the kind of saving: positive for the picture of an open window,
// negative for a background service, 0 for both. For example, 30 has the window save every 30 s,
// while -30 puts the camera in the save list with a period of 30 s.
void TelecameraVRX::SetSalvaFile(qint16 id, qint16 ixc, bool SalvaFile, const QString& Nomefile, qint16 Secondi)
{
    try {
        const int r = IndiceDi(id);
        CameraVRX* c = CameraValida(r, ixc);
        if (!c)
            return;
        if (Secondi >= 0) {
            c->salvaPeriodico = SalvaFile;
            c->file = Nomefile;
            c->secondi = Secondi;
            if (c->mostrata) {
                // The open form learns of the new interval only through MostraFinestra, which
                // hands it 0 seconds when periodic saving is off. The refresh also renews the
                // recorder's picture request.
                m_finestre[c->finestra - 1].aggiorna = true;
                MostraFinestra(c->finestra);
            }
        }
        if (Secondi <= 0) {
            c->salvaSfondo = SalvaFile;
            c->file = Nomefile;
            c->secondi = -Secondi;
            AggiornaLista(m_listaSalva, m_timerSalva, 5000, r, ixc, SalvaFile, -Secondi);
        }
    } catch (const std::exception& e) {
        Trappa("SetSalvaFile", e);
    }
}

// Zero or more is the number of the preset recalled when the camera is closed; a negative value is
// a number of minutes between background visits. So -5 gives a list period of 300 s, examined
// every 10 s. The visit recalls the preset number set by the other form of the call, so automatic
// recall needs both calls.
void TelecameraVRX::SetChiudiPreset(qint16 id, qint16 ixc, bool AbilitaChiudiPreset, qint16 ChiudiPreset)
{
    try {
        CameraVRX* c = CameraValida(IndiceDi(id), ixc);
        if (!c)
            return;
        if (ChiudiPreset >= 0) {
            c->chiudiPresetAbilitato = AbilitaChiudiPreset;
            c->chiudiPreset = ChiudiPreset;
        } else {
            c->autoPresetAbilitato = AbilitaChiudiPreset;
            c->autoPresetMinuti = -ChiudiPreset;
            AggiornaLista(m_listaPreset, m_timerPreset, 10000, IndiceDi(id), ixc, AbilitaChiudiPreset,
                          -ChiudiPreset * 60);
        }
    } catch (const std::exception& e) {
        Trappa("SetChiudiPreset", e);
    }
}

void TelecameraVRX::ShowTelecam(qint16 id, qint16 NumCam, qint16 Priorita)
{
    try {
        const int r = IndiceDi(id);
        if (CameraValida(r, NumCam))
            ApriFinestra(r, NumCam, Priorita);
    } catch (const std::exception& e) {
        Trappa("ShowFormTelecamera", e);
    }
}

// Gives the camera a free window slot, if need be by closing a window of strictly lower priority
// that isn't the selected one. The first such window in order is closed, not the lowest: with
// windows of priority 1 and 0, a request of priority 2 closes whichever comes first. If nothing
// can be closed, the request waits for TickRichieste.
void TelecameraVRX::ApriFinestra(int r, int camera, qint16 priorita)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    CameraVRX& c = reg.camere[camera];
    // A camera already in a window is only refreshed; it takes no second slot.
    if (c.mostrata) {
        MostraFinestra(c.finestra);
        return;
    }
    const auto selezionata = [this](int rr, int cc) { return rr == m_selRegistratore && cc == m_selCamera; };
    if (reg.finestreAperte >= 6) {
        for (int n = 1; n <= reg.numCamere; ++n) {
            const CameraVRX& altra = reg.camere[n];
            if (altra.mostrata && !selezionata(r, n) && m_finestre[altra.finestra - 1].priorita < priorita) {
                ChiudiFinestra(altra.finestra);
                break;
            }
        }
    }
    // When the step above closed a window, the total is below six again and nothing more is closed
    // here.
    if (m_finestreInUso >= 6) {
        for (int w = 1; w <= 6; ++w) {
            const FinestraVRX& f = m_finestre[w - 1];
            if (f.priorita < priorita && !selezionata(f.registratore, f.camera)) {
                ChiudiFinestra(w);
                break;
            }
        }
    }
    int libera = 0;
    for (int w = 1; w <= 6 && !libera; ++w)
        if (m_finestre[w - 1].libera)
            libera = w;
    if (!libera || reg.finestreAperte >= 6) {
        // The priority is kept with the request so that the later attempt runs with the same one.
        c.richiesta = true;
        c.prioritaRichiesta = priorita;
        return;
    }
    // The service gives way to the window, so the camera doesn't hold both. Closing it can stop
    // the recorder if this was its last camera; MostraFinestra then puts it back in use.
    if (c.servita)
        ChiudiServizio(c.slotServizio);
    // The camera, slot and counts must be set before MostraFinestra, which finds the camera
    // through the slot and builds the mask from the camera's flag.
    c.mostrata = true;
    c.richiesta = false;
    c.finestra = libera;
    FinestraVRX& f = m_finestre[libera - 1];
    f = FinestraVRX{r, camera, false, priorita, false};
    ++m_finestreInUso;
    ++reg.finestreAperte;
    MostraFinestra(libera);
    // A first tick after one second, to send a waiting preset soon; TickFuoco then slows itself to
    // 30 s.
    m_timerFuoco->start(1000);
}

// Recorder number in two digits, then the camera name: recorder 3 with "Cam 5" gives "03-Cam 5".
QString TelecameraVRX::Didascalia(int r, int camera) const
{
    return QStringLiteral("%1-%2").arg(r, 2, 10, QLatin1Char('0')).arg(m_registratori[r - 1].camere[camera].nome);
}

// Serves both a newly filled slot and the refresh of an open one. The slot must be in use, as its
// recorder and camera are read without a check.
void TelecameraVRX::MostraFinestra(int slot)
{
    FinestraVRX& f = m_finestre[slot - 1];
    RegistratoreVRX& reg = m_registratori[f.registratore - 1];
    const CameraVRX& c = reg.camere[f.camera];
    QPointer<ImgFrm>& form = m_form[slot - 1];
    if (!form) {
        form = new ImgFrm(slot);
        // A form is kept with its slot and reused for other cameras, so the handlers receive the
        // slot number and look up its present camera when they run.
        form->attivata = [this](int n) {
            const FinestraVRX& w = m_finestre[n - 1];
            if (!w.libera)
                Seleziona(w.registratore, w.camera);
        };
        form->doppioClick = [this](int n, bool suImmagine) {
            const FinestraVRX& w = m_finestre[n - 1];
            // During playback a double click on the picture itself is ignored; elsewhere on the
            // form it still opens the commands.
            if (w.libera || (suImmagine && m_registratori[w.registratore - 1].modo == kModoPlayback))
                return;
            Seleziona(w.registratore, w.camera);
            ApriComandi();
        };
        form->tastoNonSinistro = [this](int) { ApriSalvaImmagine(); };
        form->chiusa = [this](int n) {
            try {
                // RilasciaCamera frees a slot once and ignores it afterwards, so the counts stay
                // right whether the form or ChiudiFinestra gets there first.
                if (!m_finestre[n - 1].libera) {
                    RilasciaCamera(n);
                    m_timerRichieste->start(2000);
                }
            } catch (const std::exception& e) {
                Trappa("ImgFrm_Unload", e);
            }
        };
        form->tickSalva = [this](int n) {
            try {
                const FinestraVRX& w = m_finestre[n - 1];
                ImgFrm* img = m_form[n - 1].data();
                // Without a received picture there is nothing to save, and a failed save is logged
                // below rather than thrown into the timer.
                if (w.libera || !img || img->Immagine().isNull())
                    return;
                SalvaJpeg(img->Immagine(), img->AreaImmagine(),
                          m_registratori[w.registratore - 1].camere[w.camera].file);
            } catch (const std::exception& e) {
                Trappa("ImgFrm_Timer", e);
            }
        };
    }
    f.aggiorna = false;
    form->UpdateTelecamera(Didascalia(f.registratore, f.camera), reg.twip, c.salvaPeriodico ? c.secondi : 0);
    if (m_selRegistratore && m_selCamera) {
        const CameraVRX* sel = CameraValida(m_selRegistratore, m_selCamera);
        if (sel && sel->mostrata && m_form[sel->finestra - 1])
            RialzaFinestra(m_form[sel->finestra - 1], CausaCorrente(CausaFinestra::Timer));
    }
    form->MostraSfondo(QImage(QDir(m_cartella).filePath(QStringLiteral("map/sfondo.bmp"))));
    // With nothing selected, the first window shown takes the selection, which also protects it
    // from being closed for a higher priority.
    if (!m_selRegistratore)
        Seleziona(f.registratore, f.camera);
    // Needed before what follows: requests carry the mask, and a lost connection is retried only
    // while it isn't 0.
    CalcolaMaschera(f.registratore);
    // No picture request goes out yet: the handler of the connect answer sends it once the
    // recorder has given its connection number. The mode is set first because the connect message
    // depends on it.
    if (!reg.connesso) {
        reg.modo = kModoLive;
        Connetti(f.registratore);
    } else if (reg.modo == kModoPlayback) {
        RichiestaPlayback(f.registratore);
    } else {
        // A recorder released by its last stop is in use again: live.
        reg.modo = kModoLive;
        RichiestaLive(f.registratore);
    }
}

// All six forms are updated, so the mark leaves the old window as it reaches the new one; forms of
// free slots are unmarked too.
void TelecameraVRX::Seleziona(int r, int camera)
{
    m_selRegistratore = r;
    m_selCamera = camera;
    for (int w = 1; w <= 6; ++w) {
        const FinestraVRX& f = m_finestre[w - 1];
        if (m_form[w - 1])
            m_form[w - 1]->ImpostaSelezionata(!f.libera && f.registratore == r && f.camera == camera);
    }
}

// One bit for each camera shown or served, camera 1 in bit 0: cameras 1 and 3 give 1 + 4 = 5. A
// result of 0 means the recorder is no longer in use.
void TelecameraVRX::CalcolaMaschera(int r)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    reg.maschera = 0;
    for (int n = 1; n <= reg.numCamere; ++n)
        if (reg.camere[n].mostrata || reg.camere[n].servita)
            reg.maschera |= 1u << (n - 1);
}

// The two-second delay before waiting requests are tried lets ApriFinestra take the freed slot
// first when it closed the window for a new camera.
void TelecameraVRX::ChiudiFinestra(int slot)
{
    if (m_form[slot - 1])
        m_form[slot - 1]->Scarica();
    RilasciaCamera(slot);
    m_timerRichieste->start(2000);
}

// Undoes what ApriFinestra set, then tells the recorder what remains in use. Calling it on a free
// slot does nothing.
void TelecameraVRX::RilasciaCamera(int slot)
{
    FinestraVRX& f = m_finestre[slot - 1];
    if (f.libera)
        return;
    // Copied out because the slot is cleared below, while both numbers are needed to the end.
    const int r = f.registratore;
    const int camera = f.camera;
    RegistratoreVRX& reg = m_registratori[r - 1];
    CameraVRX& c = reg.camere[camera];
    c.mostrata = false;
    c.presetPendente = 0;
    c.finestra = 0;
    f = FinestraVRX{};
    --m_finestreInUso;
    --reg.finestreAperte;
    // The command window acts on the selected camera, so it is hidden when that camera goes.
    if (m_selRegistratore == r && m_selCamera == camera) {
        if (m_comandi)
            m_comandi->hide();
        m_selRegistratore = 0;
        m_selCamera = 0;
    }
    CalcolaMaschera(r);
    const bool preset = reg.connesso && c.chiudiPresetAbilitato && c.chiudiPreset > 0;
    if (reg.maschera == 0) {
        if (m_tape && m_tape->Registratore() == r) {
            m_tape->hide();
            m_tape->deleteLater();
        }
        // The preset is sent ahead of the stop. Stop also sets the released mode, which keeps a
        // later disconnection from starting the reconnect timer; the connection itself stays open.
        if (preset)
            Telemetria(r, camera, 1, c.chiudiPreset);
        Stop(r, kModoRilasciato);
    } else if (reg.modo == kModoLive) {
        if (preset)
            Telemetria(r, camera, 1, c.chiudiPreset);
        // Other cameras of the recorder are still in use: the request is repeated with the smaller
        // mask.
        RichiestaLive(r);
    } else if (reg.modo == kModoPlayback) {
        RichiestaPlayback(r);
    }
}

// The selected camera stays open, since the operator may be working with it.
void TelecameraVRX::HideTelecam(qint16 id, qint16 NumCam)
{
    try {
        const int r = IndiceDi(id);
        CameraVRX* c = CameraValida(r, NumCam);
        if (c && c->mostrata && !(r == m_selRegistratore && NumCam == m_selCamera))
            ChiudiFinestra(c->finestra);
    } catch (const std::exception& e) {
        Trappa("HideTelecam", e);
    }
}

// Sends the preset at once only if the camera is shown and its recorder connected. Otherwise the
// number waits, a later one replacing it, until the connect answer or TickFuoco sends it for an
// open window; closing the window discards it.
void TelecameraVRX::ActivatePreset(qint16 id, qint16 NumCam, qint16 NumPreset)
{
    try {
        const int r = IndiceDi(id);
        CameraVRX* c = CameraValida(r, NumCam);
        if (!c || NumPreset <= 0)
            return;
        if (m_registratori[r - 1].connesso && c->mostrata) {
            Telemetria(r, NumCam, 1, NumPreset);
            c->presetPendente = 0;
        } else {
            c->presetPendente = NumPreset;
        }
    } catch (const std::exception& e) {
        Trappa("ActivatePreset", e);
    }
}

void TelecameraVRX::ShowDebug()
{
    try {
        Debug()->show();
        PortaDavanti(Debug(), CausaFinestra::Operatore);
    } catch (const std::exception& e) {
        Trappa("ShowDebug", e);
    }
}

// Each text is a three-digit code followed by its value. 302 clears all rights and so must come
// first, and 307 must precede the codes that fill entries, because an index outside the table is
// ignored. For example, "30562" sets category 6 to level 2, "3074" makes entries 0 to 4, and
// "308002015" gives entry 2 the id 15.
void TelecameraVRX::DatiOperatore(const QString& s)
{
    try {
        const QString codice = s.left(3);
        const QString valore = s.mid(3);
        // The first three characters of the value are the entry's index; what follows them is the
        // content.
        const auto voce = [this](const QString& v) -> DirittiVRX::Voce* {
            const int i = v.left(3).toInt();
            return i >= 0 && i < static_cast<int>(m_diritti.voci.size()) ? &m_diritti.voci[i] : nullptr;
        };
        // One digit, 0 to 8; 9 gives -1 and the text is dropped.
        const auto categoria = [](const QString& v) {
            const int c = v.left(1).toInt();
            return c >= 0 && c <= 8 ? c : -1;
        };
        if (codice == QLatin1String("302")) {
            m_diritti = DirittiVRX{};
        } else if (codice == QLatin1String("301")) {
            m_diritti.operatore = valore;
        } else if (codice == QLatin1String("305")) {
            if (const int c = categoria(valore); c >= 0)
                m_diritti.livello[c] = valore.mid(1).toInt();
        } else if (codice == QLatin1String("306")) {
            if (const int c = categoria(valore); c >= 0)
                m_diritti.password[c] = valore.mid(1).toInt() != 0;
        } else if (codice == QLatin1String("307")) {
            // Entries 0 to n; a count beyond the console's own limits is
            // taken as a broken text and ignored.
            const int n = valore.toInt();
            if (n >= 0 && n < 10000)
                m_diritti.voci.assign(n + 1, DirittiVRX::Voce{});
        } else if (codice == QLatin1String("308")) {
            if (auto* v = voce(valore))
                v->id = valore.mid(3).toInt();
        } else if (codice == QLatin1String("309")) {
            if (auto* v = voce(valore))
                v->camera = valore.mid(3).toInt();
        } else if (codice == QLatin1String("316")) {
            if (auto* v = voce(valore))
                v->categoria6 = valore.mid(3).toInt() != 0;
        } else if (codice == QLatin1String("317")) {
            if (auto* v = voce(valore))
                v->categoria7 = valore.mid(3).toInt() != 0;
        } else if (codice == QLatin1String("318")) {
            if (auto* v = voce(valore))
                v->categoria8 = valore.mid(3).toInt() != 0;
        }
    } catch (const std::exception& e) {
        Trappa("DatiOperatore", e);
    }
}

// Level 0 refuses, level 1 grants for every camera, and level 2 grants only where an entry for
// this recorder and camera has the category's flag. Entries have flags just for categories 6, 7
// and 8, so level 2 in another category refuses, as does an unknown level.
bool TelecameraVRX::Diritto(qint16 id, int camera, int categoria) const
{
    if (categoria < 0 || categoria > 8)
        return false;
    switch (m_diritti.livello[categoria]) {
    case 0: return false;
    case 1: return true;
    case 2:
        for (const auto& v : m_diritti.voci) {
            // The search goes on past a matching entry without the flag: with duplicates, one that
            // grants is enough.
            if (v.id != id || v.camera != camera)
                continue;
            if ((categoria == 6 && v.categoria6) || (categoria == 7 && v.categoria7)
                || (categoria == 8 && v.categoria8))
                return true;
        }
        return false;
    default: return false;
    }
}

void TelecameraVRX::Chiudi()
{
    try {
        for (int w = 1; w <= 6; ++w)
            if (!m_finestre[w - 1].libera)
                ChiudiFinestra(w);
        for (int s = 1; s <= 6; ++s)
            if (!m_servizi[s - 1].libero)
                ChiudiServizio(s);
        // Last, because each window closed above started this timer, and a waiting request would
        // otherwise open a window again two seconds later.
        m_timerRichieste->stop();
    } catch (const std::exception& e) {
        Trappa("Chiudi", e);
    }
}

void TelecameraVRX::TickFuoco()
{
    try {
        m_timerFuoco->setInterval(30000);
        for (int w = 1; w <= 6; ++w) {
            const FinestraVRX& f = m_finestre[w - 1];
            if (f.libera)
                continue;
            CameraVRX& c = m_registratori[f.registratore - 1].camere[f.camera];
            // Covers a preset requested before its window opened on a recorder already connected:
            // no connect answer follows there to send it.
            if (c.presetPendente > 0 && m_registratori[f.registratore - 1].connesso) {
                Telemetria(f.registratore, f.camera, 1, c.presetPendente);
                c.presetPendente = 0;
            }
        }
        // Held back and raised after the other pictures, so that the selected one ends up above
        // them.
        ImgFrm* selezionata = nullptr;
        for (int w = 1; w <= 6; ++w) {
            const FinestraVRX& f = m_finestre[w - 1];
            if (f.libera || !m_form[w - 1])
                continue;
            if (f.registratore == m_selRegistratore && f.camera == m_selCamera)
                selezionata = m_form[w - 1].data();
            else
                RialzaFinestra(m_form[w - 1], CausaFinestra::Timer);
        }
        // The keeper keeps them beside the work, never over the window the
        // operator is answering or working in.
        if (selezionata)
            RialzaFinestra(selezionata, CausaFinestra::Timer);
        // The control windows stay above the pictures they drive.
        if (m_comandi && m_comandi->isVisible())
            RialzaFinestra(m_comandi, CausaFinestra::Timer);
        if (PlaybackAperto())
            RialzaFinestra(m_tape, CausaFinestra::Timer);
        // With no windows left there is nothing to raise; ApriFinestra starts the timer again.
        if (m_finestreInUso == 0)
            m_timerFuoco->stop();
    } catch (const std::exception& e) {
        Trappa("TimerFuoco", e);
    }
}

// Opens waiting cameras while there is room, in order of recorder and camera rather than priority.
// As room is checked before each call, ApriFinestra has no need to close another window, and it
// clears the request once the camera is shown.
void TelecameraVRX::TickRichieste()
{
    try {
        m_timerRichieste->stop();
        for (int r = 1; r <= static_cast<int>(m_registratori.size()); ++r) {
            RegistratoreVRX& reg = m_registratori[r - 1];
            for (int n = 1; n <= reg.numCamere; ++n) {
                if (m_finestreInUso >= 6 || reg.finestreAperte >= 6)
                    break;
                if (reg.camere[n].richiesta && !reg.camere[n].mostrata)
                    ApriFinestra(r, n, reg.camere[n].prioritaRichiesta);
            }
        }
    } catch (const std::exception& e) {
        Trappa("TimerRichieste", e);
    }
}

// Opens a service for each entry that is due. A camera that can't be served now, for instance
// because a window shows it, is tried again a full period later.
void TelecameraVRX::TickLista(std::vector<VoceTempoVRX>& lista)
{
    const QDateTime adesso = Adesso();
    // A copy: opening a service may change nothing in the list, but the
    // entries are visited in the order they had at the tick.
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (lista[i].prossima > adesso)
            continue;
        // Counted from this tick and not from the missed time, so delays don't pile up: due at
        // 10:00:00 and seen at 10:00:03, a 60 s entry is next due at 10:01:03. A period of 0 is
        // due at every tick.
        lista[i].prossima = adesso.addSecs(lista[i].periodo);
        const int r = lista[i].registratore;
        const int camera = lista[i].camera;
        ApriServizio(r, camera);
    }
}

void TelecameraVRX::TickSalva()
{
    try {
        TickLista(m_listaSalva);
    } catch (const std::exception& e) {
        Trappa("TimerSalva", e);
    }
}

void TelecameraVRX::TickPreset()
{
    try {
        TickLista(m_listaPreset);
    } catch (const std::exception& e) {
        Trappa("TimerPreset", e);
    }
}

// Puts a camera in use without a window, long enough for one picture: GestisciImmagine saves it if
// background saving is due, then closes the service. A camera already shown or served is skipped,
// and so is a recorder in playback, which would not send live pictures.
void TelecameraVRX::ApriServizio(int r, int camera)
{
    CameraVRX* c = CameraValida(r, camera);
    RegistratoreVRX& reg = m_registratori[r - 1];
    if (!c || c->mostrata || c->servita || (reg.connesso && reg.modo == kModoPlayback))
        return;
    // With all six slots taken, the one with the earliest last delivery gives way.
    if (m_serviziInUso >= 6) {
        int vecchio = 1;
        for (int s = 2; s <= 6; ++s)
            if (m_servizi[s - 1].ultimaConsegna < m_servizi[vecchio - 1].ultimaConsegna)
                vecchio = s;
        ChiudiServizio(vecchio);
    }
    int slot = 0;
    for (int s = 1; s <= 6 && !slot; ++s)
        if (m_servizi[s - 1].libero)
            slot = s;
    if (!slot)
        return;
    c->servita = true;
    c->slotServizio = slot;
    ServizioVRX& servizio = m_servizi[slot - 1];
    // Carried over because filling the slot would reset it, and the choice of the slot to give up
    // depends on it.
    const QDateTime ultima = servizio.ultimaConsegna;
    servizio = ServizioVRX{r, camera, false, ultima};
    ++m_serviziInUso;
    // Before connecting or requesting, as with windows, so that the recorder is asked for this
    // camera too.
    CalcolaMaschera(r);
    if (!reg.connesso) {
        reg.modo = kModoLive;
        Connetti(r);
    } else if (reg.modo == kModoPlayback) {
        ChiudiServizio(slot);
    } else {
        reg.modo = kModoLive;
        RichiestaLive(r);
    }
}

// Ends a service and, if automatic recall is on and a preset number is set, sends the camera back
// to that preset. The preset goes out before the stop or the renewed request.
void TelecameraVRX::ChiudiServizio(int slot)
{
    ServizioVRX& s = m_servizi[slot - 1];
    if (s.libero)
        return;
    const int r = s.registratore;
    const int camera = s.camera;
    // Only the flag changes, so the time of the last delivery survives for the next use of the
    // slot.
    s.libero = true;
    --m_serviziInUso;
    RegistratoreVRX& reg = m_registratori[r - 1];
    CameraVRX& c = reg.camere[camera];
    c.servita = false;
    c.slotServizio = 0;
    CalcolaMaschera(r);
    if (reg.connesso && c.autoPresetAbilitato && c.chiudiPreset > 0)
        Telemetria(r, camera, 1, c.chiudiPreset);
    // The recorder is released when no window or service uses it; otherwise the others go on with
    // the reduced mask, and playback restarts at its initial speed.
    if (reg.maschera == 0)
        Stop(r, kModoRilasciato);
    else if (reg.modo == kModoPlayback)
        RichiestaPlayback(r);
    else
        RichiestaLive(r);
}

// A relative name is taken from the folder given to Init, an absolute one is used as it is.
QString TelecameraVRX::PercorsoFile(const QString& file) const
{
    return QDir::isAbsolutePath(file) ? file : QDir(m_cartella).filePath(file);
}

// Stretches the picture to exactly the given size, without keeping its proportions, and overwrites
// the file. The picture must not be null, which both callers check first.
void TelecameraVRX::SalvaJpeg(const QImage& immagine, QSize dimensione, const QString& file)
{
    const QImage scalata = immagine.scaled(dimensione, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB888);
    const QString percorso = PercorsoFile(file);
    // A quality from 1 to 100 is used as given; any other value becomes -1, Qt's default. A failed
    // save is thrown, for the caller's handler to log.
    if (!scalata.save(percorso, "JPEG", m_pg > 0 && m_pg <= 100 ? m_pg : -1))
        throw Errore(NumErrore::ErrorePercorso, QStringLiteral("cannot save %1").arg(percorso));
}

} // namespace velkor::vrx
