// The video recorder component "VRX.Telecamera": the console's recorders and
// their cameras, the six live windows with their priorities and the
// selected one, the waiting requests, picture saving and return to preset
// in the background, the operator's video rights, and the exchange with each
// recorder on port 8234 (TCP and UDP, one receive buffer).
//
// The timers (focus, request, save, preset and one reconnect timer per
// recorder) call the Tick functions below, which tests call directly. Errors
// inside the procedures are trapped: logged as "VRX-" and the procedure
// name, in the error log and in the diagnostic window, and the component
// goes on.
#pragma once

#include "common/componenti/vrx.h"
#include "video/vrx/joystick_vrx.h"
#include "video/vrx/libreria_vrx.h"
#include "video/vrx/protocollo_vrx.h"

#include <QDateTime>
#include <QHostAddress>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;
class QTimer;
class QUdpSocket;

namespace velkor::vrx {

class ComandiVRX;
class FrmDebugVRX;
class FrmPreset;
class FrmSaveImg;
class ImgFrm;
class TapeVRX;

struct CameraVRX {
    QString nome;
    bool presente = false;
    bool richiesta = false;
    qint16 prioritaRichiesta = 0;
    bool mostrata = false;
    int finestra = 0;
    bool servita = false;
    int slotServizio = 0;
    int contatoreImmagini = 0;
    bool salvaPeriodico = false;
    QString file = QStringLiteral("file.jpg");
    int secondi = 0;
    bool salvaSfondo = false;
    bool chiudiPresetAbilitato = true;
    int chiudiPreset = 1;
    bool autoPresetAbilitato = false;
    int autoPresetMinuti = 0;
    int presetPendente = 0;
};

// Modes of a recorder.
inline constexpr int kModoLive = 0;
inline constexpr int kModoPlayback = 1;
inline constexpr int kModoRilasciato = -1;

struct RegistratoreVRX {
    qint16 id = 0;
    qint16 tipo = 0;
    QString descrizione;
    QString indirizzo;
    QString userId;
    QString password;
    bool connesso = false;
    qint32 resolution = 0;
    qint16 twip = 0;
    int modo = kModoLive;
    quint32 maschera = 0;
    int velocita = 5;
    int numCamere = 9;
    int finestreAperte = 0;
    // Cameras 1 .. numCamere (entry 0 unused).
    std::vector<CameraVRX> camere;
    // The exchange.
    quint32 connessione = kConnessioneIniziale;
    Intestazione ultimaIntestazione;
    QByteArray rispostaConnessione;
    // What the recorder sends over TCP, a stream cut anywhere by the reads;
    // and its datagrams, where a message longer than one goes on in the
    // next: two buffers, so that a datagram that comes while a TCP message
    // waits for its rest is never taken for that rest, nor a TCP read for a
    // datagram message's rest.
    Framing framing;
    Framing framingUdp;
    // A reject 2 or 3 is answered once per TCP connection: a recorder that
    // rejects again is not fed a new connect for each reject.
    bool rifiutoRisposto = false;
    // The recorder refused the connect for a reason other than busy: no new
    // attempt until the next window or service for it.
    bool rifiutato = false;
    QString utenteRicordato;
    QString passwordRicordata;
    QTcpSocket* tcp = nullptr;
    QUdpSocket* udp = nullptr;
    QTimer* riconnessione = nullptr;
    // Runs from each connect until the recorder's reply or reject: a
    // recorder that answers nothing is logged and connected again.
    QTimer* attesaRisposta = nullptr;
    // A zero timer: the next pass over what the recorder sent, after the
    // console's other events.
    QTimer* lettura = nullptr;
    // Since when the recorder's messages have waited after every pass (not
    // valid when the last pass took all there was).
    QDateTime inizioArretrato;
    // The messages received from the recorder and handled or dropped.
    quint64 messaggiGestiti = 0;
};

struct FinestraVRX {
    int registratore = 0;
    int camera = 0;
    bool libera = true;
    qint16 priorita = 0;
    bool aggiorna = false;
};

struct ServizioVRX {
    int registratore = 0;
    int camera = 0;
    bool libero = true;
    QDateTime ultimaConsegna;
};

struct VoceTempoVRX {
    int registratore = 0;
    int camera = 0;
    QDateTime prossima;
    int periodo = 0;
};

struct DirittiVRX {
    std::array<int, 9> livello{};
    std::array<bool, 9> password{};
    struct Voce {
        int id = 0;
        int camera = 0;
        bool categoria6 = false;
        bool categoria7 = false;
        bool categoria8 = false;
    };
    std::vector<Voce> voci;
    QString operatore;
    DirittiVRX() { livello.fill(1); }
};

class TelecameraVRX : public QObject, public IVRXTelecamera {
    Q_OBJECT
public:
    explicit TelecameraVRX(std::unique_ptr<ILibreriaVRX> libreria = std::make_unique<LibreriaVRXSostituto>());
    ~TelecameraVRX() override;

    void Init(const QString& cartella, qint16 pg, qint16 nf) override;
    void SetSalvaFile(qint16 id, qint16 ixc, bool SalvaFile, const QString& Nomefile, qint16 Secondi) override;
    void SetChiudiPreset(qint16 id, qint16 ixc, bool AbilitaChiudiPreset, qint16 ChiudiPreset) override;
    void ShowTelecam(qint16 id, qint16 NumCam, qint16 Priorita) override;
    void ActivatePreset(qint16 id, qint16 NumCam, qint16 NumPreset) override;
    void ShowDebug() override;
    void HideTelecam(qint16 id, qint16 NumCam) override;
    void AddVRX(qint16 id, qint16 Tipo, const QString& Descrizione, const QString& Indirizzo, const QString& UserId,
                const QString& Password, qint16 Resolution, qint16 Twip) override;
    void DatiOperatore(const QString& s) override;
    void Chiudi() override;

    // The timers' ticks.
    void TickFuoco();
    void TickRichieste();
    void TickSalva();
    void TickPreset();
    void TickRiconnessione(int registratore);
    void TickAttesaRisposta(int registratore);
    // One pass over what a recorder sent: at most kMaxMessaggiPassata
    // messages and kMaxByteLettura bytes read from its sockets; another pass
    // follows while anything is left. Cuts the connection of a recorder
    // that keeps sending more than the passes take.
    void TickLettura(int registratore);

    // The operator's right of category c on a camera.
    bool Diritto(qint16 id, int camera, int categoria) const;

    // Reading back (windows, tests).
    const std::vector<RegistratoreVRX>& Registratori() const { return m_registratori; }
    const RegistratoreVRX& Registratore(int indice) const { return m_registratori[indice - 1]; }
    const FinestraVRX& Finestra(int n) const { return m_finestre[n - 1]; }
    ImgFrm* FormFinestra(int n) const;
    const ServizioVRX& Servizio(int n) const { return m_servizi[n - 1]; }
    int FinestreInUso() const { return m_finestreInUso; }
    int ServiziInUso() const { return m_serviziInUso; }
    QPair<int, int> Selezione() const { return {m_selRegistratore, m_selCamera}; }
    const DirittiVRX& Diritti() const { return m_diritti; }
    FrmDebugVRX* Debug();
    QTimer* TimerFuoco() const { return m_timerFuoco; }
    QTimer* TimerRichieste() const { return m_timerRichieste; }
    QTimer* TimerSalva() const { return m_timerSalva; }
    QTimer* TimerPreset() const { return m_timerPreset; }
    const std::vector<VoceTempoVRX>& ListaSalva() const { return m_listaSalva; }
    const std::vector<VoceTempoVRX>& ListaPreset() const { return m_listaPreset; }
    // The cap of the bytes not yet taken by a recorder (tests lower it).
    void ImpostaMaxDaInviare(qint64 byte) { m_maxDaInviare = byte; }
    // The clock of the save and preset lists (tests move it).
    void ImpostaOrologio(std::function<QDateTime()> orologio) { m_orologio = std::move(orologio); }

    // Selects the window showing (recorder index, camera): red, the others grey.
    void Seleziona(int registratore, int camera);

    // The telemetry window: opens it for the selected camera.
    void ApriComandi();
    ComandiVRX* Comandi() const;
    // Its actions: camera n of the selected recorder in the selected window
    // (or that camera's window selected when shown already), the recorder's
    // resolution, a telemetry pair for the selected camera (sent only with
    // right 7, live mode, connected and the camera present), the switch to
    // playback.
    void CambiaCamera(int camera);
    // Another mouse button than the left one on camera button n: camera n
    // of the recorder (the selected one's, or the playback window's) in a
    // window of priority 3, whose window is then the selected one.
    void MostraCameraPriorita3(int registratore, int camera);
    void ImpostaRisoluzione(int risoluzione);
    void TelemetriaSelezionata(int comando, qint32 parametro);
    void PassaAPlayback();
    // The preset prompt (Muovi(4)) and the save dialog (another mouse
    // button than the left one on a picture), for the selected camera.
    void ApriPreset();
    void ApriSalvaImmagine();
    FrmPreset* Preset() const;
    FrmSaveImg* SalvaImmagine() const;
    bool PlaybackAperto() const;
    // The joystick: a position or a button, for the selected camera.
    void PosizioneJoystick(int x, int y, int minimo, int massimo);
    void PulsanteJoystick(int numero, bool premuto);
    TapeVRX* Tape() const;
    // The playback window closed: stop with mode 0; back to live (the
    // camera selected and the telemetry window open) when asked.
    void ChiudiPlayback(bool tornaLive);

    // The exchange (the control windows use them too).
    void Connetti(int registratore);
    void RichiestaLive(int registratore);
    void RichiestaPlayback(int registratore);
    void Stop(int registratore, int modo);
    void Telemetria(int registratore, int camera, int comando, qint32 parametro);
    void ModoPlay(int registratore, int modo, int velocita);
    void VaiA(int registratore, const QString& ora, const QString& data);
    // Appends bytes to a recorder's receive buffer and makes a pass over it.
    void Ricevuti(int registratore, const QByteArray& dati);

private:
    int IndiceDi(qint16 id) const;
    CameraVRX* CameraValida(int registratore, int camera);
    void Trappa(const char* procedura, const std::exception& e);
    void Voce(const QString& testo);
    void ApriFinestra(int registratore, int camera, qint16 priorita);
    void MostraFinestra(int slot);
    void ChiudiFinestra(int slot);
    void RilasciaCamera(int slot);
    void CalcolaMaschera(int registratore);
    QString Didascalia(int registratore, int camera) const;
    void ApriServizio(int registratore, int camera);
    void ChiudiServizio(int slot);
    void TickLista(std::vector<VoceTempoVRX>& lista);
    void AggiornaLista(std::vector<VoceTempoVRX>& lista, QTimer* timer, int intervallo, int registratore,
                       int camera, bool abilita, int periodo);
    void SalvaJpeg(const QImage& immagine, QSize dimensione, const QString& file);
    QString PercorsoFile(const QString& file) const;
    QDateTime Adesso() const { return m_orologio ? m_orologio() : QDateTime::currentDateTime(); }

    // The exchange.
    void CreaSocket(int registratore);
    void Invia(int registratore, const QByteArray& messaggio, bool tcp);
    void InviaConnessione(int registratore, const QByteArray& utente, const QByteArray& credenziale);
    void GestisciMessaggio(int registratore, const QByteArray& messaggio);
    void GestisciRifiuto(int registratore, const QByteArray& messaggio);
    void GestisciRisposta(int registratore, const QByteArray& messaggio);
    void GestisciImmagine(int registratore, const QByteArray& messaggio);
    void GestisciDisconnessione(int registratore);
    void ConnessionePersa(int registratore);
    // Logs `testo`, cuts the recorder's connection and connects again at the
    // reconnect pace while the recorder is in use.
    void TagliaConnessione(int registratore, const QString& testo);
    // The open telemetry and playback windows follow a new selection.
    void AggiornaComandi();
    // The next bytes the recorder sent: a datagram of the recorder (`udp`
    // set), else at most `massimo` bytes of TCP. Datagrams of other senders
    // are dropped. Every byte taken is counted in `letti`.
    QByteArray LeggiSocket(int registratore, qint64 massimo, qint64& letti, bool& udp);
    // After a pass that left messages waiting (`limite`): a recorder that
    // has kept them waiting for kMsInondazione is cut.
    void ControllaInondazione(int registratore, bool limite);
    QByteArray Richiesta9(int registratore, quint32 w0, quint32 w2, quint32 w3, quint32 a, quint32 b, bool coda) const;

    std::unique_ptr<ILibreriaVRX> m_libreria;
    QString m_cartella;
    qint16 m_pg = 0;
    qint16 m_nf = 0;
    std::vector<RegistratoreVRX> m_registratori;
    std::array<FinestraVRX, 6> m_finestre{};
    std::array<QPointer<ImgFrm>, 6> m_form{};
    std::array<ServizioVRX, 6> m_servizi{};
    int m_finestreInUso = 0;
    int m_serviziInUso = 0;
    int m_selRegistratore = 0;
    int m_selCamera = 0;
    // The camera a held telemetry command (move, zoom, focus, iris, wiper)
    // went to, until its stop; 0 for none.
    QPair<int, int> m_inMoto;
    std::vector<VoceTempoVRX> m_listaSalva;
    std::vector<VoceTempoVRX> m_listaPreset;
    DirittiVRX m_diritti;
    QPointer<FrmDebugVRX> m_debug;
    QPointer<ComandiVRX> m_comandi;
    QPointer<TapeVRX> m_tape;
    LettoreJoystick* m_joystick = nullptr;
    DirezioneJoystick m_direzione;
    QPointer<FrmPreset> m_preset;
    QPointer<FrmSaveImg> m_salvaImmagine;
    int m_playbackCamera = 0;
    QTimer* m_timerFuoco;
    QTimer* m_timerRichieste;
    QTimer* m_timerSalva;
    QTimer* m_timerPreset;
    std::function<QDateTime()> m_orologio;
    qint64 m_maxDaInviare = kMaxDaInviare;
};

} // namespace velkor::vrx
