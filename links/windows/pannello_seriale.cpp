/*
 * Edits one panel record in the Schedini of a link, with an id and an address whose label, length
 * and proposal come from the caller. The constructor loads the bound record or proposes a new one;
 * Continua checks, stores, updates the tree and closes. Both find the record through m_legato.
 */
#include "links/windows/pannello_seriale.h"

#include "common/formato.h"
#include "links/albero_nodi.h"

#include <QHBoxLayout>

namespace velkor::links {

EditorePannelloSeriale::EditorePannelloSeriale(const QString& nome, const QString& tipoLink, const QString& etichetta,
                                               int lunghezza, const QString& proposta, const QString& suggerimento,
                                               bool modificabile)
    : EditoreLinks(gFiglioCorrente, nome, QStringLiteral("Control ID PAD")), m_tipoLink(tipoLink)
{
    auto* layout = new QVBoxLayout(this);
    auto* righe = new QWidget(this);
    auto* griglia = new QHBoxLayout(righe);
    griglia->addWidget(new QLabel(QStringLiteral("ID"), righe));
    IdN = Casella(righe, QStringLiteral("IdN"), 4, true);
    griglia->addWidget(IdN);
    griglia->addWidget(new QLabel(etichetta, righe));
    IndPad = Casella(righe, QStringLiteral("IndPad"), lunghezza, false);
    // A read-only address still shows its proposal and is checked and saved like a typed one.
    IndPad->setReadOnly(!modificabile);
    griglia->addWidget(IndPad);
    if (!suggerimento.isEmpty())
        griglia->addWidget(new QLabel(suggerimento, righe));
    layout->addWidget(righe);
    layout->addWidget(CreaPulsanti());

    // The link is tested before its Schedini is indexed, then the position within it.
    if (m_legato.modifica() && gCollegamenti.Valido(m_legato.link)
        && gCollegamenti[m_legato.link].Schedini.Valido(m_legato.posizione)) {
        const Schedino& s = gCollegamenti[m_legato.link].Schedini[m_legato.posizione];
        IdN->setText(Format(s.IdScheda, QStringLiteral("000")));
        IndPad->setText(s.IndPAD);
    } else if (gCollegamenti.Valido(m_legato.link)) {
        // The proposed id depends on the link, so with an invalid link both boxes stay empty.
        IdN->setText(Format(IdSchedaLibero(m_legato.link), QStringLiteral("000")));
        IndPad->setText(proposta);
    }
    Dimensiona(false);
}

void EditorePannelloSeriale::Continua()
{
    // Without a valid link there is nowhere to store the panel, so the window closes unsaved.
    if (!gCollegamenti.Valido(m_legato.link))
        return Chiudi();
    qint16 id = 0;
    QString indirizzo;
    const EsitoControllo esito =
        ControllaPannelloSeriale(m_tipoLink, IdN->text(), IndPad->text(), m_legato.link, m_legato.posizione, id, indirizzo);
    if (!esito.accettato) {
        Rifiuta(esito, {{CampoEditore::IdN, IdN}, {CampoEditore::IndPad, IndPad}});
        return;
    }
    // Stores the id and address returned by the check, not the raw text; the resulting position
    // identifies the panel to show.
    const int posizione = AddSchedaSeriale(m_legato.link, id, indirizzo, m_legato.posizione);
    MostraPannello(posizione, QStringLiteral("CEN"));
    Chiudi();
}

} // namespace velkor::links
