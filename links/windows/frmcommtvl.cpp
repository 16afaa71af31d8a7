#include "links/windows/frmcommtvl.h"

#include "common/formato.h"
#include "links/albero_nodi.h"
#include "links/windows/frmnodi.h"

namespace velkor::links {

FrmCommTvl::FrmCommTvl()
    : EditoreLinks(gLinkCorrente, QStringLiteral("FrmCommTvl"), QStringLiteral("Tavelo Comm Settings"))
{
    auto* layout = new QVBoxLayout(this);
    CreaCorniceLink(this, 30, frmCfgSeriale, Descrizione, NumPorta);
    layout->addWidget(frmCfgSeriale);
    layout->addWidget(CreaPulsanti(QStringLiteral("&Set")));

    if (gCollegamenti.Valido(m_legato.link)) {
        const Collegamento& c = gCollegamenti[m_legato.link];
        if (c.tipo == TipoLink::OBX)
            setWindowTitle(QStringLiteral("Orbex Comm Settings"));
        frmCfgSeriale->setTitle(QStringLiteral("Config ID :") + Format(c.IDseriale, QStringLiteral("00")));
        Descrizione->setText(c.Descrizione.trimmed());
        NumPorta->setText(Format(c.Porta));
    }
    // A link just created is closed by Set alone.
    AnnullaIDButton->setEnabled(m_legato.modifica());
    Dimensiona(false);
}

void FrmCommTvl::Continua()
{
    const int link = m_legato.link;
    if (!gCollegamenti.Valido(link))
        return Chiudi();
    const EsitoControllo esito = ControllaPortaLink(NumPorta->text(), link, false);
    if (!esito.accettato) {
        Rifiuta(esito, {{CampoEditore::NumPorta, NumPorta}});
        return;
    }
    // The serial texts are those of the link's type: only the port changes.
    SceltaSeriale soloPorta;
    soloPorta.NumPorta = NumPorta->text();
    const QString testo = SalvaFormSeriale(link, Descrizione->text(), soloPorta);
    FrmNodi* principale = FrmNodi::Aperta();
    if (principale)
        principale->ImpostaTestoNodo(ChiaveLink(link), testo);
    const bool nuovo = !m_legato.modifica();
    const QString tipo = gCollegamenti[link].tipo;
    Chiudi();
    // A new TVL or OBX link goes on to its first panel (a BRK link has none).
    if (nuovo && principale && (tipo == TipoLink::TVL || tipo == TipoLink::OBX)) {
        principale->UpdateNode(ChiaveLink(link));
        principale->Premi(QStringLiteral("AddCentr"));
    }
}

} // namespace velkor::links
