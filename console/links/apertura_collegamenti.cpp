#include "console/links/apertura_collegamenti.h"

#include "common/collegamento_rete.h"
#include "common/componenti/serie_errori.h"
#include "common/errore_pendente.h"
#include "common/messaggi_rete.h"
#include "common/registro_errori.h"
#include "console/devices/avvio_video.h"
#include "console/devices/video_tape.h"
#include "console/devices/relay.h"
#include "console/links/chiavi.h"
#include "console/base/collegamenti.h"
#include "console/links/driver_componenti.h"
#include "console/base/finestra_principale.h"
#include "console/base/parametri.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/tick_collegamenti.h"
#include "console/installation/liste_periferiche.h"
#include "console/network/porte_rete.h"
#include "console/base/stato_console.h"

#include <algorithm>
#include <map>

namespace velkor {


namespace {

// Error of a call on an object that was never created (a component whose
// class is missing).
constexpr int kOggettoNonImpostato = 91;
// Second small number of the log entry of a serial port that cannot be opened.
constexpr qint16 kLogPortaSeriale = 28;
// Firmware codes of slot cards 1..7 go to the drivers.
constexpr int kSlotCodEprom = 7;
constexpr int kReleOrbex = 256;
constexpr qint16 kCapacitaCodaPollMinima = 1;

std::map<qint16, int> g_immagini;
std::function<void(int, int)> g_mostraImmagine;
// Failed opens of each link's port since it was last open.
std::map<qint16, SerieErrori> g_apertureFallite;

// A failed open of the link's port: the first of a series is logged, the
// later ones (a port tried again every few minutes, for hours) only counted.
void AperturaFallita(qint16 link, int porta, int errore)
{
    g_apertureFallite[link].Fallito(0, kLogPortaSeriale, errore, QStringLiteral(" COM %1").arg(porta), 0);
}

// The link's port is open: a series of failed opens ends with its count.
// A port back in service is no error: its line has no number and reads as words, not "(n times)".
void AperturaRiuscita(qint16 link, int porta)
{
    const auto it = g_apertureFallite.find(link);
    if (it == g_apertureFallite.end())
        return;
    if (const int volte = it->second.Termina(); volte > 1)
        LogErrore(0, kLogPortaSeriale, 0, QStringLiteral(" COM %1 opened after %2 failed attempts").arg(porta).arg(volte));
    g_apertureFallite.erase(it);
}

QString Tipo(const Collegamento& c)
{
    return c.tipo.trimmed().toUpper();
}

bool TipoPannelliRete(const QString& tipo)
{
    return tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TOB || tipo == TipoLink::TBK
        || tipo == TipoLink::TBS;
}

template <typename T>
T& Oggetto(T* p)
{
    if (!p)
        throw Errore(kOggettoNonImpostato, QStringLiteral("Object variable or With block variable not set"));
    return *p;
}

template <typename T>
T& Oggetto(const std::shared_ptr<T>& p)
{
    return Oggetto(p.get());
}

bool Esiste(const QString& tipo)
{
    return EsisteLinkDiTipo({tipo});
}

void InitRete(CollegamentoRete& rete, const PianoPorte& p)
{
    rete.Init(p.tipo, p.portaRemota, p.portaLocale, p.indirizzoIP, p.link, p.ServIdPeer, p.terminalePeer, p.timeout,
              p.livello, p.conferma, p.MK);
}

PianoPorte Piano(const QString& tipo, int remota, int locale, const QString& ip, qint16 link, qint16 servId,
                 qint16 terminale, qint16 timeout, qint16 livello, qint16 conferma, const QString& MK)
{
    return PianoPorte{tipo, remota, locale, ip, link, servId, terminale, timeout, livello, conferma, MK};
}

// Opens a driver link: the link's own object of the component, its port
// added, the component opened with parameter 7 (which the component may
// rewrite for the links that follow).
template <typename I>
void ApriDriver(qint16 i, Collegamento& c, std::shared_ptr<Componente>& oggetto, const QString& classe,
                int immagine, ErrorePendente& passo)
{
    I* driver = nullptr;
    passo([&] {
        std::unique_ptr<I> nuovo = RegistroComponenti::CreaCome<I>(classe);
        driver = nuovo.get();
        oggetto = std::shared_ptr<Componente>(std::move(nuovo));
    });
    // Without its object (the component is missing) the link stays closed,
    // and the error logged is the failed creation.
    bool aperto = false;
    if (driver) {
        passo([&] {
            driver->Add(c.Porta, i);
            qint16 tick = static_cast<qint16>(gParametri[7]);
            aperto = driver->Apri(tick);
            gParametri[7] = tick;
        });
    }
    c.Aperto = aperto;
    MostraImmagineLink(i, aperto ? immagine : ImmagineLink::Base);
}

DispositivoSeriale& NuovoDispositivo(StatoCollegamento& stato, qint16 indirizzo, qint16 settore)
{
    stato.NumDispositivi = static_cast<qint16>(stato.NumDispositivi + 1);
    stato.Dispositivi.Ridimensiona(stato.NumDispositivi);
    DispositivoSeriale& d = stato.Dispositivi[stato.NumDispositivi];
    d = DispositivoSeriale{};
    d.Indirizzo = indirizzo;
    d.Settore = settore;
    return d;
}

// The lowest sector of the slot that has a key; -1 when none.
int PrimoSettore(const Schedino& s)
{
    for (int n = 0; n <= kSettoreMassimo; ++n) {
        if (s.KeySettore[n] > 0)
            return n;
    }
    return -1;
}

// A polled device of a LIR, PAD or SCH slot, with its own ring of frames. A
// device that had the same address before the rebuild keeps the frames that
// were waiting for it (LIR and SCH: commands not sent yet).
void AggiungiDispositivoPolling(StatoCollegamento& stato, const Schedino& s, int settore, bool conCoda,
                         const std::map<qint16, BufferCircolare>& codePrecedenti)
{
    DispositivoSeriale& d = NuovoDispositivo(stato, s.IdScheda, static_cast<qint16>(settore));
    d.TestoPoll = GetCodiceAccesso(s.KeySettore[settore]);
    d.Tentativi = 0;
    if (!conCoda)
        return;
    InitBuffer(d.CodaDispositivo, kCapacitaCodaDispositivo);
    const auto it = codePrecedenti.find(s.IdScheda);
    if (it == codePrecedenti.end())
        return;
    BufferCircolare vecchia = it->second;
    while (vecchia.Conta > 0)
        AccodaBuffer(d.CodaDispositivo, PrelevaBuffer(vecchia));
}

// Panel slot of a TTV, TOB, TBK or TBS link with a panel: its connection
// learns the panel and the slot counts as a device.
void SlotPannelloRete(qint16 link, Schedino& s, qint16 key, StatoCollegamento& stato, bool tavelo, int immagine,
                      ErrorePendente& passo)
{
    passo([&] { Oggetto(s.OggettoRete).SetCodPeriferica(s.CodPeriferica, s.IdScheda); });
    s.Abilitato = true;
    s.Connesso = true;
    NuovoDispositivo(stato, s.IdScheda, gKeys.Valido(key) ? gKeys[key].Settore : qint16(0));
    MostraImmagineLink(link, immagine);
    if (tavelo && gKeys.Valido(key) && gKeys[key].Periferica >= 1) {
        passo([&] {
            const TPeriferica& rec = PerifericaKey(key);
            for (int n = 1; n <= kSlotCodEprom; ++n)
                Oggetto(s.OggettoRete).SetSlot(static_cast<qint16>(n), rec.Slot[n].CodEprom);
        });
    }
}

void ListaDiretto(qint16 link, Collegamento& c, StatoCollegamento& stato, ErrorePendente& passo)
{
    if (c.NumSchedini() < 1)
        return;
    const Schedino& s = c.Schedini[1];
    if (s.CodPeriferica == 0) {
        passo([] {
            if (IDirettoComunica* d = DriverDiretto())
                d->Chiudi();
        });
        c.Aperto = false;
        MostraImmagineLink(link, ImmagineLink::Base);
        return;
    }
    stato.Dispositivi.Ridimensiona(1);
    stato.Dispositivi[1] = DispositivoSeriale{};
    stato.Dispositivi[1].Indirizzo = s.IdScheda;
    stato.NumDispositivi = 1;
    IDirettoComunica* driver = nullptr;
    passo([&] { driver = &CreaDriverDiretto(); });
    passo([&] {
        const qint16 k = FindKeyServCod(gPostazione.ServId, s.CodPeriferica, kTuttiSettori);
        if (k != -1) {
            Oggetto(driver).Init(c.Porta, gPostazione.ServId, s.CodPeriferica, gUsaVaeViene, PerifericaKey(k).Tipo,
                                 static_cast<qint16>(gParametri[10]));
        }
    });
    bool aperto = false;
    passo([&] {
        qint16 tick = static_cast<qint16>(gParametri[7]);
        aperto = Oggetto(driver).Apri(tick);
        gParametri[7] = tick;
    });
    c.Aperto = aperto;
    MostraImmagineLink(link, aperto ? ImmagineLink::DIR : ImmagineLink::Base);
}

void ListaSlot(qint16 link, Collegamento& c, Schedino& s, StatoCollegamento& stato,
               const std::map<qint16, BufferCircolare>& codePrecedenti, ErrorePendente& passo)
{
    const QString tipo = Tipo(c);
    if (tipo == TipoLink::LIR || tipo == TipoLink::PAD || tipo == TipoLink::SCH || tipo == TipoLink::TCP) {
        const int settore = PrimoSettore(s);
        if (settore < 0) {
            if (tipo == TipoLink::TCP)
                passo([&] { Oggetto(s.OggettoRete).Disabilita(); });
            return;
        }
        passo([&] { AggiungiDispositivoPolling(stato, s, settore, tipo != TipoLink::TCP, codePrecedenti); });
        if (tipo == TipoLink::TCP) {
            passo([&] { Oggetto(s.OggettoRete).SetCodPeriferica(s.CodPeriferica, s.IdScheda); });
            s.Abilitato = true;
            s.Connesso = true;
            MostraImmagineLink(link, ImmagineLink::TCP);
        }
    } else if (tipo == TipoLink::TTV || tipo == TipoLink::TBK || tipo == TipoLink::TBS) {
        if (s.KeySettore[0] > 0)
            SlotPannelloRete(link, s, s.KeySettore[0], stato, tipo == TipoLink::TTV,
                             tipo == TipoLink::TTV ? ImmagineLink::TTV : ImmagineLink::TBK, passo);
    } else if (tipo == TipoLink::TOB) {
        const int settore = PrimoSettore(s);
        if (settore >= 0)
            SlotPannelloRete(link, s, s.KeySettore[settore], stato, false, ImmagineLink::TOB, passo);
    } else if (tipo == TipoLink::TVL) {
        ITaveloComunica* driver = DriverTaveloLink(c);
        const qint16 k = s.KeySettore[0];
        if (k <= 0) {
            passo([&] { Oggetto(driver).SetCodPeriferica(s.IndPAD, 0); });
            return;
        }
        passo([&] { Oggetto(driver).SetCodPeriferica(s.IndPAD, s.CodPeriferica); });
        if (gKeys.Valido(k) && gKeys[k].Periferica >= 1) {
            NuovoDispositivo(stato, s.IdScheda, 0);
            passo([&] {
                const TPeriferica& rec = PerifericaKey(k);
                for (int n = 1; n <= kSlotCodEprom; ++n)
                    Oggetto(driver).SetSlotCodEprom(s.IndPAD, static_cast<qint16>(n), rec.Slot[n].CodEprom);
            });
        }
    } else if (tipo == TipoLink::BRK) {
        IBriskoComunica* driver = DriverBriskoLink(c);
        const qint16 k = s.KeySettore[0];
        if (k <= 0) {
            passo([&] { Oggetto(driver).SetCodPeriferica(0); });
            return;
        }
        passo([&] { Oggetto(driver).SetCodPeriferica(s.CodPeriferica); });
        if (gKeys.Valido(k) && gKeys[k].Periferica >= 1)
            NuovoDispositivo(stato, s.IdScheda, 0);
    } else if (tipo == TipoLink::OBX) {
        IHalvikOrbex* driver = DriverOrbexLink(c);
        if (s.CodPeriferica == 0) {
            passo([&] { Oggetto(driver).SetCodPeriferica(kIndirizzoBusOrbex, 0); });
            return;
        }
        const qint16 k = FindKeyServCod(gPostazione.ServId, s.CodPeriferica, kTuttiSettori);
        if (k == -1)
            return;
        passo([&] {
            Oggetto(driver).SetCodPeriferica(kIndirizzoBusOrbex, s.CodPeriferica);
            const TPeriferica& rec = PerifericaKey(k);
            for (int r = 1; r <= kReleOrbex; ++r) {
                driver->SetPolarita(kIndirizzoBusOrbex, static_cast<qint16>(r), rec.Rele[r].Polarita);
                driver->SetAbilitato(kIndirizzoBusOrbex, static_cast<qint16>(r), rec.Rele[r].abilitato != 0);
            }
        });
        NuovoDispositivo(stato, s.IdScheda, gKeys.Valido(k) ? gKeys[k].Settore : qint16(0));
    } else if (tipo == TipoLink::TER) {
        // Every enabled terminal slot counts as a device, panel list or not:
        // the link ticks, and hears its terminals, while one is enabled.
        if (s.Abilitato)
            NuovoDispositivo(stato, s.IdScheda, 0);
    }
    // Any other type: no device.
}

} // namespace

// ---- link pictures ----------------------------------------------------------------------

int ImmagineDelTipo(const QString& tipo)
{
    static const std::pair<QString, int> immagini[] = {
        {TipoLink::LIR, ImmagineLink::LIR}, {TipoLink::PAD, ImmagineLink::PAD}, {TipoLink::DIR, ImmagineLink::DIR},
        {TipoLink::TVL, ImmagineLink::TVL}, {TipoLink::BRK, ImmagineLink::BRK}, {TipoLink::OBX, ImmagineLink::OBX},
        {TipoLink::TCP, ImmagineLink::TCP}, {TipoLink::TTV, ImmagineLink::TTV}, {TipoLink::TBK, ImmagineLink::TBK},
        {TipoLink::TOB, ImmagineLink::TOB}, {TipoLink::TER, ImmagineLink::TER}, {TipoLink::MON, ImmagineLink::MON},
        {TipoLink::REL, ImmagineLink::REL}, {TipoLink::TLC, ImmagineLink::TLC}, {TipoLink::CMD, ImmagineLink::CMD},
    };
    const QString t = tipo.trimmed().toUpper();
    for (const auto& [voce, numero] : immagini)
        if (voce == t)
            return numero;
    return ImmagineLink::BaseAperto;
}

void MostraImmagineLink(qint16 i, int immagine)
{
    g_immagini[i] = immagine;
    if (g_mostraImmagine)
        g_mostraImmagine(i, immagine);
}

int ImmagineCorrenteLink(qint16 i)
{
    const auto it = g_immagini.find(i);
    return it == g_immagini.end() ? ImmagineLink::Base : it->second;
}

void SetMostraImmagineLink(std::function<void(int link, int immagine)> mostra)
{
    g_mostraImmagine = std::move(mostra);
}

// ---- port plan ------------------------------------------------------------------------------

PianoPorte PianoPorteSlot(const Collegamento& c, qint16 slot, qint16 link, const Postazione& w)
{
    const Schedino& s = c.Schedini[slot];
    const PorteConnessione porte = PorteRete(c, slot, w);
    if (Tipo(c) == TipoLink::TER) {
        const bool remoto = s.Remoto == -1;
        return Piano(TipoLink::TER, porte.remota, porte.locale, s.IndirizzoIP, link, s.ServId, s.NumTerminale, s.timeout,
                     remoto ? s.livello : w.livello, remoto ? s.conferma : w.conferma, remoto ? s.MK : w.MK);
    }
    // Panels over TCP/IP: each link passes its own type text.
    return Piano(c.tipo, porte.remota, porte.locale, s.IndirizzoIP, link, 0, 0, s.timeout, w.livello, w.conferma, w.MK);
}

PianoPorte PianoPorteMON(const Collegamento& c, qint16 link, const Postazione& w)
{
    const PorteConnessione porte = PorteRete(c, 0, w);
    const bool remoto = c.Remoto == -1;
    return Piano(TipoLink::MON, porte.remota, porte.locale, c.IndirizzoIP, link, c.ServIdPeer, c.TerminalePeer, c.TimeOut,
                 remoto ? c.livello : w.livello, remoto ? c.conferma : w.conferma, remoto ? c.MK : w.MK);
}

// ---- opening and listing ----------------------------------------------------------------------

void AbilitaFunzioniLink()
{
    if (Esiste(TipoLink::DIR))
        gHaLinkDiretto = -1;
    if (Esiste(TipoLink::TVL))
        gHaLinkTavelo = -1;
    if (Esiste(TipoLink::OBX))
        gHaLinkOrbex = -1;
    if (Esiste(TipoLink::BRK))
        gHaLinkBrisko = -1;
    if (Esiste(TipoLink::TCP))
        gHaLinkRete = -1;
    if (Esiste(TipoLink::TTV)) {
        gHaLinkTTV = -1;
        gHaLinkRete = -1;
    }
    if (Esiste(TipoLink::TOB)) {
        gHaLinkTOB = -1;
        gHaLinkRete = -1;
    }
    if (Esiste(TipoLink::TBK)) {
        gHaLinkTBK = -1;
        gHaLinkRete = -1;
    }
    if (Esiste(TipoLink::TBS))
        gHaLinkRete = -1;
    if (Esiste(TipoLink::TER) && !gConsoleRistretta) {
        gHaLinkRete = -1;
        MostraMenuTerminali();
    }
    if (Esiste(TipoLink::MON))
        gHaLinkRete = -1;
    if (Esiste(TipoLink::REL))
        CaricaRelay();
    if (Esiste(TipoLink::CMD))
        CaricaVideoTape();
    if (Esiste(TipoLink::TLC)) {
        gVideoAttivo = -1;
        CaricaVideoCamere();
    }
}

void OpenMultiCom()
{
    ErrorePendente passo;
    FrmComm& frm = FrmComm::Istanza();
    gHaTerminali = 0;
    for (int n = 1; n <= gNumCollegamenti(); ++n) {
        const qint16 i = static_cast<qint16>(n);
        Collegamento& c = gCollegamenti[n];
        const QString tipo = Tipo(c);
        if (TipoPannelliRete(tipo) || tipo == TipoLink::TER) {
            if (tipo == TipoLink::TER)
                gHaTerminali = -1;
            frm.CaricaTick(i);
            for (int j = 1; j <= c.NumSchedini(); ++j) {
                passo([&] {
                    Schedino& s = c.Schedini[j];
                    s.OggettoRete = std::make_shared<CollegamentoRete>();
                    InitRete(*s.OggettoRete, PianoPorteSlot(c, static_cast<qint16>(j), i, gPostazione));
                });
            }
        } else if (tipo == TipoLink::MON) {
            frm.CaricaTick(i);
            passo([&] {
                c.OggettoRete = std::make_shared<CollegamentoRete>();
                InitRete(*c.OggettoRete, PianoPorteMON(c, i, gPostazione));
            });
        } else if (tipo == TipoLink::TVL) {
            frm.CaricaTick(i);
            ApriDriver<ITaveloComunica>(i, c, c.DriverTavelo, kClasseTavelo, ImmagineLink::TVL, passo);
        } else if (tipo == TipoLink::BRK) {
            frm.CaricaTick(i);
            ApriDriver<IBriskoComunica>(i, c, c.DriverBrisko, kClasseBrisko, ImmagineLink::BRK, passo);
        } else if (tipo == TipoLink::OBX) {
            frm.CaricaTick(i);
            ApriDriver<IHalvikOrbex>(i, c, c.DriverOrbex, kClasseOrbex, ImmagineLink::OBX, passo);
        } else if (tipo == TipoLink::DIR) {
            frm.CaricaTick(i);
        } else if (tipo == TipoLink::REL || tipo == TipoLink::TLC || tipo == TipoLink::CMD) {
            continue;
        } else {
            frm.CaricaComunicazione(i);
            frm.CaricaTick(i);
            if (ApriPortaSeriale(i))
                SetLinkAttivo(i);
            else
                ResetBusyLink(i);
        }
    }
    passo.LogSeFallito(QStringLiteral("Error OpenMultiCom"));
}

bool ApriPortaSeriale(qint16 link)
{
    const Collegamento& c = gCollegamenti[link];
    try {
        ResetBusyLink(link);
        PortaSeriale& porta = FrmComm::Istanza().CaricaComunicazione(link);
        if (porta.PortOpen())
            porta.Chiudi();
        porta.SetCommPort(c.Porta);
        porta.SetSettings(c.Baude + QLatin1Char(',') + c.Parita + QLatin1Char(',') + c.DataBit + QLatin1Char(',') + c.StopBit);
        porta.Apri();
    } catch (const std::exception& e) {
        AperturaFallita(link, c.Porta, NumeroDi(e));
        MostraImmagineLink(link, ImmagineLink::Base);
        return false;
    }
    AperturaRiuscita(link, c.Porta);
    SetLinkAttivo(link);
    MostraImmagineLink(link, ImmagineDelTipo(c.tipo));
    return true;
}

void ChiudiPortaSeriale(qint16 link)
{
    if (PortaSeriale* porta = FrmComm::Istanza().Comunicazione(link)) {
        if (porta->PortOpen())
            porta->Chiudi();
        porta->SetDTREnable(false);
    }
    MostraImmagineLink(link, ImmagineLink::Base);
}

void LoadEnquireListe()
{
    for (int i = 1; i <= gNumCollegamenti(); ++i)
        LoadEnquireLista(static_cast<qint16>(i));
}

void LoadEnquireLista(qint16 link)
{
    if (link < 1 || link > gNumCollegamenti())
        return;
    ErrorePendente passo;
    passo([&] {
        Collegamento& c = gCollegamenti[link];
        StatoCollegamento& stato = gStatoCollegamenti[link];
        const QString tipo = Tipo(c);
        ResetBusyLink(link);
        // Frames still waiting for a receiver or card survive the rebuild.
        std::map<qint16, BufferCircolare> codePrecedenti;
        if (tipo == TipoLink::LIR || tipo == TipoLink::SCH) {
            for (int d = 1; d <= stato.NumDispositivi && d <= stato.Dispositivi.Conta(); ++d) {
                const DispositivoSeriale& dispositivo = stato.Dispositivi[d];
                if (dispositivo.CodaDispositivo.Conta > 0)
                    codePrecedenti[dispositivo.Indirizzo] = dispositivo.CodaDispositivo;
            }
        }
        stato.NumDispositivi = 0;
        stato.Dispositivi.Svuota();
        if (tipo == TipoLink::REL)
            MostraImmagineLink(link, ImmagineLink::REL);
        else if (tipo == TipoLink::TLC)
            MostraImmagineLink(link, ImmagineLink::TLC);
        else if (tipo == TipoLink::CMD)
            MostraImmagineLink(link, ImmagineLink::CMD);

        if (tipo == TipoLink::MON) {
            NuovoDispositivo(stato, 0, 0);
            passo([&] {
                CollegamentoRete& rete = Oggetto(c.OggettoRete);
                rete.SetCodPeriferica(0, 0);
                rete.Invia(ComponiMsgServizio(CodiceServizio::ApriSessione, gPostazione.ServId, gPostazione.NumTerminale,
                                              0, 0, QString()));
            });
            c.Aperto = true;
            c.LoginAccettato = false;
            c.LoginInCorso = false;
            MostraImmagineLink(link, ImmagineLink::Base);
        } else if (tipo == TipoLink::DIR) {
            ListaDiretto(link, c, stato, passo);
        } else {
            for (Schedino& s : c.Schedini)
                passo([&] { ListaSlot(link, c, s, stato, codePrecedenti, passo); });
        }

        if (tipo == TipoLink::PAD) {
            for (DispositivoSeriale& d : stato.Dispositivi)
                AccodaBuffer(d.CodaDispositivo, QStringLiteral("9?"));
        }
        if (TipoPannelliRete(tipo) && c.NumSchedini() >= 1)
            passo([&] { Oggetto(c.Schedini[1].OggettoRete).SetTipo(c.tipo); });
        if (tipo == TipoLink::LIR || tipo == TipoLink::DIR)
            InitBuffer(stato.CodaPoll, static_cast<qint16>(std::max<int>(stato.NumDispositivi + 1, kCapacitaCodaPollMinima)));
        SetLinkAttivo(link);
    });
    passo.LogSeFallito(QStringLiteral("error LoadEnquireLista"));
}

void ResetAperturaCollegamenti()
{
    ResetPresenzaLink();
    g_immagini.clear();
    g_apertureFallite.clear();
}

} // namespace velkor
