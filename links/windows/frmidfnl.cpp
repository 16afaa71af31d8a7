/*
 * Edits one relay card, either an existing one or one about to be added. The constructor fills
 * four boxes from gSchedeRelay or with proposed values. Continua sends their texts through
 * ControllaSchedaRele, which fills a SchedaReleControllata, and passes those checked values to
 * SalvaSchedaRele. The position that returns then drives the update of the card's node.
 */
#include "links/windows/frmidfnl.h"

#include "common/formato.h"
#include "links/albero_nodi.h"

#include <QGridLayout>

namespace velkor::links {

FrmIDFNL::FrmIDFNL() : EditoreLinks(gFiglioCorrente, QStringLiteral("FrmIDFNL"), QStringLiteral("RELAY CARD ID"))
{
    auto* layout = new QVBoxLayout(this);
    auto* campi = new QWidget(this);
    auto* griglia = new QGridLayout(campi);
    IdN = Casella(campi, QStringLiteral("IdN"), 4, true);
    AddrLed = Casella(campi, QStringLiteral("AddrLed"), 3, false);
    Card_Index = Casella(campi, QStringLiteral("Card_Index"), 1, true);
    Irq = Casella(campi, QStringLiteral("Irq"), 2, true);
    // Each row ties a label and a hint to its box; the order here is the order on screen.
    const struct {
        const char* etichetta;
        QLineEdit* casella;
        const char* suggerimento;
    } righe[] = {{"ID", IdN, ""}, {"Address", AddrLed, "000 ...FFF"}, {"Card Index", Card_Index, "0 ... 7"}, {"IRQ", Irq, ""}};
    int r = 0;
    for (const auto& riga : righe) {
        griglia->addWidget(new QLabel(QString::fromLatin1(riga.etichetta), campi), r, 0);
        griglia->addWidget(riga.casella, r, 1);
        griglia->addWidget(new QLabel(QString::fromLatin1(riga.suggerimento), campi), r, 2);
        ++r;
    }
    layout->addWidget(campi);
    layout->addWidget(CreaPulsanti());

    // A position that is no longer valid is treated like a new card and gets the proposed values.
    if (m_legato.modifica() && gSchedeRelay.Valido(m_legato.posizione)) {
        const SchedaRelay& s = gSchedeRelay[m_legato.posizione];
        IdN->setText(Format(s.IdFenlo, QStringLiteral("000")));
        // Only the last three characters are shown, so a stored "0020" would appear as "020".
        AddrLed->setText(s.AddrLed.right(3));
        Card_Index->setText(Format(s.CardIndex, QStringLiteral("0")));
        Irq->setText(Format(s.Irq, QStringLiteral("00")));
    } else {
        IdN->setText(Format(IdSchedaReleLibero(), QStringLiteral("000")));
        AddrLed->setText(QStringLiteral("020"));
        Card_Index->setText(QStringLiteral("0"));
        Irq->setText(QStringLiteral("01"));
    }
    Dimensiona(false);
}

void FrmIDFNL::Continua()
{
    SchedaReleControllata scheda;
    const EsitoControllo esito =
        ControllaSchedaRele(IdN->text(), AddrLed->text(), Card_Index->text(), Irq->text(), m_legato.posizione, scheda);
    if (!esito.accettato) {
        Rifiuta(esito, {{CampoEditore::IdN, IdN}, {CampoEditore::AddrLed, AddrLed}, {CampoEditore::Card_Index, Card_Index}});
        return;
    }
    // m_legato.tipo carries the kind the card was added as, since no box holds it. Use the
    // returned position from here on, because a new card had none of its own before the save.
    const int posizione =
        SalvaSchedaRele(scheda.id, scheda.AddrLed, scheda.CardIndex, scheda.Irq, m_legato.posizione, m_legato.tipo);
    MostraFiglio(posizione, TestoSchedaRele(posizione));
    Chiudi();
}

} // namespace velkor::links
