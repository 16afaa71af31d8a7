/*
 * Connects the console's logic to the functions and windows that serve it. CablaConsole fills one
 * structure of callbacks for each area and hands it to that area's Cabla function, so the logic
 * calls through ports and need not know the window classes. Ports of pure logic are set in every
 * case, while those that need widgets depend on ConFinestre. That test is made at wiring time for
 * some ports and at call time for others, so the application object must exist before CablaConsole
 * runs. Window callbacks look their window up when called instead of keeping a pointer to it.
 */
#include "console/shell/cablaggio.h"

#include "common/windows/messaggio_finestra.h"
#include "common/windows/senza_chiusura.h"
#include "console/base/interfaccia.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/telecomandi.h"
#include "console/devices/windows/frmpassw.h"
#include "console/network/login_server.h"
#include "console/network/windows/passwordserver.h"
#include "console/network/finestre_rete.h"
#include "console/network/windows/frmconnessi.h"
#include "console/network/windows/frmmsgterminali.h"
#include "console/network/windows/wrimsgterminali.h"
#include "console/network/windows/frmva.h"
#include "console/devices/windows/frmtelecomandi.h"
#include "console/events/letture_eventi.h"
#include "console/events/comandi_finestre.h"
#include "console/events/windows/fpassword.h"
#include "console/events/windows/frmcomandi.h"
#include "console/events/windows/frmesclusione.h"
#include "console/events/windows/frmmultipli.h"
#include "console/events/windows/frmpesclusione.h"
#include "console/events/windows/frmrelecomandi.h"
#include "console/events/coda_comandi.h"
#include "console/events/simulazione_eventi.h"
#include "console/events/windows/frmricezione.h"
#include "console/links/passi_collegamenti.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"
#include "console/maps/windows/finestre_click.h"
#include "console/maps/windows/finestre_mappe.h"
#include "console/links/ricevuti.h"
#include "console/protocols/driver/testi_driver.h"
#include "console/protocols/pad/record_pad.h"
#include "console/protocols/tcp/record_server.h"
#include "console/protocols/famiglie/comandi_famiglie.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "console/protocols/osp/richieste_centrale.h"
#include "console/protocols/osp/stato_osp.h"
#include "console/protocols/pad/lettore_pad.h"
#include "console/protocols/pad/windows/frmpad.h"
#include "console/protocols/schede/protocollo_schede.h"
#include "console/protocols/testi_cresta9.h"
#include "console/shell/conferma.h"
#include "console/shell/windows/frmbase.h"
#include "console/shell/finestra_status.h"
#include "console/shell/windows/frmconferma.h"
#include "console/installation/destro_sensore.h"
#include "console/installation/windows/frmdestrosensore.h"
#include "console/installation/windows/frmlperiferiche.h"
#include "console/events/riconoscimento.h"
#include "console/events/scheda_sito.h"
#include "console/maps/click_mappe.h"
#include "console/maps/mappa_periferiche.h"
#include "console/maps/pannello.h"
#include "console/maps/vista_mappa.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/valori_analogici.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace velkor {

namespace {

// The message box needs the widget application; a console without one
// (a test of the logic) only has the log line its caller wrote.
bool ConFinestre()
{
    // The cast gives null both when there is no application object and when it is a plain
    // QCoreApplication, so both count as a console without windows.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The windows that record whether they are open start closed: the site
// card, the map windows and the peripheral map editor, the panel of
// peripherals, the click windows of maps and panels, the point pop-up, the
// acknowledgement, analog-value and operator-message windows, and the
// command, remote-control, relay-command and multiple-command windows.
void AzzeraFlagFinestreConsole()
{
    // Only the records are reset; no window is closed. Run while one is open, it would leave that
    // window recorded as closed. CablaConsole does not call it but passes it on as a step for the
    // links' code to run.
    gSchedaAperta = 0;
    gFrmMappaBmpAperta = false;
    gFrmMappaDwgAperta = false;
    gMappaPerifericheAperta = 0;
    gFrmPannelloAperto = false;
    gClickSensoreAperta = false;
    gClickPerifericaAperta = false;
    gClickReleAperta = false;
    gDestroSensoreAperto = 0;
    gAckAperto = 0;
    gVAAperto = 0;
    gMsgTerminaliAperto = 0;
    gComandiAperto = 0;
    gTelecomandiAperta = 0;
    gRelecomandiAperto = 0;
    gMultipliAperto = 0;
}

} // namespace

// Call it once the application object exists and before the logic starts to use its ports. Wired
// earlier, the blocks guarded by ConFinestre would be skipped, and creating the application later
// would not add them.
void CablaConsole()
{
    // Work that the links' code triggers but that lives in other modules: the protocol ticks, the
    // request for open zones and the event simulation.
    PassiCollegamenti passi;
    passi.AzzeraFlagFinestre = AzzeraFlagFinestreConsole;
    passi.TickOSP = TickOSP;
    passi.RichiediZoneAperte = RichiediZoneAperte;
    passi.TickSchede = TickSchede;
    passi.TickPAD = TickPAD;
    passi.SimulaEvento = SimulaEvento;
    CablaPassiCollegamenti(passi);

    // The incoming direction: one decoder for each kind of link. The fields are matched by name,
    // so a swapped pair would still compile if the signatures agree, and would send one protocol's
    // data to another's decoder.
    DecodificatoriRicevuti decodificatori;
    decodificatori.ArrivatoOSP = ArrivatoOSP;
    decodificatori.ArrivatoPAD = ArrivatoPAD;
    decodificatori.ArrivatoMON = ArrivatoMON;
    decodificatori.ArrivatoTVL = ArrivatoTVL;
    decodificatori.ArrivatoBRK = ArrivatoBRK;
    decodificatori.ArrivatoOBX = ArrivatoOBX;
    decodificatori.ArrivatoDIR = ArrivatoDIR;
    decodificatori.ArrivatoTTV = ArrivatoTTV;
    decodificatori.ArrivatoTOB = ArrivatoTOB;
    decodificatori.ArrivatoTBK = ArrivatoTBK;
    CablaDecodificatori(decodificatori);

    // The outgoing direction, the counterpart of the decoders above: operator commands leave
    // through these functions.
    SpeditoriComandi speditori;
    speditori.InviaComandoZona = InviaComandoZona;
    speditori.InviaComandoTavelo = InviaComandoTavelo;
    speditori.InviaComandoBrisko = InviaComandoBrisko;
    speditori.InviaComandoOrbex = InviaComandoOrbex;
    speditori.InviaTestoCentrale = InviaTestoCentrale;
    CablaSpeditori(speditori);

    LettureEventiSet eventi;
    eventi.TestoCresta9 = TestoCresta9;
    CablaLettureEventi(eventi);

    // These ports follow two patterns. Beep, error message and confirmation are always set and
    // test for windows when called; the status ports are set only if windows exist now.
    PorteInterfaccia porte;
    porte.Beep = [] {
        if (ConFinestre())
            QApplication::beep();
    };
    // The null parent ties the box to no particular window. Without widgets the text is dropped
    // here.
    porte.MessaggioErrore = [](const QString& testo) {
        if (ConFinestre())
            MostraMessaggio(nullptr, QMessageBox::Critical, testo);
    };
    // Without windows these four keep the defaults of PorteInterfaccia, so code that uses them
    // cannot count on the functions below being there.
    if (ConFinestre()) {
        porte.MostraStatus = MostraStatus;
        porte.ImpostaStatus = ImpostaStatus;
        porte.ValoreStatus = ValoreStatus;
        porte.NascondiStatus = NascondiStatus;
    }
    // Without windows the question is not asked and no answer is produced, so the action is
    // neither confirmed nor refused here.
    porte.ChiediConferma = [](qint16 azione, const QString& messaggio, const QString& cosa) {
        if (ConFinestre())
            MostraConferma(azione, messaggio, cosa);
    };
    CablaInterfaccia(porte);
    if (ConFinestre())
        CablaFinestraListaPeriferiche();
    if (ConFinestre())
        CablaFinestraDestroSensore([](qint16 key, qint16 zona) { FrmDestroSensore::Mostra(key, zona); });
    // Aperta gives null when the window is not open, and the request then does nothing. Closing
    // through close() sends the window its close event, so its own closing code still runs.
    if (ConFinestre())
        CablaChiusuraDestroSensore([] {
            if (FrmDestroSensore* f = FrmDestroSensore::Aperta())
                f->close();
        });

    // Wired as one block: the PAD window is either reachable through all four functions or through
    // none.
    if (ConFinestre()) {
        PorteFinestraPAD pad;
        pad.Visibile = FrmPadVisibile;
        pad.AggiungiIngresso = AggiungiIngressoPAD;
        pad.SvuotaIngresso = SvuotaIngressoPAD;
        pad.MostraRicevuto = MostraRicevutoPAD;
        CablaFinestraPAD(pad);
    }

    // The login port tests for windows when it is called, whereas the access rights are applied
    // through the same function with or without them.
    PorteOperatori operatori;
    operatori.MostraLogin = [] {
        if (ConFinestre())
            frmpassw::Mostra();
    };
    operatori.ApplicaAccessi = ApplicaAccessiPrincipale;
    CablaPorteOperatori(operatori);

    PortePasswordServer passwordServer;
    // Without a window there is nothing that could later report its closing, so the open flag is
    // put back to 0 at once; left raised, it would claim a password window that was never shown.
    passwordServer.MostraFinestra = [] {
        if (ConFinestre())
            PasswordServer::Mostra();
        else
            gPasswordServerAperto = 0;
    };
    passwordServer.MenuDebug = MostraMenuDebugPrincipale;
    CablaPortePasswordServer(passwordServer);

    // Two kinds of port: those that show a window call Mostra, while those that refresh or close
    // one ask Aperta first and do nothing when it is not open. An update arriving from the network
    // therefore opens no window by itself.
    if (ConFinestre()) {
        PorteFinestreRete finestreRete;
        finestreRete.RicaricaConnessi = [] {
            // The grid is emptied before it is loaded again, so the list is rebuilt as a whole
            // rather than patched.
            if (FrmConnessi* f = FrmConnessi::Aperta()) {
                f->ClearGridConnessi();
                f->LoadGridConnessi();
            }
        };
        finestreRete.MostraMsgTerminali = [] { frmMsgTerminali::Mostra(); };
        finestreRete.MostraLedMsgTerminali = [] {
            if (frmMsgTerminali* f = frmMsgTerminali::Aperta())
                f->MostraLedMsgTerminali();
        };
        finestreRete.NascondiLedMsgTerminali = [] {
            if (frmMsgTerminali* f = frmMsgTerminali::Aperta())
                f->NascondiLedMsgTerminali();
        };
        finestreRete.MostraVA = [] { frmVA::Mostra(); };
        finestreRete.ChiudiWriMsgTerminali = [] {
            if (WriMsgTerminali* w = WriMsgTerminali::Aperta())
                w->Chiudi();
        };
        CablaPorteFinestreRete(finestreRete);
    }

    PorteTelecomandi telecomandi;
    // The result tells the caller whether a window really came up. Without widgets the && stops
    // before Mostra, so no window is built and the answer is false; a null from Mostra gives false
    // too.
    telecomandi.MostraFinestra = [] { return ConFinestre() && FrmTelecomandi::Mostra() != nullptr; };
    telecomandi.ChiudiFinestra = [] {
        if (FrmTelecomandi* f = FrmTelecomandi::Aperta())
            ChiudiDaSe(f);
    };
    CablaPorteTelecomandi(telecomandi);

    if (ConFinestre())
        CablaPorteComandi(PorteComandiFinestre());

    if (ConFinestre()) {
        // Starts from the ports that the map windows supply and then sets the two that concern the
        // reception window, which would be lost if the assignments came before this line.
        PorteMappe mappe = PorteFinestreMappe();
        mappe.AggiornaListaMappe = [] {
            if (FrmRicezione* r = FrmRicezione::Esistente())
                r->LoadListaMappe();
        };
        mappe.CopiaIconeRicezione = [] {
            if (FrmRicezione* r = FrmRicezione::Esistente()) {
                // Two limits hold together: the size of Img and index 13. With 20 pictures the
                // loop stops after index 13, with 5 after index 4, so a shorter array is never
                // overrun.
                for (size_t i = 0; i < r->Img.size() && i <= 13; ++i) {
                    const QPixmap immagine = IconaGenerale(static_cast<qint16>(i));
                    // A missing label is skipped, and an icon that could not be supplied leaves
                    // the present picture in place instead of blanking it.
                    if (r->Img[i] && !immagine.isNull())
                        r->Img[i]->setPixmap(immagine);
                }
            }
        };
        CablaPorteMappe(mappe);
        CablaPorteClickMappe(PorteFinestreClick());
    }
}

// Builds the command ports and wires nothing itself; CablaConsole passes the result on, and only
// when windows exist. Ports that open a window go through Istanza or Mostra, those that act on an
// open one through Aperta with a null test, so a late request to a closed window is harmless.
PorteComandi PorteComandiFinestre()
{
    PorteComandi comandi;
    // The window's own result is handed back to the caller, as MostraMultipli does below; Istanza
    // is used without a null test and so has to return a window.
    comandi.CaricaComandi = [] { return frmComandi::Istanza()->CaricaComandi(); };
    comandi.AggiornaComandi = [] {
        if (frmComandi* f = frmComandi::Aperta())
            f->AggiornaComandi();
    };
    comandi.ChiudiComandiAttiva = [] {
        if (frmComandi* f = frmComandi::Aperta())
            f->ChiudiComandiAttiva();
    };
    comandi.MostraMultipli = [] { return FrmMultipli::Istanza()->Carica(); };
    comandi.TerminaMultipli = [] {
        if (FrmMultipli* f = FrmMultipli::Aperta())
            f->Termina();
    };
    comandi.AttivaComandiMultipli = [] {
        if (FrmMultipli* f = FrmMultipli::Aperta())
            f->AttivaComandiMultipli();
    };
    comandi.MostraPassword = FPassword::Mostra;
    comandi.ChiudiPassword = FPassword::Scarica;
    // The mode is stored before the window is shown, so that Mostra finds it already set.
    // kModoInvariato skips the store and the window keeps the mode of the previous call.
    comandi.MostraEsclusione = [](qint16 modo) {
        if (modo != kModoInvariato)
            FrmEsclusione::SetIncludi(modo);
        return FrmEsclusione::Mostra();
    };
    // Here the mode is stored at every call; this port has no value that means unchanged.
    comandi.MostraPEsclusione = [](qint16 modo) {
        FrmPEsclusione::SetIncludi(modo);
        return FrmPEsclusione::Mostra();
    };
    comandi.MostraRelecomandi = FrmRelecomandi::Mostra;
    // A closed window gives an empty list, which the caller cannot tell from an open window with
    // nothing selected.
    comandi.SelezioneEsclusione = [] {
        FrmEsclusione* f = FrmEsclusione::Aperta();
        return f ? f->PrelevaSelezione() : QList<qint16>{};
    };
    comandi.ChiudiRelecomandi = FrmRelecomandi::Scarica;
    comandi.ChiudiEsclusione = FrmEsclusione::Scarica;
    comandi.ChiudiPEsclusione = FrmPEsclusione::Scarica;
    return comandi;
}

} // namespace velkor
