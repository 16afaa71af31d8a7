/*
 * Adds or edits one panel in the Schedini of a link. The constructor binds to gFiglioCorrente and
 * loads the stored panel, or proposes a free number, address octets of 255 and a one-minute test
 * interval. Continua has ControllaTCP turn the texts into a number and octets, gathers the rest in
 * DatiSchedaTCP and hands all of it to AddSchedaTCP. The position returned is then shown as a
 * "CEN" node.
 */
#include "links/windows/frmidtcp.h"

#include "common/descrizioni_collegamenti.h"
#include "common/formato.h"
#include "common/windows/centra_finestra.h"
#include "links/albero_nodi.h"
#include "links/windows/frmnodi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velkor::links {

FrmIDTCP::FrmIDTCP() : EditoreLinks(gFiglioCorrente, QStringLiteral("FrmIDTCP"), QStringLiteral("Control ID TCP"))
{
    auto* layout = new QVBoxLayout(this);
    auto* numero = new QWidget(this);
    auto* riga = new QHBoxLayout(numero);
    riga->addWidget(new QLabel(QStringLiteral("Control ID"), numero));
    IdN = Casella(numero, QStringLiteral("IdN"), 3, true);
    riga->addWidget(IdN);
    layout->addWidget(numero);
    layout->addWidget(CreaIndirizzo(this, RA));
    auto* cornice = new QGroupBox(QStringLiteral("Description"), this);
    Descrizione = Casella(cornice, QStringLiteral("Descrizione"), 30, false);
    (new QVBoxLayout(cornice))->addWidget(Descrizione);
    layout->addWidget(cornice);
    auto* test = new QWidget(this);
    auto* rigaTest = new QHBoxLayout(test);
    rigaTest->addWidget(new QLabel(QStringLiteral("Test connection every"), test));
    TimeOut = Casella(test, QStringLiteral("TimeOut"), 3, true);
    rigaTest->addWidget(TimeOut);
    rigaTest->addWidget(new QLabel(QStringLiteral("minutes"), test));
    layout->addWidget(test);
    layout->addWidget(CreaPulsanti());

    if (m_legato.modifica()) {
        // Neither index is tested here, so modifica() must imply that both the link and the panel
        // exist.
        const Schedino& s = gCollegamenti[m_legato.link].Schedini[m_legato.posizione];
        IdN->setText(Format(s.IdScheda, QStringLiteral("000")));
        MostraOttetti(RA, s.SA);
        Descrizione->setText(s.Descrizione);
        TimeOut->setText(Format(s.timeout, QStringLiteral("000")));
    } else {
        for (QLineEdit* ottetto : RA)
            ottetto->setText(QStringLiteral("255"));
        Descrizione->setText(QStringLiteral(" "));
        // The number is sought within this link alone, so it depends on m_legato.link; a free 7 is
        // shown as "007".
        IdN->setText(Format(IdSchedaLibero(m_legato.link), QStringLiteral("000")));
        TimeOut->setText(QStringLiteral("001"));
    }
    adjustSize();
    CentraForm(this);
}

void FrmIDTCP::Continua()
{
    // The panel is stored inside its link, so without a valid link there is nothing to save into
    // and the window just closes.
    if (!gCollegamenti.Valido(m_legato.link))
        return Chiudi();
    qint16 numero = 0;
    Ottetti ottetti{};
    const EsitoControllo esito = ControllaTCP(IdN->text(), TestoOttetti(RA), m_legato.link, m_legato.posizione, numero, ottetti);
    if (!esito.accettato) {
        // The four octets are checked as one address, and a refusal of it is tied to the first
        // box.
        Rifiuta(esito, {{CampoEditore::IdN, IdN}, {CampoEditore::RA0, RA[0]}});
        return;
    }
    // Only the description and interval are set; the other members keep their defaults, as this
    // dialog has no boxes for them.
    DatiSchedaTCP dati;
    dati.Descrizione = Descrizione->text();
    dati.timeout = Val(TimeOut->text());
    const int posizione = AddSchedaTCP(m_legato.link, numero, ottetti, m_legato.posizione, dati);

    MostraPannello(posizione, QStringLiteral("CEN"));
    Chiudi();
}

} // namespace velkor::links
