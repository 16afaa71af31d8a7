/*
 * Edits the global workstation record gPostazione and brings the links and the tree in line with
 * the chosen role. The constructor loads the record, and each radio button that becomes checked
 * runs MostraRuolo to show the fields its role needs. Continua checks the entries, writes the
 * record, prunes the links, rebuilds the tree and closes, then may press an Add button of the main
 * window for a link the role still needs.
 */
#include "links/windows/frmidwks.h"

#include "common/descrizioni_collegamenti.h"
#include "common/formato.h"
#include "common/windows/centra_finestra.h"
#include "links/albero_nodi.h"
#include "links/ruoli.h"
#include "links/windows/frmnodi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velkor::links {

FrmIDWKS::FrmIDWKS() : EditoreLinks(0, QStringLiteral("FrmIDWKS"), QStringLiteral("Terminal ID"))
{
    auto* layout = new QVBoxLayout(this);
    auto* cornice = new QGroupBox(QStringLiteral("Description"), this);
    Descrizione = Casella(cornice, QStringLiteral("Descrizione"), 30, false);
    (new QVBoxLayout(cornice))->addWidget(Descrizione);
    layout->addWidget(cornice);

    auto* numeri = new QWidget(this);
    auto* righe = new QHBoxLayout(numeri);
    righe->addWidget(new QLabel(QStringLiteral("Serv. ID"), numeri));
    SerID = Casella(numeri, QStringLiteral("SerID"), 2, true);
    righe->addWidget(SerID);
    LabelTerID = new QLabel(QStringLiteral("Term. ID"), numeri);
    righe->addWidget(LabelTerID);
    TerID = Casella(numeri, QStringLiteral("TerID"), 2, true);
    righe->addWidget(TerID);
    layout->addWidget(numeri);

    FrmTipo = new QGroupBox(this);
    FrmTipo->setObjectName(QStringLiteral("FrmTipo"));
    auto* ruoli = new QVBoxLayout(FrmTipo);
    const QStringList didascalie{"Stand Alone", "Server", "Server Slave", "Terminal Local", "Terminal Remote"};
    for (int i = 0; i < 5; ++i) {
        TipoWKS[i] = new QRadioButton(didascalie[i], FrmTipo);
        TipoWKS[i]->setObjectName(QStringLiteral("TipoWKS%1").arg(i));
        ruoli->addWidget(TipoWKS[i]);
        // The signal also fires for the button being released, so that call is filtered out. The
        // connection exists before the load below, so checking the stored role adjusts the fields
        // too.
        connect(TipoWKS[i], &QRadioButton::toggled, this, [this, i](bool scelto) {
            if (scelto)
                MostraRuolo(i);
        });
    }
    layout->addWidget(FrmTipo);

    FrmDBpath = new QGroupBox(QStringLiteral("DataBase Path"), this);
    FrmDBpath->setObjectName(QStringLiteral("FrmDBpath"));
    DBPath = Casella(FrmDBpath, QStringLiteral("DBPath"), 255, false);
    (new QVBoxLayout(FrmDBpath))->addWidget(DBPath);
    layout->addWidget(FrmDBpath);

    Protezione = CreaProtezione(this);
    layout->addWidget(Protezione.ProtectionFrame);
    layout->addWidget(CreaPulsanti());

    // Load.
    SerID->setText(Format(gPostazione.ServId, QStringLiteral("00")));
    TerID->setText(Format(gPostazione.NumTerminale, QStringLiteral("00")));
    Descrizione->setText(gPostazione.Descrizione.isEmpty() ? QStringLiteral(" ") : gPostazione.Descrizione);
    DBPath->setText(gPostazione.DBPath);
    // A stored role outside 0..4 checks no button, and RuoloScelto then reports 0.
    if (gPostazione.tipoWKS >= 0 && gPostazione.tipoWKS <= 4)
        TipoWKS[gPostazione.tipoWKS]->setChecked(true);
    MostraRuolo(gPostazione.tipoWKS);
    Protezione.Mostra(gPostazione.livello, gPostazione.conferma, gPostazione.MK);
    adjustSize();
    CentraForm(this);
}

// Role 1 shows the database path and protection without the terminal number, roles 2 and 3 show
// all of them, and 0 and 4 none. A role out of range leaves the fields as they are.
void FrmIDWKS::MostraRuolo(int ruolo)
{
    if (ruolo < 0 || ruolo > 4)
        return;
    const bool terminale = ruolo == 2 || ruolo == 3;
    const bool rete = ruolo >= 1 && ruolo <= 3;
    FrmDBpath->setVisible(rete);
    LabelTerID->setVisible(terminale);
    TerID->setVisible(terminale);
    Protezione.ProtectionFrame->setVisible(rete);
}

// The radio buttons share one parent and exclude each other, so the direction of the scan does not
// affect the result.
int FrmIDWKS::RuoloScelto() const
{
    for (int i = 4; i >= 0; --i) {
        if (TipoWKS[i]->isChecked())
            return i;
    }
    return 0;
}

void FrmIDWKS::Continua()
{
    const int ruolo = RuoloScelto();
    qint16 IdWKS = 0;
    const EsitoControllo esito =
        ControllaWKS(ruolo, SerID->text(), TerID->text(), Protezione.MK->text(), Protezione.CMK->text(), IdWKS);
    if (!esito.accettato) {
        Rifiuta(esito, {{CampoEditore::SerID, SerID}, {CampoEditore::TerID, TerID}, {CampoEditore::MK, Protezione.MK}});
        return;
    }

    Postazione& p = gPostazione;
    p.Descrizione = Descrizione->text();
    p.tipoWKS = static_cast<qint16>(ruolo);
    p.IdWKS = IdWKS;
    // The code holds server * 100 + terminal: 1203 gives server 12 and terminal 3.
    p.ServId = static_cast<qint16>(IdWKS / 100);
    p.NumTerminale = static_cast<qint16>(IdWKS % 100);
    // A negative choice keeps the level already stored.
    if (const int livello = Protezione.LivelloScelto(); livello >= 0)
        p.livello = static_cast<qint16>(livello);
    // The flag is stored as -1 for yes and 0 for no.
    p.conferma = Protezione.ConfermaFirmata->isChecked() ? -1 : 0;
    p.MK = Protezione.MK->text();
    // Roles 0 and 4 drop the path even if the hidden box still holds text. Otherwise "/data/db"
    // becomes "/data/db/", while an empty path stays empty instead of turning into "/".
    QString cartella = ruolo == 0 || ruolo == 4 ? QString() : Trim(DBPath->text());
    if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/')))
        cartella += QLatin1Char('/');
    p.DBPath = cartella;
    gModificaNodo = 0;

    // Must run before the rebuild, which draws the tree from the tables.
    PotaturaRuolo();
    FrmNodi* principale = FrmNodi::Aperta();
    if (principale)
        principale->RicostruisciAlbero();
    // Proprieta disabled the main window, and a click on a disabled button does nothing, so the
    // follow-up waits until this editor has closed.
    Chiudi();
    if (!principale)
        return;
    switch (SeguitoDopoRuolo()) {
    case SeguitoRuolo::AggiungiServer:
        principale->Premi(QStringLiteral("AddTCPServer"));
        break;
    case SeguitoRuolo::AggiungiTerminali:
        principale->Premi(QStringLiteral("AddTCPTerminale"));
        break;
    case SeguitoRuolo::Nessuno:
        break;
    }
}

} // namespace velkor::links
