/*
 * Edits one link's description, port and serial settings. The constructor binds the dialog to
 * gLinkCorrente and fills the boxes from CaricaFormSeriale. Continua checks the port, stores the
 * result with SalvaFormSeriale and puts the text it returns on the link's node in FrmNodi. Both
 * test the link with Valido first: an invalid one leaves the boxes unfilled, and Continua then
 * just closes.
 */
#include "links/windows/frmcomm.h"

#include "links/albero_nodi.h"
#include "links/windows/frmnodi.h"

#include <QApplication>

namespace velkor::links {

frmcomm::frmcomm() : EditoreLinks(gLinkCorrente, QStringLiteral("frmcomm"), QStringLiteral("Serial Settings"))
{
    auto* layout = new QVBoxLayout(this);
    QVBoxLayout* interno = CreaCorniceLink(this, 20, frmCfgSeriale, Descrizione, NumPorta);
    Seriali = CreaCampiSeriali(frmCfgSeriale, interno);
    layout->addWidget(frmCfgSeriale);
    layout->addWidget(CreaPulsanti(QStringLiteral("&Set"), QStringLiteral("ImpCommButton"),
                                   QStringLiteral("AnnullaImpCommButton")));
    ImpCommButton = ContinuaIDButton;
    AnnullaImpCommButton = AnnullaIDButton;

    if (gCollegamenti.Valido(m_legato.link)) {
        // Override cursors stack, so each set needs its restore; a return added between the two
        // would leave the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const FormSeriale f = CaricaFormSeriale(m_legato.link);
        frmCfgSeriale->setTitle(f.cornice);
        Descrizione->setText(f.Descrizione);
        NumPorta->setText(f.NumPorta);
        Seriali.Mostra(f.opzioni);
        Seriali.Visibili(gCollegamenti[m_legato.link].tipo != TipoLink::DIR);
        QApplication::restoreOverrideCursor();
    }
    Dimensiona(true);
}

void frmcomm::Continua()
{
    const int link = m_legato.link;
    if (!gCollegamenti.Valido(link))
        return Chiudi();
    const EsitoControllo esito = ControllaPortaLink(NumPorta->text(), link, true);
    if (!esito.accettato) {
        Rifiuta(esito, {{CampoEditore::NumPorta, NumPorta}});
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A DIR link's serial texts are not shown, so they stay as stored.
    SceltaSeriale scelta = Seriali.Scelta(NumPorta->text());
    if (gCollegamenti[link].tipo == TipoLink::DIR)
        scelta = SceltaSeriale{};
    // Set again because the reset for a DIR link also empties the port, which must still be saved.
    scelta.NumPorta = NumPorta->text();
    const QString testo = SalvaFormSeriale(link, Descrizione->text(), scelta);
    QApplication::restoreOverrideCursor();
    // With no FrmNodi window open the link is still saved; there is just no node to relabel.
    if (FrmNodi* principale = FrmNodi::Aperta())
        principale->ImpostaTestoNodo(ChiaveLink(link), testo);
    Chiudi();
}

} // namespace velkor::links
