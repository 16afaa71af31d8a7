/*
 * Brings the console up, hands it over to its timers and takes its components down again.
 * PassiAvvio lists the work as named steps, and EseguiPassi runs them in order, each behind its
 * own trap, so a step may find that an earlier one failed. The steps pass data on through globals:
 * InitBase fills the paths and the workstation, LoadParametri the parameters that later steps read
 * by index. TickAvvio belongs after that sequence, because its timer intervals come from the same
 * parameters. RilasciaComponenti is the counterpart at the end, and ResetAvvio joins it to the
 * start values.
 */
#include "console/shell/avvio.h"

#include "common/windows/custode_finestre.h"
#include "common/chiave_master.h"
#include "common/componenti/stampa.h"
#include "common/errore.h"
#include "common/platform/file_riservati.h"
#include "common/platform/timer.h"
#include "common/registro_componenti.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/links/abbinamenti_links.h"
#include "console/links/apertura_collegamenti.h"
#include "console/links/chiavi.h"
#include "console/base/codici_trama.h"
#include "console/base/collegamenti.h"
#include "console/shell/conferma.h"
#include "console/base/db_server.h"
#include "console/base/descrizioni_link.h"
#include "console/links/driver_componenti.h"
#include "console/base/finestra_principale.h"
#include "console/shell/lingua.h"
#include "console/base/parametri.h"
#include "console/devices/accesso_operatori.h"
#include "console/events/calendario_archivio.h"
#include "console/installation/windows/frmlperiferiche.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"
#include "console/network/liste_terminali.h"
#include "console/network/login_server.h"
#include "console/network/porte_rete.h"
#include "console/events/suoni_eventi.h"
#include "console/network/rete.h"
#include "console/base/routine_comuni.h"
#include "console/shell/servizi_esterni.h"
#include "console/base/stato_collegamenti.h"
#include "console/base/suoni.h"
#include "console/links/tick_collegamenti.h"
#include "console/shell/tick_principale.h"
#include "console/events/finestra_ricezione.h"
#include "console/events/stack_finestre.h"
#include "console/events/zone_aperte.h"
#include "console/shell/uscita.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/db_eventi.h"
#include "console/events/filtri.h"
#include "console/events/layout_stampa.h"
#include "console/events/stampa_eventi.h"
#include "console/installation/liste_periferiche.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/protocols/pad/messaggi_pad.h"
#include "console/protocols/testi_cresta9.h"

#include <QDir>
#include <QWidget>
#include <memory>

namespace velkor {


namespace {

// The printer component created by the start-up, released at the end while
// the application exists (RilasciaComponenti), never by the program's
// statics: it owns its set-up window.
std::unique_ptr<IStampa>& g_stampa = *new std::unique_ptr<IStampa>;

// The main window's picture in map/ of the application folder: base.svg or
// base.png, the name matched without regard to case.
QString PercorsoImmagineBase()
{
    // gPathApp already ends with a slash (InitBase adds it), so the folder name is simply
    // appended.
    const QDir cartella(gPathApp + QStringLiteral("map"));
    // The wanted names form the outer loop, so base.svg wins over base.png whatever order the
    // folder lists them in. With "Base.PNG" and "BASE.SVG" present, the first pass already returns
    // "BASE.SVG", spelled as it is on disk.
    for (const QString& nome : {QStringLiteral("base.svg"), QStringLiteral("base.png")}) {
        for (const QString& voce : cartella.entryList(QDir::Files)) {
            if (voce.compare(nome, Qt::CaseInsensitive) == 0)
                return cartella.filePath(voce);
        }
    }
    // Reached when neither name is found, or when the folder is missing and its listing is empty.
    // The trap in InitBase catches the error; its text names only the preferred svg.
    throw Errore(NumErrore::FileNonTrovato, QStringLiteral("map/base.svg"));
}

// Makes the printer component once and initialises it at each call. g_stampa keeps the ownership;
// SetStampa receives a plain pointer, which RilasciaComponenti must withdraw before the component
// is destroyed.
void CreaStampa()
{
    if (!g_stampa) {
        g_stampa = RegistroComponenti::CreaCome<IStampa>(kClasseStampa);
        SetStampa(g_stampa.get());
    }
    g_stampa->Init(gPathApp);
}

// The link flags are 0 after InizializzaGlobaliAvvio, so this has to run after the steps that
// raise them; a flag still at 0 leaves its driver uncreated.
void InitComponentiDriver()
{
    // Each component only when a link of its type exists, each on its own.
    if (gHaLinkTavelo)
        EseguiProtetto(InitDriverTavelo, QStringLiteral("error InitDriverTavelo"));
    if (gHaLinkOrbex)
        EseguiProtetto(InitDriverOrbex, QStringLiteral("error InitDriverOrbex"));
    if (gHaLinkBrisko)
        EseguiProtetto(InitDriverBrisko, QStringLiteral("error InitDriverBrisko"));
}

} // namespace

// The flags are numbers in which 0 means no and -1 means yes, and readers test them for non-zero.
// This must stay the first step: ConsoleRistretta and LoadParametri later overwrite some of these
// values, and running it after them would undo their work.
void InizializzaGlobaliAvvio()
{
    gFiltriSospesi = -1;
    gGiroMappeAttivo = 0;
    gArchiviazioneRichiesta = 0;
    gCreaStoricoRichiesto = 0;
    gTravasaRichiesto = 0;
    gMappeSuDatabase = -1;
    gBloccaLampeggioMappa = 0;
    gBloccaLampeggioPeriferiche = 0;
    gVideoAttivo = 0;
    gHaLinkTavelo = 0;
    gHaLinkTTV = 0;
    gHaLinkTOB = 0;
    gHaLinkTBK = 0;
    gUsaVaeViene = 0;
    gUscitaRichiesta = 0;
    gConsoleRistretta = 0;
    gStampaInCorso = 0;
}

// The whole body shares one trap, so the order decides what survives a failure: an exception in
// LoadCfgPostazione, for instance, also costs the data path, the texts, the error log and the
// printer. The trap sits inside the function, so the one that EseguiPassi puts around the step has
// nothing left to report.
void InitBase()
{
    EseguiProtetto([] {
        // The application folder is the working directory at start, not the place of the
        // executable. A directory of /opt/console gives "/opt/console/", and the rest of the code
        // appends names directly to it.
        gPathApp = QDir::currentPath() + QLatin1Char('/');
        ChiudiFileRiservati(gPathApp);
        AssicuraChiaveMasterPredefinita(gPathApp);
        LoadCfgPostazione();
        // Needs the workstation settings loaded just above. An empty DBPath means that the data
        // live in the application folder; any other value is taken as written, with no slash
        // added.
        gPathDati = gPostazione.DBPath.isEmpty() ? gPathApp : gPostazione.DBPath;
        gPostazione.DBServer = PreparaDBServer(gPostazione.ServId);
        TestiLingua::Istanza().Init(TestiLingua::kMaxTestiConsole, gPathApp);
        TestiLingua::Istanza().ApplicaLocale();
        RegistroErrori::Istanza().Init(100);
        CreaStampa();
        // Last on purpose of order: PercorsoImmagineBase throws when there is no picture, and by
        // now everything else in this block is done.
        ImpostaImmagineBase(PercorsoImmagineBase());
    }, QStringLiteral("error InitBase"));
}

// Only ever raises the restriction; another role leaves both globals as they were. Role 4, for
// example, sets gConsoleRistretta to -1, and the MenuRistretti step then hides menus instead of
// calling InitStorico. It needs gPostazione, hence its place after InitBase.
void ImpostaConsoleRistretta(qint16 tipoWKS)
{
    if (tipoWKS == 3 || tipoWKS == 4) {
        gConsoleRistretta = -1;
        gFiltriSospesi = 0;
    }
}

namespace {

// The PAD messages, and the PAD menu entry, on a console with a PAD link.
void CaricaTestiPAD()
{
    // Links are numbered from 1. The type is compared without surrounding blanks or case, and the
    // first match returns, so several PAD links still load the messages once. The step follows
    // NascondiMenuPAD, which would otherwise hide the entry shown here.
    for (int i = 1; i <= gNumCollegamenti(); ++i) {
        if (gCollegamenti[i].tipo.trimmed().compare(TipoLink::PAD, Qt::CaseInsensitive) == 0) {
            LoadMessaggiPAD();
            MostraMenuPAD();
            return;
        }
    }
}

} // namespace

// Only builds the list; nothing runs until EseguiPassi takes it. The position of a step is part of
// its meaning, so move one only after checking which globals it reads and which earlier step fills
// them.
std::vector<PassoAvvio> PassiAvvio()
{
    const auto passo = [](const char* nome, std::function<void()> f) {
        return PassoAvvio{QString::fromLatin1(nome), std::move(f)};
    };
    return {
        passo("InizializzaGlobali", [] {
            InizializzaGlobaliAvvio();
            MostraMenuMappe();
        }),
        passo("AddFinestraAttiva", [] { AddFinestraAttiva(kIdFinestraPrincipale, -1); }),
        passo("ScegliCodiciTrama", ScegliCodiciTrama),
        passo("ScegliScostamentoPorte", ScegliScostamentoPorte),
        passo("InitBase", InitBase),
        passo("ConsoleRistretta", [] { ImpostaConsoleRistretta(gPostazione.tipoWKS); }),
        passo("LoadCresta9", [] {
            qint16 lingua = 1;
            TestiLingua::Istanza().Lingua(lingua);
            LoadCresta9(lingua);
        }),
        passo("LoadCodEventi", LoadCodEventi),
        passo("SpegniSuono", SpegniSuono),
        passo("InitDBEventi", InitDBEventi),
        passo("LoadParametri", [] {
            // Parameter 6 replaces the 0 set by the first step. Steps that read gParametri, such
            // as RegistroErrori and InitRete, have to stay below this one.
            LoadParametri();
            gUsaVaeViene = static_cast<qint16>(gParametri[6]);
        }),
        passo("RefreshVersione", RefreshVersione),
        // Where the console loads its reception window: the open-zone timer
        // runs from here on, whether the window is ever shown or not.
        passo("TimerZoneAperte", AvviaTimerZoneAperte),
        passo("RegistroErrori", [] { RegistroErrori::Istanza().Registra(-1, -1, gParametri[19], QString()); }),
        passo("LoadListaOperatori", LoadListaOperatori),
        passo("LoadFiltri", [] { LoadFiltri(gFiltri); }),
        passo("LoadCfgPrint", [] {
            LoadCfgPrint();
            // The event lines the last run could not print come first.
            RiprendiStampaInAttesa();
        }),
        passo("LoadCfgDimIcone", LoadCfgDimIcone),
        passo("LoadControlliIcone", LoadControlliIcone),
        passo("LoadIcone", LoadIcone),
        passo("CopiaIconeRicezione", CopiaIconeRicezione),
        passo("AzzeraOperatori", AzzeraOperatori),
        passo("NascondiMenuPAD", NascondiMenuPAD),
        passo("LoadCfgSeriali", LoadCfgSeriali),
        passo("AbilitaFunzioniLink", AbilitaFunzioniLink),
        passo("TestiPAD", CaricaTestiPAD),
        passo("LoadCfgSchedini", LoadCfgSchedini),
        passo("InitSlotLink", InitSlotLink),
        passo("LoadControlsCfgSeriale", LoadControlsCfgSeriale),
        passo("InitRete", [] {
            // Without a network link the step does nothing and logs nothing. The station code
            // comes from InitBase and the other arguments from LoadParametri.
            if (gHaLinkRete)
                InitRete(gPostazione.CodiceStazione(), gParametri[13], gParametri[9], gParametri[14], gParametri[15], gParametri[16]);
        }),
        passo("InitComponentiDriver", InitComponentiDriver),
        passo("InitStatoLink", InitStatoLink),
        passo("InitGiroMappe", InitGiroMappe),
        passo("InitCodaEventi", InitCodaEventi),
        passo("InitPasswordServer", InitPasswordServer),
        passo("StampaInCorso", [] { gStampaInCorso = 0; }),
        passo("LoadListaTotalePeriferiche", LoadListaTotalePeriferiche),
        passo("LoadTerminalControls", LoadTerminalControls),
        passo("LoadListaPeriferiche", LoadListaPeriferiche),
        passo("InitTipiItem", InitTipiItem),
        passo("LoadDatiMappe", LoadDatiMappe),
        passo("InitKeys", InitKeys),
        passo("SetLinkPeriferiche", SetLinkPeriferiche),
        passo("LoadSuoni", LoadSuoni),
        passo("OpenMultiCom", OpenMultiCom),
        passo("LoadEnquireListe", LoadEnquireListe),
        passo("InviaListeTerminali", InviaListeTerminali),
        passo("ImpostaIntervalliTick", ImpostaIntervalliTick),
        passo("MenuRistretti", [] {
            if (gConsoleRistretta)
                NascondiMenuRistretti();
            else
                InitStorico();
        }),
        passo("Titolo", [] { ImpostaTitoloPrincipale(TitoloFinestraPrincipale()); }),
    };
}

// A failure does not stop the loop and is not returned to the caller; the log line is its only
// trace here. A failing LoadIcone, for example, is logged as "error LoadIcone" and
// CopiaIconeRicezione still runs.
void EseguiPassi(const std::vector<PassoAvvio>& passi)
{
    for (const PassoAvvio& passo : passi)
        EseguiProtetto(passo.esegui, QStringLiteral("error ") + passo.nome);
}

void AvviaConsole()
{
    EseguiPassi(PassiAvvio());
}

// The value is read at each call, so it is meaningful only once the parameters are loaded. A
// parameter of 250 gives 250, while 0 or -200 gives 1100: the command timer is never left stopped
// by its parameter.
int IntervalloComandi()
{
    const int intervallo = gParametri[5];
    return intervallo > 0 ? intervallo : kIntervalloComandiPredefinito;
}

// Unlike the command timer there is no default: -5 becomes 0, which means a stopped timer.
int IntervalloTickPrincipale()
{
    const int intervallo = gParametri[8];
    return intervallo > 0 ? intervallo : 0;
}

// Only the width decides: a window of the design width is left alone whatever its height.
// TickAvvio stores the window's size before it calls this.
void AdattaRisoluzione()
{
    if (gMainWidth == kLarghezzaProgetto)
        return;
    AdattaRisoluzioneRicezione();
}

// Each piece of work has its own trap. Most share one log text, so "frmbase:start" alone does not
// tell which of them failed; the adaptation to the screen has its own.
void TickAvvio()
{
    Timer* start = TimerStart();
    // An interval of 0 means already fired, so a second call does nothing.
    if (!start || start->Interval() == 0)
        return;
    // Disarmed before any work, so that a further tick, should a step let events run, stops at the
    // test above.
    start->SetInterval(0);
    // Each step on its own: a failure must never keep the main tick from starting.
    const QString testo = QStringLiteral("frmbase:start");
    EseguiProtetto([] { SalvaDimensioni(FinestraPrincipale()); }, testo);
    EseguiProtetto(AdattaRisoluzione, QStringLiteral("error AdattaRisoluzione"));
    EseguiProtetto([] { ImpostaIntervalloComandi(IntervalloComandi()); }, testo);
    // With no operator there is nobody to log in: the filters are released, the window comes
    // forward and the console counts as free of dialogs. Otherwise those globals stay untouched
    // here and the login is shown.
    EseguiProtetto([] {
        if (Servizi().NumeroOperatori() == 0) {
            gFiltriSospesi = 0;
            if (QWidget* principale = FinestraPrincipale())
                PortaDavanti(principale, CausaFinestra::Operatore);
            gNessunDialogoAperto = -1;
        } else {
            Servizi().MostraLogin();
        }
    }, testo);
    // Comes last, so the main tick gets its interval only after the login or the free console has
    // been dealt with.
    EseguiProtetto([] {
        if (Timer* tick = TimerTick())
            tick->SetInterval(IntervalloTickPrincipale());
    }, testo);
}

// The order matters: users of an object go before the object itself. It may be called again, since
// resetting an empty pointer does nothing.
void RilasciaComponenti()
{
    // Withdrawn first, so that nobody can fetch a pointer to a component being destroyed.
    SetStampa(nullptr);
    g_stampa.reset();
    // The link timers and ports first: their ticks call the drivers.
    FrmComm::Rilascia();
    RilasciaTimerZoneAperte();
    RilasciaDriverComponenti();
    // The network objects of links and slots while the network they belong
    // to and the application still exist: left to the program's end, a
    // server's terminal slot was destroyed after the network's own state and
    // the console crashed on its way out.
    for (Collegamento& c : gCollegamenti) {
        // The link's own object goes first, then those of its slots; the link records themselves
        // stay in place.
        c.OggettoRete.reset();
        for (Schedino& s : c.Schedini)
            s.OggettoRete.reset();
    }
}

// Goes beyond the printer: the release also takes the link timers, the drivers and the network
// objects.
void ResetAvvio()
{
    InizializzaGlobaliAvvio();
    RilasciaComponenti();
}

} // namespace velkor
