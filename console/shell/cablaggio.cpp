#include "console/shell/cablaggio.h"

#include "console/base/interfaccia.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/gestione_operatori.h"
#include "console/devices/windows/frmpassw.h"
#include "console/events/agganci_eventi.h"
#include "console/events/coda_comandi.h"
#include "console/links/agganci_collegamenti.h"
#include "console/links/ricevuti.h"
#include "console/protocols/agganci_protocolli.h"
#include "console/protocols/famiglie/comandi_famiglie.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "console/protocols/osp/richieste_centrale.h"
#include "console/protocols/osp/stato_osp.h"
#include "console/shell/conferma.h"
#include "console/shell/windows/frmbase.h"
#include "console/shell/windows/frmconferma.h"
#include "console/shell/finestra_status.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace velkor {

namespace {

// The message box needs the widget application; a console without one
// (a test of the logic) only has the log line its caller wrote.
bool ConFinestre()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void CablaConsole()
{
    AgganciCollegamenti agganci;
    agganci.TickOSP = TickOSP;
    agganci.RichiediZoneAperte = RichiediZoneAperte;
    agganci.TickSchede = TickSchede;
    agganci.SimulaEvento = SimulaEvento;
    CablaAgganciCollegamenti(agganci);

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

    SpeditoriComandi speditori;
    speditori.InviaComandoZona = InviaComandoZona;
    speditori.InviaComandoTavelo = InviaComandoTavelo;
    speditori.InviaComandoBrisko = InviaComandoBrisko;
    speditori.InviaComandoOrbex = InviaComandoOrbex;
    speditori.InviaTestoCentrale = InviaTestoCentrale;
    CablaSpeditori(speditori);

    AgganciEventi eventi;
    eventi.TestoCresta9 = TestoCresta9;
    CablaAgganciEventi(eventi);

    PorteInterfaccia porte;
    porte.Beep = [] {
        if (ConFinestre())
            QApplication::beep();
    };
    porte.MessaggioErrore = [](const QString& testo) {
        if (ConFinestre())
            QMessageBox::critical(nullptr, QCoreApplication::applicationName(), testo, QMessageBox::Ok);
    };
    if (ConFinestre()) {
        porte.MostraStatus = MostraStatus;
        porte.ImpostaStatus = ImpostaStatus;
        porte.ValoreStatus = ValoreStatus;
        porte.NascondiStatus = NascondiStatus;
    }
    CablaInterfaccia(porte);

    PorteOperatori operatori;
    operatori.MostraLogin = [] {
        if (ConFinestre())
            frmpassw::Mostra();
    };
    operatori.ApplicaAccessi = ApplicaAccessiPrincipale;
    CablaPorteOperatori(operatori);
    CablaConfermaOperatori([](qint16 azione, const QString& messaggio, const QString& cosa) {
        if (!ConFinestre())
            return;
        gAzioneConferma = azione;
        FrmConferma* conferma = FrmConferma::Istanza();
        conferma->LabelMessaggio->setText(messaggio);
        conferma->LabelCosa->setText(cosa);
        conferma->show();
        conferma->raise();
        conferma->activateWindow();
    });
}

} // namespace velkor
