#include "links/controlli_editori.h"

#include "common/formato.h"
#include "links/gestione_link.h"

#include <QList>

namespace velkor::links {

namespace {

const QString kIdFuoriIntervallo = QStringLiteral("Error : Id range 1 to 99");
const QString kIdUsato = QStringLiteral("Error : ID already used !");
const QString kOttettoFuoriIntervallo = QStringLiteral("Error : TCP/IP address range 1 to 255 !");
const QString kIndirizzoUsato = QStringLiteral("Error : TCP/IP address already used!");
const QString kChiave = QStringLiteral("Error : Master Key !");

bool InIntervallo(qint64 n, qint64 minimo, qint64 massimo)
{
    return n >= minimo && n <= massimo;
}

EsitoControllo Rifiuto(const QString& messaggio, CampoEditore fuoco)
{
    EsitoControllo e;
    e.accettato = false;
    if (!messaggio.isEmpty())
        e.messaggi << messaggio;
    e.fuoco = fuoco;
    return e;
}

// Both master keys 8 characters long and equal.
bool ChiaviValide(const QString& MK, const QString& CMK)
{
    return MK.size() == 8 && CMK.size() == 8 && MK == CMK;
}

// Station code of a server or terminal entry: ServId × 100, plus the
// terminal number when `conTerminale`.
bool CodiceStazione(const VoceRete& voce, bool conTerminale, qint16& codice, EsitoControllo& esito)
{
    const qint64 servId = Val(voce.SerID);
    if (!InIntervallo(servId, 1, 99)) {
        esito = Rifiuto(kIdFuoriIntervallo, CampoEditore::SerID);
        return false;
    }
    qint64 terminale = 0;
    if (conTerminale) {
        terminale = Val(voce.TerID);
        if (!InIntervallo(terminale, 1, 99)) {
            esito = Rifiuto(kIdFuoriIntervallo, CampoEditore::TerID);
            return false;
        }
    }
    codice = static_cast<qint16>(servId * 100 + terminale);
    return true;
}

// Every octet 0..255, one message per octet out of range.
bool OttettiValidi(const OttettiTesto& RA, Ottetti& ottetti, EsitoControllo& esito, bool conMessaggio)
{
    bool validi = true;
    for (int i = 0; i < 4; ++i) {
        const qint64 n = Val(RA[i]);
        if (!InIntervallo(n, 0, 255)) {
            validi = false;
            if (conMessaggio)
                esito.messaggi << kOttettoFuoriIntervallo;
            continue;
        }
        ottetti[i] = static_cast<qint16>(n);
    }
    if (!validi)
        esito.accettato = false;
    return validi;
}

bool ChiaveRichiesta(const VoceRete& voce, EsitoControllo& esito)
{
    if (!voce.protezioneVisibile || ChiaviValide(voce.MK, voce.CMK))
        return true;
    esito = Rifiuto(kChiave, CampoEditore::MK);
    return false;
}

// A record the entry must not clash with: its station code (-1 when it
// takes part in no comparison of codes) and its address (compared while
// `indirizzoVivo`).
struct Occupante {
    qint16 codice = -1;
    Ottetti indirizzo{};
    bool indirizzoVivo = false;
};

// The checks the server and terminal editors share, in their order: the
// station code, then one message per record already holding it, one per
// octet out of range, the first record holding the address, the keys.
EsitoControllo ControllaVoce(const VoceRete& voce, bool conTerminale, const QList<Occupante>& altri, qint16& codice,
                             Ottetti& ottetti)
{
    EsitoControllo esito;
    if (!CodiceStazione(voce, conTerminale, codice, esito))
        return esito;
    if (codice == gPostazione.IdWKS)
        return Rifiuto(kIdUsato, CampoEditore::Nessuno);
    for (const Occupante& o : altri) {
        if (o.codice == codice)
            esito.messaggi << kIdUsato;
    }
    if (!esito.messaggi.isEmpty()) {
        esito.accettato = false;
        return esito;
    }
    if (!OttettiValidi(voce.RA, ottetti, esito, true))
        return esito;
    for (const Occupante& o : altri) {
        if (o.indirizzoVivo && o.indirizzo == ottetti)
            return Rifiuto(kIndirizzoUsato, CampoEditore::RA0);
    }
    ChiaveRichiesta(voce, esito);
    return esito;
}

} // namespace

EsitoControllo ControllaWKS(int ruolo, const QString& SerID, const QString& TerID, const QString& MK,
                            const QString& CMK, qint16& IdWKS)
{
    VoceRete voce;
    voce.SerID = SerID;
    voce.TerID = TerID;
    voce.protezioneVisibile = ruolo >= 1 && ruolo <= 3;
    voce.MK = MK;
    voce.CMK = CMK;
    EsitoControllo esito;
    if (CodiceStazione(voce, ruolo == 2 || ruolo == 3, IdWKS, esito))
        ChiaveRichiesta(voce, esito);
    return esito;
}

EsitoControllo ControllaMON(const VoceRete& voce, int posizione, qint16& Porta, Ottetti& ottetti)
{
    // Station codes of the live MON links, addresses of every live link.
    QList<Occupante> altri;
    for (int l = 1; l <= gCollegamenti.Conta(); ++l) {
        const Collegamento& c = gCollegamenti[l];
        if (l == posizione)
            continue;
        const bool monVivo = c.IDseriale > 0 && c.tipo == TipoLink::MON;
        altri.append({monVivo ? c.Porta : qint16{-1}, c.MA, c.IDseriale != -1});
    }
    return ControllaVoce(voce, gPostazione.tipoWKS == RuoloWKS::Server && voce.remoto0, altri, Porta, ottetti);
}

EsitoControllo ControllaTER(const VoceRete& voce, int link, int posizione, qint16& codice, Ottetti& ottetti)
{
    // The other entries of the same TER link.
    QList<Occupante> altri;
    const Collegamento& c = gCollegamenti[link];
    for (int n = 1; n <= c.Schedini.Conta(); ++n) {
        const Schedino& s = c.Schedini[n];
        if (n != posizione)
            altri.append({s.IdScheda, s.SA, s.IdScheda != -1});
    }
    return ControllaVoce(voce, gPostazione.tipoWKS == RuoloWKS::Server && voce.remoto0, altri, codice, ottetti);
}

EsitoControllo ControllaTCP(const QString& IdN, const OttettiTesto& RA, int link, int posizione, qint16& numero,
                            Ottetti& ottetti)
{
    EsitoControllo esito;
    const qint64 n = Val(IdN);
    if (!InIntervallo(n, 1, 499))
        return Rifiuto(QStringLiteral("Error : id range 1 to 499 !"), CampoEditore::IdN);
    numero = static_cast<qint16>(n);
    if (!OttettiValidi(RA, ottetti, esito, false))
        return esito;
    // The same link first, then every other live link of the TCP family.
    const auto controllaLink = [&](int l) {
        const Collegamento& c = gCollegamenti[l];
        for (int p = 1; p <= c.Schedini.Conta(); ++p) {
            const Schedino& s = c.Schedini[p];
            if (s.IdScheda == -1 || (l == link && p == posizione))
                continue;
            if (s.SA == ottetti) {
                esito = Rifiuto(kIndirizzoUsato, CampoEditore::RA0);
                return false;
            }
            if (s.IdScheda == numero) {
                esito = Rifiuto(QStringLiteral("Error : Id already used !"), CampoEditore::IdN);
                return false;
            }
        }
        return true;
    };
    if (!controllaLink(link))
        return esito;
    for (int l = 1; l <= gCollegamenti.Conta(); ++l) {
        const Collegamento& c = gCollegamenti[l];
        const bool famigliaTCP = c.tipo == TipoLink::TCP || c.tipo == TipoLink::TTV || c.tipo == TipoLink::TOB;
        if (l != link && c.IDseriale != -1 && famigliaTCP && !controllaLink(l))
            return esito;
    }
    return esito;
}

} // namespace velkor::links
