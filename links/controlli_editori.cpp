/*
 * Checks what was typed in the editors before it is stored: texts become numbers, ranges are
 * tested, and the values are compared with the live records of the global tables. The answer is an
 * EsitoControllo with the verdict, the messages to show and the field to focus, while converted
 * values come back through reference arguments. Those count only after an acceptance, since some
 * are written before a later test refuses. The record being edited is left out of the comparisons,
 * so saving it unchanged does not clash with itself. The order of the tests decides which message
 * appears.
 */
#include "links/controlli_editori.h"

#include "common/formato.h"
#include "links/albero_nodi.h"
#include "links/gestione_link.h"

#include <QList>
#include <limits>

namespace velkor::links {

namespace {

const QString kIdFuoriIntervallo = QStringLiteral("Error : Id range 1 to 99");
// The "already used" texts differ in capitals and spacing from editor to editor, so merging them
// would change what the user sees.
const QString kIdUsato = QStringLiteral("Error : ID already used !");
const QString kOttettoFuoriIntervallo = QStringLiteral("Error : TCP/IP address range 1 to 255 !");
const QString kIndirizzoUsato = QStringLiteral("Error : TCP/IP address already used!");
const QString kChiave = QStringLiteral("Error : Master Key !");
const QString kIdUsatoSpazio = QStringLiteral("Error : Id already used !");
const QString kIdUsatoPannello = QStringLiteral("Error : Id already used!");
const QString kPortaLinkUsata = QStringLiteral("Error : Com Port already used!");
const QString kPortaTapeUsata = QStringLiteral("Error : porta already used!");

bool InIntervallo(qint64 n, qint64 minimo, qint64 massimo)
{
    return n >= minimo && n <= massimo;
}

EsitoControllo Rifiuto(const QString& messaggio, CampoEditore fuoco)
{
    EsitoControllo e;
    e.accettato = false;
    // An empty text makes a silent refusal: `accettato` is false and there is no message to show.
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
    // Server 12 with terminal 5 gives 1205, server 12 alone 1200. Terminals start at 1, so a code
    // ending in 00 is a server's, and the highest code, 9999, fits a qint16.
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
            // The server and terminal editors ask for messages; ControllaTCP does not, and its
            // refusal is silent.
            if (conMessaggio)
                esito.messaggi << kOttettoFuoriIntervallo;
            // Goes on to the remaining octets, so 300 and 999 in one address give two messages.
            // The place of a bad octet in `ottetti` is not written.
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
    // Keys are checked only while their fields are shown, so hidden ones cannot block the entry.
    if (!voce.protezioneVisibile || ChiaviValide(voce.MK, voce.CMK))
        return true;
    esito = Rifiuto(kChiave, CampoEditore::MK);
    return false;
}

// A record the entry must not clash with: its station code (-1 when it
// takes part in no comparison of codes) and its address (compared while
// `indirizzoVivo`).
struct Occupante {
    // Codes from CodiceStazione are 100 or more, so -1 matches none of them.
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
    // The workstation's own code is refused before the other records are looked at.
    if (codice == gPostazione.IdWKS)
        return Rifiuto(kIdUsato, CampoEditore::Nessuno);
    for (const Occupante& o : altri) {
        if (o.codice == codice)
            esito.messaggi << kIdUsato;
    }
    // The messages were added to a result that still counts as accepted, so the refusal must be
    // set here. Returning now keeps address errors from mixing with code clashes.
    if (!esito.messaggi.isEmpty()) {
        esito.accettato = false;
        return esito;
    }
    // Must come before the address comparison: after a bad octet `ottetti` is only partly filled.
    if (!OttettiValidi(voce.RA, ottetti, esito, true))
        return esito;
    for (const Occupante& o : altri) {
        if (o.indirizzoVivo && o.indirizzo == ottetti)
            return Rifiuto(kIndirizzoUsato, CampoEditore::RA0);
    }
    // The returned bool is not needed, as a refusal is written into `esito`.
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
    // Roles 1 to 3 need the master keys, and 2 and 3 a terminal number too: with SerID 4 and TerID
    // 7, role 1 gives IdWKS 400 and role 2 gives 407.
    voce.protezioneVisibile = ruolo >= 1 && ruolo <= 3;
    voce.MK = MK;
    voce.CMK = CMK;
    EsitoControllo esito;
    // The keys are tested only once the code has passed, otherwise their refusal would replace the
    // message about the id.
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
        // In a MON link Porta holds the station code, while serial links keep their COM port
        // there. The -1 keeps other types out of the code comparison, though their addresses are
        // still compared.
        const bool monVivo = c.IDseriale > 0 && c.tipo == TipoLink::MON;
        altri.append({monVivo ? c.Porta : qint16{-1}, c.MA, c.IDseriale != -1});
    }
    // A terminal number is asked for only on a server workstation with `remoto0` set; otherwise
    // the code is the server number × 100.
    return ControllaVoce(voce, gPostazione.tipoWKS == RuoloWKS::Server && voce.remoto0, altri, Porta, ottetti);
}

EsitoControllo ControllaTER(const VoceRete& voce, int link, int posizione, qint16& codice, Ottetti& ottetti)
{
    // The other entries of the same TER link.
    QList<Occupante> altri;
    const Collegamento& c = gCollegamenti[link];
    for (int n = 1; n <= c.Schedini.Conta(); ++n) {
        const Schedino& s = c.Schedini[n];
        // IdScheda is compared as the station code here, and the -1 of a deleted entry doubles as
        // "no code". Entries of other links are not compared, so a code may occur again there.
        if (n != posizione)
            altri.append({static_cast<qint16>(s.IdScheda), s.SA, s.IdScheda != -1});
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
        // Stops at the first clash with `esito` already filled. When one panel matches on both
        // address and id, the address is reported.
        const Collegamento& c = gCollegamenti[l];
        for (int p = 1; p <= c.Schedini.Conta(); ++p) {
            const Schedino& s = c.Schedini[p];
            // Link and position are tested together, because the same position under another link
            // is a different panel.
            if (s.IdScheda == -1 || (l == link && p == posizione))
                continue;
            if (s.SA == ottetti) {
                esito = Rifiuto(kIndirizzoUsato, CampoEditore::RA0);
                return false;
            }
            if (s.IdScheda == numero) {
                esito = Rifiuto(kIdUsatoSpazio, CampoEditore::IdN);
                return false;
            }
        }
        return true;
    };
    // The panel's own link is searched whatever its type or state, and the loop below then leaves
    // it out.
    if (!controllaLink(link))
        return esito;
    for (int l = 1; l <= gCollegamenti.Conta(); ++l) {
        const Collegamento& c = gCollegamenti[l];
        // The three types share one set of panel ids and addresses: id 20 on a TCP link is refused
        // if a live TOB link has a panel 20.
        const bool famigliaTCP = c.tipo == TipoLink::TCP || c.tipo == TipoLink::TTV || c.tipo == TipoLink::TOB;
        if (l != link && c.IDseriale != -1 && famigliaTCP && !controllaLink(l))
            return esito;
    }
    return esito;
}

namespace {

// The types whose port is a COM port of this PC.
bool LinkSuPortaSeriale(const QString& tipo, bool conComandi)
{
    static const QStringList tipi{"LIR", "DIR", "PAD", "TVL", "BRK", "OBX", "SCH"};
    // CMD links count only on request. ControllaTape passes false, so a tape controller may take
    // the port of a CMD link.
    return tipi.contains(tipo) || (conComandi && tipo == TipoLink::CMD);
}

// The first live serial link other than `escluso` on that port.
bool PortaDiUnLink(qint16 porta, int escluso, bool conComandi)
{
    for (int l = 1; l <= gCollegamenti.Conta(); ++l) {
        const Collegamento& c = gCollegamenti[l];
        // Positions start at 1, so an `escluso` of 0 leaves no link out.
        if (l != escluso && c.IDseriale != -1 && LinkSuPortaSeriale(c.tipo, conComandi) && c.Porta == porta)
            return true;
    }
    return false;
}

bool TipoEprom(const QString& codice)
{
    const auto lettera = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
    // "abz" passes, "bab" and "a1b" do not. Capitals fail, so the caller lowers the text first.
    return codice.size() == 3 && codice[0] == QLatin1Char('a') && lettera(codice[1]) && lettera(codice[2]);
}

// The hexadecimal digits at the start of the trimmed text, as a number.
qint64 ValoreEsadecimale(const QString& testo)
{
    return Val(QStringLiteral("&H") + testo.trimmed());
}

} // namespace

EsitoControllo ControllaPortaLink(const QString& NumPorta, int link, bool conComandi)
{
    if (PortaDiUnLink(PortaDaTesto(NumPorta), link, conComandi))
        return Rifiuto(kPortaLinkUsata, CampoEditore::NumPorta);
    return {};
}

EsitoControllo ControllaPannelloSeriale(const QString& tipoLink, const QString& IdN, const QString& IndPad, int link,
                                        int posizione, qint16& id, QString& indirizzo)
{
    const qint64 n = Val(IdN);
    indirizzo = IndPad;
    bool valido = InIntervallo(n, 1, 999);
    if (tipoLink == TipoLink::PAD) {
        valido = valido && !IndPad.isEmpty();
    } else if (tipoLink == TipoLink::TVL) {
        // Lowered before the test and the comparison, and handed back in this form, so "ABC" and
        // "abc" are one code.
        indirizzo = IndPad.toLower();
        valido = valido && TipoEprom(indirizzo);
    } else {
        // A bus address: no range on the id, the address fixed by the editor.
        valido = InIntervallo(n, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    }
    if (!valido)
        return Rifiuto({}, CampoEditore::Nessuno);
    id = static_cast<qint16>(n);

    // Only this link's panels are compared, so another link may use the same address or id.
    const Collegamento& c = gCollegamenti[link];
    for (int p = 1; p <= c.Schedini.Conta(); ++p) {
        const Schedino& s = c.Schedini[p];
        if (s.IdScheda == -1 || p == posizione)
            continue;
        if (tipoLink == TipoLink::PAD && s.IndPAD == indirizzo)
            return Rifiuto(QStringLiteral("Error : PAD address already used!"), CampoEditore::IndPad);
        if (tipoLink == TipoLink::TVL && s.IndPAD == indirizzo)
            return Rifiuto(QStringLiteral("Error : eprom code already used!"), CampoEditore::IndPad);
        // Bus addresses are compared as numbers, not as text, so "5" and "05" clash.
        if (tipoLink != TipoLink::PAD && tipoLink != TipoLink::TVL && Val(s.IndPAD) == Val(indirizzo))
            return Rifiuto(QStringLiteral("Error : address already used!"), CampoEditore::Nessuno);
        if (s.IdScheda == id)
            return Rifiuto(tipoLink == TipoLink::PAD ? kIdUsatoSpazio : kIdUsatoPannello, CampoEditore::IdN);
    }
    return {};
}

EsitoControllo ControllaSchedaRele(const QString& IdN, const QString& AddrLed, const QString& CardIndex,
                                   const QString& Irq, int posizione, SchedaReleControllata& scheda)
{
    const qint64 id = Val(IdN);
    // "&H" and the value in upper-case hexadecimal, at least three digits.
    QString esadecimale = QString::number(ValoreEsadecimale(AddrLed), 16).toUpper();
    // "1f" becomes "1F", then "01F", and gives "&H01F". Four digits such as "1000" give six
    // characters, which the length test below refuses.
    if (esadecimale.size() < 3)
        esadecimale = QString(3 - esadecimale.size(), QLatin1Char('0')) + esadecimale;
    const QString indirizzo = QStringLiteral("&H") + esadecimale;
    const qint64 indice = Val(CardIndex);
    if (!InIntervallo(indice, 0, 7))
        return Rifiuto(QStringLiteral("Error : Card address invalid!"), CampoEditore::Card_Index);
    // ControllaHex rewrites its argument, so it gets a copy.
    QString cifre = AddrLed;
    // The length test alone is not enough: the conversion reads just the leading hexadecimal
    // digits, so "3G8" would pass as "&H003" without ControllaHex.
    if (!InIntervallo(id, 1, 999) || indirizzo.size() != 5 || !ControllaHex(cifre))
        return Rifiuto({}, CampoEditore::Nessuno);
    for (int n = 1; n <= gSchedeRelay.Conta(); ++n) {
        const SchedaRelay& s = gSchedeRelay[n];
        if (s.IdFenlo == -1 || n == posizione)
            continue;
        // A comparison of texts, which finds a clash only if stored addresses have the same "&H"
        // and upper-case form.
        if (s.AddrLed == indirizzo)
            return Rifiuto(QStringLiteral("Error : Led address already used!"), CampoEditore::AddrLed);
        if (s.IdFenlo == id)
            return Rifiuto(kIdUsatoSpazio, CampoEditore::IdN);
    }
    // Filled after the last test, so a refused entry leaves `scheda` untouched.
    scheda.id = static_cast<qint16>(id);
    scheda.AddrLed = indirizzo;
    scheda.CardIndex = static_cast<qint32>(indice);
    const qint64 irq = Val(Irq);
    // The IRQ never causes a refusal; a number too large for a qint32 is stored as 0.
    scheda.Irq = InIntervallo(irq, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
        ? static_cast<qint32>(irq) : 0;
    return {};
}

EsitoControllo ControllaRegistratore(const VoceRegistratore& voce, int posizione, qint16& id, qint16& twip)
{
    // The tests follow a fixed order and the first empty field ends them, so the user gets one
    // message at a time.
    if (voce.Descrizione.isEmpty())
        return Rifiuto(QStringLiteral("Error : description invalid!"), CampoEditore::Descrizione);
    if (voce.Indirizzo.isEmpty())
        return Rifiuto(QStringLiteral("Error : address invalid!"), CampoEditore::Indirizzo);
    if (voce.UserId.isEmpty())
        return Rifiuto(QStringLiteral("Error : user name invalid!"), CampoEditore::UserId);
    if (voce.Password.isEmpty())
        return Rifiuto(QStringLiteral("Error : password invalid!"), CampoEditore::Password);
    // The window size is a signed 16-bit number of twips.
    const qint64 t = Val(voce.Twip);
    if (!InIntervallo(t, 1, std::numeric_limits<qint16>::max()))
        return Rifiuto(QStringLiteral("Error : twip invalid!"), CampoEditore::Twip);
    const qint64 n = Val(voce.IdN);
    if (!InIntervallo(n, 1, 999))
        return Rifiuto({}, CampoEditore::Nessuno);
    for (int r = 1; r <= gRegistratori.Conta(); ++r) {
        const TRegistratore& altro = gRegistratori[r];
        if (altro.idCamera == -1 || r == posizione)
            continue;
        // An exact comparison of texts, capitals included.
        if (altro.Indirizzo == voce.Indirizzo)
            return Rifiuto(QStringLiteral("Error : address already used!"), CampoEditore::Indirizzo);
        if (altro.idCamera == n)
            return Rifiuto(kIdUsatoSpazio, CampoEditore::IdN);
    }
    id = static_cast<qint16>(n);
    twip = static_cast<qint16>(t);
    return {};
}

EsitoControllo ControllaTape(const QString& IdN, const QString& NumPorta, int posizione, qint16& id)
{
    const qint16 porta = PortaDaTesto(NumPorta);
    // The port is tested before the id, so a port clash is reported even when the id is out of
    // range. No link is left out, as a tape controller is not in that table.
    if (PortaDiUnLink(porta, 0, false))
        return Rifiuto(kPortaTapeUsata, CampoEditore::NumPorta);
    const qint64 n = Val(IdN);
    if (!InIntervallo(n, 1, 999))
        return Rifiuto({}, CampoEditore::Nessuno);
    for (int t = 1; t <= gControlliTape.Conta(); ++t) {
        const TControlloTape& altro = gControlliTape[t];
        if (altro.idTape == -1 || t == posizione)
            continue;
        // The port must also be free among the other tape controllers, which PortaDiUnLink does
        // not look at.
        if (altro.Porta == porta)
            return Rifiuto(kPortaTapeUsata, CampoEditore::NumPorta);
        if (altro.idTape == n)
            return Rifiuto(kIdUsatoSpazio, CampoEditore::IdN);
    }
    id = static_cast<qint16>(n);
    return {};
}

} // namespace velkor::links
