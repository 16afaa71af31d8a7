/*
 * Drives the links from timers: one tick timer per link reads input, and a single command timer
 * starts the waiting commands. Tick picks the step by link type; for the component families
 * LeggiDriver moves texts from the driver into the link's received ring and then calls
 * ElaboraRicevuti. AttivaComandi walks the links and calls PescaComando where commands wait.
 * Timers and ports are created on demand in maps keyed by link number. Errors are trapped link by
 * link and logged, so a failing link does not stop the others.
 */
#include "console/links/tick_collegamenti.h"

#include "common/errore_pendente.h"
#include "common/registro_errori.h"
#include "console/links/passi_collegamenti.h"
#include "console/base/collegamenti.h"
#include "console/links/driver_componenti.h"
#include "console/base/parametri.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_collegamenti.h"
#include "console/base/stato_console.h"
#include "console/events/db_eventi.h"

namespace velkor {

namespace {

std::unique_ptr<FrmComm>& Unico()
{
    static std::unique_ptr<FrmComm> frm;
    return frm;
}

QString TipoLinkNormale(qint16 i)
{
    return gCollegamenti[i].tipo.trimmed().toUpper();
}

// A type listed here gets three things at once: LeggiMsgRete in Tick, the longer command pass in
// AttivaComandi and the 100 ms interval.
bool TipoRete(const QString& tipo)
{
    return tipo == TipoLink::TCP || tipo == TipoLink::TER || tipo == TipoLink::MON || tipo == TipoLink::TTV
        || tipo == TipoLink::TOB || tipo == TipoLink::TBK || tipo == TipoLink::TBS;
}

// A ring without capacity counts as full, so LeggiDriver asks for no text it could not store.
bool Pieno(const BufferCircolare& ring)
{
    return ring.Capacita <= 0 || ring.Conta >= ring.Capacita;
}

} // namespace

FrmComm& FrmComm::Istanza()
{
    std::unique_ptr<FrmComm>& frm = Unico();
    if (!frm)
        frm = std::make_unique<FrmComm>();
    return *frm;
}

// The next Istanza call builds a new FrmComm without tick timers or ports, so references into the
// old one are dead after this.
void FrmComm::Rilascia()
{
    Unico().reset();
}

FrmComm::FrmComm()
    : m_comandi(QStringLiteral("error AttivaComandi"))
{
    m_comandi.SetHandler([this] { AttivaComandi(); });
}

// The handler captures the link number, so one Tick method serves all the timers. No interval is
// set here; ImpostaIntervalloTickDi does that.
Timer& FrmComm::CaricaTick(qint16 i)
{
    std::unique_ptr<Timer>& timer = m_tick[i];
    if (!timer) {
        timer = std::make_unique<Timer>(QStringLiteral("error FrmComm:Tick"));
        timer->SetHandler([this, i] { Tick(i); });
    }
    return *timer;
}

PortaSeriale& FrmComm::CaricaComunicazione(qint16 i)
{
    std::unique_ptr<PortaSeriale>& porta = m_comunicazione[i];
    if (!porta)
        porta = std::make_unique<PortaSeriale>();
    // Set on every call, so a port created earlier also follows a change of gPathApp.
    porta->SetCartella(gPathApp);
    return *porta;
}

Timer* FrmComm::TimerTick(qint16 i)
{
    // Uses find because operator[] would insert a null entry, which Reset would then dereference.
    const auto it = m_tick.find(i);
    return it == m_tick.end() ? nullptr : it->second.get();
}

PortaSeriale* FrmComm::Comunicazione(qint16 i)
{
    const auto it = m_comunicazione.find(i);
    return it == m_comunicazione.end() ? nullptr : it->second.get();
}

void FrmComm::Tick(qint16 i)
{
    if (i <= 0)
        return;
    // The archived rows of this tick are committed together when it ends.
    GruppoRigheEventi righe;
    const int errore = Intrappola([this, i] {
        // Comes before the early returns below, so Attivo is cleared during the exit even for a
        // link without devices or under simulation.
        if (gUscitaRichiesta)
            ResetBusyLink(i);
        if (gStatoCollegamenti[i].NumDispositivi <= 0)
            return;
        PassiCollegamenti& passi = PassiLink();
        // A protocol step the shell has not wired in is passed over.
        const auto passo = [i](const std::function<void(qint16)>& f) {
            if (f)
                f(i);
        };
        // Simulation replaces the protocol step of whichever link ticks; SimulaEvento gets no link
        // number.
        if (gSimulazioneAttiva) {
            if (passi.SimulaEvento)
                passi.SimulaEvento();
            return;
        }
        const QString tipo = TipoLinkNormale(i);
        if (tipo == TipoLink::DIR)
            DIR_handler(i);
        else if (tipo == TipoLink::LIR)
            passo(passi.TickOSP);
        else if (tipo == TipoLink::SCH)
            passo(passi.TickSchede);
        else if (tipo == TipoLink::PAD)
            passo(passi.TickPAD);
        else if (TipoRete(tipo))
            passi.LeggiMsgRete(i);
        else if (tipo == TipoLink::TVL)
            TVL_handler(i);
        else if (tipo == TipoLink::OBX)
            OBX_handler(i);
        else if (tipo == TipoLink::BRK)
            BRK_handler(i);
    });
    if (errore != 0)
        LogErrore(0, 0, errore, QStringLiteral("error FrmComm:Tick"));
}

template <typename F>
void FrmComm::LeggiDriver(qint16 i, F&& getCePc)
{
    BufferCircolare& ricevuti = gStatoCollegamenti[i].ricevuti;
    bool arrivato = false;
    // Room is checked before asking the driver. With capacity 10 and 8 records waiting, two texts
    // are read and the loop ends; further texts wait for a later tick.
    while (!Pieno(ricevuti)) {
        const QString testo = getCePc();
        if (testo.isEmpty())
            break;
        AccodaBuffer(ricevuti, testo);
        arrivato = true;
    }
    const bool pieno = Pieno(ricevuti);
    // Remembers the state of the previous tick, so a ring that stays full is logged once; a tick
    // that ends its reading with room left arms the message again.
    bool& segnalato = m_ricevutiPieno[i];
    if (pieno && !segnalato)
        LogErrore(0, 0, 0, QStringLiteral("FrmComm: received ring of link %1 full, texts left in the driver").arg(i));
    segnalato = pieno;
    // A full ring is handed to the dispatch even when no text came this tick.
    if (arrivato || pieno)
        PassiLink().ElaboraRicevuti(i);
}

void FrmComm::TVL_handler(qint16 i)
{
    if (ITaveloComunica* driver = DriverTavelo())
        LeggiDriver(i, [driver, i] { return driver->GetCePc(i); });
}

void FrmComm::OBX_handler(qint16 i)
{
    if (IHalvikOrbex* driver = DriverOrbex())
        LeggiDriver(i, [driver, i] { return driver->GetCePc(i); });
}

void FrmComm::BRK_handler(qint16 i)
{
    if (IBriskoComunica* driver = DriverBrisko())
        LeggiDriver(i, [driver, i] { return driver->GetCePc(i); });
}

void FrmComm::DIR_handler(qint16 i)
{
    // This GetCePc takes no link number, so the texts land in the ring of the DIR link that is
    // ticking.
    if (IDirettoComunica* driver = DriverDiretto())
        LeggiDriver(i, [driver] { return driver->GetCePc(); });
}

void FrmComm::AttivaComandi()
{
    PassiCollegamenti& passi = PassiLink();
    for (int n = 1; n <= gNumCollegamenti(); ++n) {
        const qint16 i = static_cast<qint16>(n);
        // The trap sits inside the loop, so after an error the pass goes on with the next link.
        const int errore = Intrappola([&] {
            const BufferCircolare& attesa = gStatoCollegamenti[i].comandiAttesa;
            const QString tipo = TipoLinkNormale(i);
            // These two types get one PescaComando call per pass, however many commands wait. PAD
            // and SCH match neither branch, so this pass leaves their commands alone.
            if (tipo == TipoLink::LIR || tipo == TipoLink::DIR) {
                if (attesa.Conta >= 1)
                    passi.PescaComando(i);
            } else if (tipo == TipoLink::TVL || tipo == TipoLink::OBX || tipo == TipoLink::BRK || TipoRete(tipo)) {
                // At most the commands that waited when the pass began: a
                // sender that puts a command back cannot hold the pass.
                for (int volte = attesa.Conta; volte > 0 && attesa.Conta > 0; --volte)
                    passi.PescaComando(i);
            }
        });
        if (errore != 0)
            LogErrore(0, 0, errore, QStringLiteral("error AttivaComandi"));
    }
}

void FrmComm::Reset()
{
    // Timers are stopped before their objects go. The command timer itself survives and runs again
    // once ImpostaIntervalloComandi gives it an interval; pointers from TimerTick and
    // Comunicazione are invalid afterwards.
    m_comandi.SetInterval(0);
    for (auto& [i, timer] : m_tick)
        timer->SetInterval(0);
    m_tick.clear();
    m_comunicazione.clear();
    m_ricevutiPieno.clear();
}

int IntervalloTickTipo(const QString& tipoLink)
{
    const QString tipo = tipoLink.trimmed().toUpper();
    if (tipo == TipoLink::REL || tipo == TipoLink::TLC || tipo == TipoLink::CMD)
        return 0;
    if (tipo == TipoLink::SCH)
        return 50;
    if (tipo == TipoLink::PAD || tipo == TipoLink::TVL || tipo == TipoLink::OBX || tipo == TipoLink::BRK
        || tipo == TipoLink::DIR || TipoRete(tipo))
        return 100;
    // LIR and any type not named above take their interval from the parameters.
    return gParametri[1];
}

namespace {

void ImpostaIntervalloTickDi(qint16 link, bool daSubito)
{
    // The checks come before CaricaTick, so a link that does not qualify gets no timer; one that
    // already has a timer keeps its present interval.
    if (link < 1 || link > gNumCollegamenti() || !gStatoCollegamenti.Valido(link))
        return;
    if (gStatoCollegamenti[link].NumDispositivi <= 0)
        return;
    const QString tipo = gCollegamenti[link].tipo.trimmed().toUpper();
    if (tipo == TipoLink::REL || tipo == TipoLink::TLC || tipo == TipoLink::CMD)
        return;
    Timer& timer = FrmComm::Istanza().CaricaTick(link);
    if (daSubito)
        timer.SetIntervalloDaSubito(IntervalloTickTipo(tipo));
    else
        timer.SetInterval(IntervalloTickTipo(tipo));
}

} // namespace

void ImpostaIntervalloTick(qint16 link)
{
    ImpostaIntervalloTickDi(link, false);
}

void ImpostaIntervalliTick()
{
    for (int i = 1; i <= gNumCollegamenti(); ++i)
        ImpostaIntervalloTickDi(static_cast<qint16>(i), true);
}

void ImpostaIntervalloComandi(int ms)
{
    FrmComm::Istanza().TimerComandi().SetInterval(ms);
}

bool TickCollegamentoInCorso(qint16 i)
{
    // TimerTick creates nothing, so a link without a timer simply counts as not ticking.
    const Timer* timer = FrmComm::Istanza().TimerTick(i);
    return timer && timer->Interval() > 0;
}

bool PortaCollegamentoAperta(qint16 i)
{
    PortaSeriale* porta = FrmComm::Istanza().Comunicazione(i);
    return porta && porta->PortOpen();
}

void ResetBusyLink(qint16 i)
{
    // A link without its runtime record yet has nothing to clear.
    if (gCollegamenti.Valido(i) && gStatoCollegamenti.Valido(i))
        gStatoCollegamenti[i].Attivo = false;
}

void SetLinkAttivo(qint16 i)
{
    if (!gCollegamenti.Valido(i) || !gStatoCollegamenti.Valido(i))
        return;
    // While the exit is pending every link's step stays stopped: a record
    // read in a link's last ticks would otherwise hold the exit.
    if (gUscitaRichiesta)
        return;
    const QString tipo = gCollegamenti[i].tipo.trimmed().toUpper();
    // For these three types Attivo waits for an open port; for the others the port is not
    // consulted. A closed port leaves the flag as it was and does not clear it.
    const bool serialeConPorta = tipo == TipoLink::PAD || tipo == TipoLink::SCH || tipo == TipoLink::LIR;
    if (!serialeConPorta || PortaCollegamentoAperta(i))
        gStatoCollegamenti[i].Attivo = true;
}

} // namespace velkor
