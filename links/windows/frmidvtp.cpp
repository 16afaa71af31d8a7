/*
 * Edits one record of gControlliTape in a small dialog. The constructor loads the bound record, or
 * proposes values for a new one, and Continua checks the entries, saves them, updates the tree and
 * closes. The two share m_legato, the binding held by the base class, which tells edit from add
 * and gives the position.
 */
#include "links/windows/frmidvtp.h"

#include "common/formato.h"
#include "links/albero_nodi.h"

#include <QHBoxLayout>

namespace velkor::links {

FrmIDVTP::FrmIDVTP() : EditoreLinks(gFiglioCorrente, QStringLiteral("FrmIDVTP"), QStringLiteral("VIDEO CAMERA ID"))
{
    auto* layout = new QVBoxLayout(this);
    auto* campi = new QWidget(this);
    auto* riga = new QHBoxLayout(campi);
    IdN = Casella(campi, QStringLiteral("IdN"), 4, true);
    riga->addWidget(Cornice(campi, QStringLiteral("ID"), IdN));
    NumPorta = Casella(campi, QStringLiteral("NumPorta"), 2, true);
    riga->addWidget(Cornice(campi, QStringLiteral("Port Number"), NumPorta));
    layout->addWidget(campi);
    Seriali = CreaCampiSeriali(this, layout);
    layout->addWidget(CreaPulsanti());

    // Edit mode alone is not enough: the position is tested before the table is indexed, and an
    // invalid one gets the new-record proposal below.
    if (m_legato.modifica() && gControlliTape.Valido(m_legato.posizione)) {
        const TControlloTape& t = gControlliTape[m_legato.posizione];
        IdN->setText(Format(t.idTape, QStringLiteral("000")));
        NumPorta->setText(Format(t.Porta));
        Seriali.Mostra({OpzioneSeriale(GruppoBaude, t.Baude), OpzioneSeriale(GruppoParita, t.Parita),
                        OpzioneSeriale(GruppoDataBit, t.DataBit), OpzioneSeriale(GruppoStopBit, t.StopBit)});
    } else {
        IdN->setText(Format(IdTapeLibero(), QStringLiteral("000")));
        NumPorta->setText(QStringLiteral("1"));
        Seriali.Mostra({OpzioneSeriale(GruppoBaude, QStringLiteral("4800")), OpzioneSeriale(GruppoParita, QStringLiteral("N")),
                        OpzioneSeriale(GruppoDataBit, QStringLiteral("8")), OpzioneSeriale(GruppoStopBit, QStringLiteral("1"))});
    }
    Dimensiona(false);
}

void FrmIDVTP::Continua()
{
    qint16 id = 0;
    // The check hands back the id through its last argument, and the save uses that number instead
    // of reading the text again.
    const EsitoControllo esito = ControllaTape(IdN->text(), NumPorta->text(), m_legato.posizione, id);
    if (!esito.accettato) {
        // Leaves the window open and the table unsaved; the map links each field code to its box.
        Rifiuta(esito, {{CampoEditore::IdN, IdN}, {CampoEditore::NumPorta, NumPorta}});
        return;
    }
    // From here the returned position, not m_legato.posizione, addresses the record.
    const int posizione = SalvaVideoTape(id, m_legato.posizione, Seriali.Scelta(NumPorta->text()), m_legato.tipo);
    MostraFiglio(posizione, GetDescrTape(gControlliTape[posizione]));
    Chiudi();
}

} // namespace velkor::links
