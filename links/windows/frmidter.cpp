/*
 * Adds or edits one terminal entry in the Schedini of a link, using the shared CampiVoceRete
 * fields. The constructor loads the stored entry or proposes a local terminal with this
 * workstation's ServId, then arranges the fields by role. OpzioneScelta repeats that arrangement
 * whenever the local or remote choice changes. Continua validates with ControllaTER and saves
 * through AddSchedaTCP, then shows the entry as a "TER" node.
 */
#include "links/windows/frmidter.h"

#include "common/chiave_master.h"
#include "common/descrizioni_collegamenti.h"
#include "common/formato.h"
#include "common/windows/centra_finestra.h"
#include "links/albero_nodi.h"
#include "links/windows/frmnodi.h"

#include <QVBoxLayout>

namespace velkor::links {

FrmIDTER::FrmIDTER()
    : EditoreLinks(gFiglioCorrente, QStringLiteral("FrmIDTER"), QStringLiteral("Terminal ID TCP/IP"))
{
    auto* layout = new QVBoxLayout(this);
    Campi = CreaVoceRete(this, layout, QStringLiteral("Local Terminal"), QStringLiteral("Remote Terminal"));
    Campi.LabelServ->setObjectName(QStringLiteral("LabelServId"));
    layout->addWidget(CreaPulsanti());

    Campi.Protezione.ProtectionFrame->hide();
    if (m_legato.modifica()) {
        const Schedino& s = gCollegamenti[m_legato.link].Schedini[m_legato.posizione];
        MostraOttetti(Campi.RA, s.SA);
        Campi.Descrizione->setText(s.Descrizione);
        // Any nonzero value counts as remote, so -1 and 1 both select the second button.
        Campi.Remoto[s.Remoto != 0 ? 1 : 0]->setChecked(true);
        Campi.TerID->setText(Format(s.NumTerminale, QStringLiteral("00")));
        Campi.SerID->setText(Format(s.ServId, QStringLiteral("00")));
        Campi.Protezione.Mostra(s.livello, s.conferma, s.MK);
    } else {
        for (QLineEdit* ottetto : Campi.RA)
            ottetto->setText(QStringLiteral("255"));
        Campi.Descrizione->setText(QStringLiteral(" "));
        Campi.Remoto[0]->setChecked(true);
        Campi.TerID->setText(Format(TerminaleProposto(), QStringLiteral("00")));
        Campi.SerID->setText(Format(gPostazione.ServId, QStringLiteral("00")));
        Campi.Protezione.Mostra(2, -1, ChiaveMasterPredefinita(gPathApp));
    }
    // Only a Server may pick "Remote Terminal". Disabling a button does not uncheck it, so an
    // entry stored as remote still shows as remote in the other roles.
    Campi.Remoto[1]->setEnabled(gPostazione.tipoWKS == RuoloWKS::Server);
    // Run once by hand, because the button was checked before SeguiOpzioni starts following
    // changes.
    OpzioneScelta(Campi.Remoto[0]->isChecked() ? 0 : 1);
    Campi.SeguiOpzioni(this, [this](int opzione) { OpzioneScelta(opzione); });
    adjustSize();
    CentraForm(this);
}

// The local option has its own arrangement on a Server and another on a Slave Server. The remote
// option, and either option in any other role, falls to the last branch.
void FrmIDTER::OpzioneScelta(int opzione)
{
    const qint16 ruolo = gPostazione.tipoWKS;
    if (opzione == 0 && ruolo == RuoloWKS::Server)
        Campi.Disponi(false, true, false);
    else if (opzione == 0 && ruolo == RuoloWKS::SlaveServer)
        Campi.Disponi(false, false, false);
    else
        Campi.Disponi(true, false, true);
}

void FrmIDTER::Continua()
{
    if (!gCollegamenti.Valido(m_legato.link))
        return Chiudi();
    qint16 codice = 0;
    Ottetti ottetti{};
    // Fills codice and ottetti from the boxes; on refusal neither is used and the stored entry
    // stays untouched.
    const EsitoControllo esito = ControllaTER(Campi.Voce(), m_legato.link, m_legato.posizione, codice, ottetti);
    if (!esito.accettato) {
        Rifiuta(esito, Campi.Caselle());
        return;
    }
    DatiSchedaTCP dati;
    dati.Descrizione = Campi.Descrizione->text();
    // The first button means local, so remote is simply its negation.
    dati.remoto = !Campi.Remoto[0]->isChecked();
    dati.livello = Campi.Protezione.LivelloScelto();
    dati.conferma = Campi.Protezione.ConfermaFirmata->isChecked();
    dati.MK = Campi.Protezione.MK->text();
    const int posizione = AddSchedaTCP(m_legato.link, codice, ottetti, m_legato.posizione, dati);

    MostraPannello(posizione, QStringLiteral("TER"));
    Chiudi();
}

} // namespace velkor::links
