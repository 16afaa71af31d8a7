/*
 * Creates or edits a MON link. The constructor fills the boxes from the stored link or with
 * proposals that depend on this workstation's role, then enables and shows fields by role and by
 * the chosen option. Continua validates through ControllaMON, gets the link's slot from
 * AddCfgSeriale and writes the fields straight into gCollegamenti. Last it updates the FrmNodi
 * tree and, for some roles, the AddTCPServer button.
 */
#include "links/windows/frmidmon.h"

#include "common/chiave_master.h"
#include "common/descrizioni_collegamenti.h"
#include "common/formato.h"
#include "common/windows/centra_finestra.h"
#include "links/albero_nodi.h"
#include "links/windows/frmnodi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velkor::links {

FrmIDMON::FrmIDMON() : EditoreLinks(gLinkCorrente, QStringLiteral("FrmIDMON"), QStringLiteral("Server ID TCP/IP"))
{
    const bool server = gPostazione.tipoWKS == RuoloWKS::Server;
    auto* layout = new QVBoxLayout(this);
    Campi = CreaVoceRete(this, layout, server ? QStringLiteral("Slave Server") : QStringLiteral("Local Server"),
                         QStringLiteral("Remote Server"));
    auto* test = new QWidget(this);
    auto* riga = new QHBoxLayout(test);
    riga->addWidget(new QLabel(QStringLiteral("Test connection every"), test));
    TimeOut = Casella(test, QStringLiteral("TimeOut"), 3, true);
    riga->addWidget(TimeOut);
    riga->addWidget(new QLabel(QStringLiteral("minutes"), test));
    // Inserted before the layout's last item, so the test row lands above whatever CreaVoceRete
    // put there last.
    layout->insertWidget(layout->count() - 1, test);
    // Never shown: it carries the link id from here to Continua, so a new and an edited link are
    // saved by the same path.
    IdN = Casella(this, QStringLiteral("IdN"), 3, true);
    IdN->hide();
    layout->addWidget(CreaPulsanti());

    Campi.Protezione.ProtectionFrame->hide();
    if (m_legato.modifica()) {
        // The position is used without a Valido test, so modifica() must imply an existing link.
        const Collegamento& c = gCollegamenti[m_legato.posizione];
        IdN->setText(Format(c.IDseriale, QStringLiteral("00")));
        MostraOttetti(Campi.RA, c.MA);
        Campi.Descrizione->setText(c.Descrizione);
        // Zero selects the first option and any other value the second; Continua stores -1 for the
        // second, which comes back here as index 1.
        Campi.Remoto[c.Remoto != 0 ? 1 : 0]->setChecked(true);
        Campi.TerID->setText(Format(c.TerminalePeer, QStringLiteral("00")));
        Campi.SerID->setText(Format(c.ServIdPeer, QStringLiteral("00")));
        TimeOut->setText(Format(c.TimeOut, QStringLiteral("000")));
        Campi.Protezione.Mostra(c.livello, c.conferma, c.MK);
    } else {
        for (QLineEdit* ottetto : Campi.RA)
            ottetto->setText(QStringLiteral("255"));
        IdN->setText(Format(IdLinkLibero(), QStringLiteral("00")));
        Campi.Descrizione->setText(QStringLiteral(" "));
        TimeOut->setText(QStringLiteral("001"));
        Campi.TerID->setText(QStringLiteral("00"));
        // A Server or remote terminal starts on "Remote Server" with a proposed server id; the
        // other roles start on the first option with their own ServId.
        if (server || gPostazione.tipoWKS == RuoloWKS::TerminaleRemoto) {
            Campi.Remoto[1]->setChecked(true);
            Campi.SerID->setText(Format(ServerProposto(), QStringLiteral("00")));
        } else {
            Campi.Remoto[0]->setChecked(true);
            Campi.SerID->setText(Format(gPostazione.ServId, QStringLiteral("00")));
        }
        Campi.Protezione.Mostra(2, -1, ChiaveMasterPredefinita(gPathApp));
    }
    // Role rules.
    const bool remotoTerminale = gPostazione.tipoWKS == RuoloWKS::TerminaleRemoto;
    Campi.Remoto[0]->setEnabled(server || !remotoTerminale);
    Campi.Remoto[1]->setEnabled(server || remotoTerminale);
    Campi.TerID->setVisible(server && Campi.Remoto[0]->isChecked());
    // isVisibleTo is needed because the dialog is not on screen yet, and isVisible would be false
    // for the label's box whatever was set above.
    Campi.LabelTerm->setVisible(Campi.TerID->isVisibleTo(this));
    // Called by hand because the buttons were checked before SeguiOpzioni connects them, so the
    // first layout would otherwise not be applied.
    OpzioneScelta(Campi.Remoto[0]->isChecked() ? 0 : 1);
    Campi.SeguiOpzioni(this, [this](int opzione) { OpzioneScelta(opzione); });
    adjustSize();
    CentraForm(this);
}

void FrmIDMON::OpzioneScelta(int opzione)
{
    if (opzione == 1)
        Campi.Disponi(true, false, true);
    else
        Campi.Disponi(false, gPostazione.tipoWKS == RuoloWKS::Server, false);
}

void FrmIDMON::Continua()
{
    qint16 Porta = 0;
    Ottetti ottetti{};
    // Fills Porta and ottetti, which are used below in place of the box texts. Nothing is stored
    // until the entry is accepted.
    const EsitoControllo esito = ControllaMON(Campi.Voce(), m_legato.posizione, Porta, ottetti);
    if (!esito.accettato) {
        Rifiuta(esito, Campi.Caselle());
        return;
    }
    const int link = AddCfgSeriale(static_cast<qint16>(Val(IdN->text())), TipoLink::MON, m_legato.posizione);
    Collegamento& c = gCollegamenti[link];
    c.MA = ottetti;
    c.IndirizzoIP = TestoIndirizzoIP(ottetti);
    c.Descrizione = Campi.Descrizione->text();
    c.Porta = Porta;
    // The port holds both ids, server times 100 plus terminal: 1205 gives server 12 and terminal
    // 5.
    c.ServIdPeer = static_cast<qint16>(Porta / 100);
    c.TerminalePeer = static_cast<qint16>(Porta % 100);
    // A negative level means no choice was made, and the link keeps the level it has.
    if (const int livello = Campi.Protezione.LivelloScelto(); livello >= 0)
        c.livello = static_cast<qint16>(livello);
    c.conferma = Campi.Protezione.ConfermaFirmata->isChecked() ? -1 : 0;
    c.MK = Campi.Protezione.MK->text();
    c.Remoto = Campi.Remoto[0]->isChecked() ? 0 : -1;
    const qint64 minuti = Val(TimeOut->text());
    // Kept within 1 to 999 minutes: 0 is stored as 1.
    c.TimeOut = minuti < 1 ? qint16{1} : static_cast<qint16>(qMin<qint64>(minuti, 999));

    FrmNodi* principale = FrmNodi::Aperta();
    if (principale) {
        const QString testo = GetDescrLinkTCP(c, gPostazione);
        if (m_legato.modifica()) {
            principale->ImpostaTestoNodo(m_nodoInModifica, testo);
        } else {
            principale->AggiungiNodoLink(link, testo);
            // The new link becomes the current one, which is what editors bound to gLinkCorrente
            // open on.
            gLinkCorrente = static_cast<qint16>(link);
        }
    }
    Chiudi();
    if (principale) {
        const bool conServer = gPostazione.tipoWKS == RuoloWKS::SlaveServer
            || gPostazione.tipoWKS == RuoloWKS::TerminaleLocale;
        // For these two roles the add button shows only while there is no MON link, so adding the
        // first one hides it. Other roles leave the button as it is.
        if (conServer)
            principale->Pulsante(QStringLiteral("AddTCPServer"))->setVisible(NessunLinkTipo(TipoLink::MON));
    }
}

} // namespace velkor::links
