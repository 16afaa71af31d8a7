#include "console/network/messaggi_terminali.h"

#include "console/base/stato_console.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/code_testi_console.h"
#include "console/base/collegamenti.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/network/finestre_rete.h"
#include "console/network/messaggi_console.h"
#include "console/network/servizio_rete.h"

#include <QStringList>
#include <map>
#include <memory>

namespace velkor {

qint16 gMsgTerminaliAperto = 0;

namespace {

constexpr qint16 kCodiceMsgTerminali = 131;
constexpr qint16 kCodiceRifiutoMsg = 132;
// The notices of a refused message: the addressee is not in session, the
// text is too long.
constexpr qint16 kTestoRifiutoNonInSessione = 549;
constexpr qint16 kTestoRifiutoTroppoLungo = 550;
// "Operator messages not sent, lost at exit:".
constexpr qint16 kTestoMsgPersiUscita = 726;
// Characters of a service message before the message's time (header, xx, yyy).
constexpr int kTestaServizio = 13;
// "hh:mm" and "dd-mm-yyyy" before the text.
constexpr int kOraDataMsg = 15;

QString TipoLinkMsg(qint16 link)
{
    return gCollegamenti[link].tipo.trimmed().toUpper();
}

// Whether the sender of `m` is the peer of the connection that delivered it
// on link `link`: the terminal of its own slot (`slot`) on a "TER" link, the
// server on a "MON" link. "" when it is; else why not.
QString MotivoMittente(qint16 link, const CampiMsgServizio& m, qint16& slot)
{
    const QString tipo = TipoLinkMsg(link);
    if (tipo == TipoLink::TER) {
        slot = TrovaSlotTerminale(link, m.ss, m.tt);
        const qint16 mittente = SlotMittenteRete();
        if (slot == 0 || (mittente != 0 && mittente != slot))
            return QStringLiteral("no terminal slot of its own");
        return {};
    }
    if (tipo == TipoLink::MON) {
        const Collegamento& c = gCollegamenti[link];
        if (m.ss != c.ServIdPeer || m.tt != c.TerminalePeer)
            return QStringLiteral("not from the server of the link");
        return {};
    }
    return QStringLiteral("link type %1 carries no operator messages").arg(tipo);
}

// The connection to the terminal of slot `slot` of a "TER" link, or to the
// server of a "MON" link; null for none.
std::shared_ptr<CollegamentoRete> ConnessioneMsg(qint16 link, qint16 slot)
{
    Collegamento& c = gCollegamenti[link];
    const QString tipo = TipoLinkMsg(link);
    if (tipo == TipoLink::TER)
        return c.Schedini.Valido(slot) ? c.Schedini[slot].OggettoRete : nullptr;
    return tipo == TipoLink::MON ? c.OggettoRete : nullptr;
}

// The session with that terminal or server is open: the slot enabled and in
// session, the "MON" link logged in on its server.
bool SessioneMsgAperta(qint16 link, qint16 slot)
{
    const Collegamento& c = gCollegamenti[link];
    if (TipoLinkMsg(link) == TipoLink::TER)
        return c.Schedini.Valido(slot) && c.Schedini[slot].Abilitato && c.Schedini[slot].Connesso;
    return c.LoginAccettato && !c.LoginInCorso;
}

// The messages written while the session with their addressee (link, slot)
// was down, oldest first.
std::map<std::pair<qint16, qint16>, QStringList>& Trattenuti()
{
    static std::map<std::pair<qint16, qint16>, QStringList> trattenuti;
    return trattenuti;
}

// The characters of Windows-1252 on the bytes 0x80-0x9F (0: no character).
constexpr char16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of Windows-1252 for the character `c`, or -1 for none.
int ByteCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252[i] != 0 && kCp1252[i] == c)
            return 0x80 + i;
    return -1;
}

// The text as the link carries it: each character as the Latin-1 character
// of its Windows-1252 byte (the caller has refused the others).
QString TestoPerIlFilo(const QString& testo)
{
    QString filo;
    filo.reserve(testo.size());
    for (const char32_t c : testo.toUcs4()) {
        const int byte = ByteCp1252(c);
        filo += QChar(static_cast<char16_t>(byte >= 0 ? byte : '?'));
    }
    return filo;
}

// The text received from the link: each byte read as Windows-1252; a byte
// that names no character is shown as the replacement character.
QString TestoDalFilo(const QString& filo)
{
    QString testo = filo;
    for (QChar& c : testo) {
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) {
            const char16_t u = kCp1252[c.unicode() - 0x80];
            c = u != 0 ? QChar(u) : QChar(QChar::ReplacementCharacter);
        }
    }
    return testo;
}

// A draft set aside, with the console it was written to.
struct BozzaMsg {
    int stazione = -1;
    QString testo;
};

// The drafts set aside, by link and slot.
std::map<std::pair<qint16, qint16>, BozzaMsg>& Bozze()
{
    static std::map<std::pair<qint16, qint16>, BozzaMsg> bozze;
    return bozze;
}

void LogScarto(qint16 link, qint16 slot, const CampiMsgServizio& m, const QString& cosa, const QString& motivo)
{
    // One line a minute for each reason, with the count of the others.
    LogContato(link, slot, 0,
               QStringLiteral("%1 from %2-%3 on link %4 dropped: %5")
                   .arg(cosa, Format(m.ss, QStringLiteral("00")), Format(m.tt, QStringLiteral("00")))
                   .arg(link)
                   .arg(motivo),
               QStringLiteral("%1 dropped: %2").arg(cosa, motivo), FonteCollegamento(link));
}

} // namespace

void AccodaMsgTerminali(qint16 link, const QString& testo)
{
    if (!gCollegamenti.Valido(link))
        return;
    const CampiMsgServizio m = LeggiMsgServizio(testo);
    qint16 slot = 0;
    QString motivo = MotivoMittente(link, m, slot);
    qint16 rifiuto = 0;
    if (motivo.isEmpty()) {
        if (m.payload.size() - kOraDataMsg > kMaxTestoMsgTerminali) {
            motivo = QStringLiteral("text longer than %1 characters").arg(kMaxTestoMsgTerminali);
            rifiuto = MotivoRifiutoMsg::TroppoLungo;
        } else if (TipoLinkMsg(link) == TipoLink::TER && !SessioneMsgAperta(link, slot)) {
            motivo = QStringLiteral("terminal not in session");
            rifiuto = MotivoRifiutoMsg::NonInSessione;
        }
    }
    if (!motivo.isEmpty()) {
        LogScarto(link, slot, m, QStringLiteral("operator message"), motivo);
        // The sender is the peer of this connection: told, with its message.
        if (rifiuto != 0) {
            if (const auto connessione = ConnessioneMsg(link, slot))
                connessione->Invia(ComponiMsgServizio(kCodiceRifiutoMsg, gPostazione.ServId, gPostazione.NumTerminale,
                                                      rifiuto, 0, Left(m.payload, kOraDataMsg + kMaxTestoMsgTerminali)));
        }
        return;
    }
    gCodaMsgTerminali.Accoda(Mid(testo, 2, 4) + TestoDalFilo(Mid(testo, kTestaServizio + 1)));
    UpdateLedMsgTerminali();
}

void RifiutoMsgTerminali(qint16 link, const QString& testo)
{
    if (!gCollegamenti.Valido(link))
        return;
    const CampiMsgServizio m = LeggiMsgServizio(testo);
    qint16 slot = 0;
    const QString motivo = MotivoMittente(link, m, slot);
    if (!motivo.isEmpty()) {
        LogScarto(link, slot, m, QStringLiteral("refusal of an operator message"), motivo);
        return;
    }
    const qint16 avviso = m.xx == MotivoRifiutoMsg::TroppoLungo ? kTestoRifiutoTroppoLungo : kTestoRifiutoNonInSessione;
    gCodaMsgTerminali.Accoda(Mid(testo, 2, 4) + Left(m.payload, kOraDataMsg).leftJustified(kOraDataMsg, QLatin1Char(' '))
                             + TestiLingua::Istanza().Testo(avviso) + QLatin1Char('\n')
                             + TestoDalFilo(Mid(m.payload, kOraDataMsg + 1, kMaxTestoMsgTerminali)));
    UpdateLedMsgTerminali();
}

void UpdateLedMsgTerminali()
{
    if (gMsgTerminaliAperto != -1)
        return;
    const PorteFinestreRete& porte = PorteFinestreReteCorrenti();
    ChiamaPorta(gCodaMsgTerminali.Conta() > 0 ? porte.MostraLedMsgTerminali : porte.NascondiLedMsgTerminali);
}

void MostraFrmMsgTerminali()
{
    if (gMsgTerminaliAperto == -1 || gCodaMsgTerminali.Conta() <= 0)
        return;
    ChiamaPorta(PorteFinestreReteCorrenti().MostraMsgTerminali);
}

MsgTerminaliRicevuto LeggiMsgTerminali(const QString& voce)
{
    MsgTerminaliRicevuto r;
    r.ServId = static_cast<qint16>(Val(Mid(voce, 1, 2)));
    r.Terminale = static_cast<qint16>(Val(Mid(voce, 3, 2)));
    r.Ora = Mid(voce, 5, 5);
    r.Data = Mid(voce, 10, 10);
    r.Testo = Mid(voce, 20);
    r.Mittente = Format(r.ServId, QStringLiteral("00")) + QLatin1Char('-') + Format(r.Terminale, QStringLiteral("00"));
    for (int i = 1; i <= gNumCollegamenti(); ++i) {
        if (TipoLinkMsg(static_cast<qint16>(i)) != TipoLink::TER)
            continue;
        const qint16 slot = TrovaSlotTerminale(static_cast<qint16>(i), r.ServId, r.Terminale);
        if (slot != 0) {
            r.Link = static_cast<qint16>(i);
            r.Slot = slot;
            r.Destinatario = gCollegamenti[i].Schedini[slot].Descrizione;
            r.Mittente += QLatin1Char(' ') + r.Destinatario;
            return r;
        }
        break; // only the first "TER" link
    }
    for (int i = 1; i <= gNumCollegamenti(); ++i) {
        const Collegamento& c = gCollegamenti[i];
        if (TipoLinkMsg(static_cast<qint16>(i)) == TipoLink::MON && c.ServIdPeer == r.ServId
            && c.TerminalePeer == r.Terminale) {
            r.Link = static_cast<qint16>(i);
            r.Destinatario = c.Descrizione;
            r.Mittente += c.Descrizione;
            break;
        }
    }
    return r;
}

QString IntestazioneMsgTerminali(const QDateTime& quando)
{
    return ComponiMsgServizio(kCodiceMsgTerminali, gPostazione.ServId, gPostazione.NumTerminale, 0, 0,
                              Format(quando, QStringLiteral("hh:nn")) + Format(quando, QStringLiteral("dd-mm-yyyy")));
}

QString CaratteriNonPortati(const QString& testo)
{
    QList<char32_t> visti;
    QStringList rifiutati;
    for (const char32_t c : testo.toUcs4()) {
        if (ByteCp1252(c) >= 0 || visti.contains(c))
            continue;
        visti.append(c);
        rifiutati << QString::fromUcs4(&c, 1) + QStringLiteral(" (U+%1)").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    }
    return rifiutati.join(QStringLiteral(", "));
}

bool InviaMsgTerminali(qint16 link, qint16 slot, const QString& intestazione, const QString& testo)
{
    if (testo.isEmpty() || !gCollegamenti.Valido(link))
        return false;
    if (const QString rifiutati = CaratteriNonPortati(testo); !rifiutati.isEmpty()) {
        LogErrore(link, slot, 0,
                  QStringLiteral("operator message to link %1 slot %2 not sent: characters the link cannot carry: %3")
                      .arg(link)
                      .arg(slot)
                      .arg(rifiutati));
        return false;
    }
    // Nobody logged in: nobody can have written it.
    if (NessunOperatoreInServizio()) {
        LogErrore(link, slot, 0,
                  QStringLiteral("operator message to link %1 slot %2 not sent: no operator logged in").arg(link).arg(slot));
        return false;
    }
    if (TipoLinkMsg(link) == TipoLink::MON)
        slot = 0;
    if (!ConnessioneMsg(link, slot))
        return false;
    // Held behind those that wait already, so that they keep their order.
    Trattenuti()[{link, slot}].append(intestazione + TestoPerIlFilo(testo));
    InviaMsgTerminaliTrattenuti(link, slot);
    return true;
}

void InviaMsgTerminaliTrattenuti(qint16 link, qint16 slot)
{
    const auto it = Trattenuti().find({link, slot});
    if (it == Trattenuti().end() || !gCollegamenti.Valido(link) || !SessioneMsgAperta(link, slot))
        return;
    // A connection that has just ended is still in session until the link's
    // tick reads its report: what it is given then would be lost, so the
    // messages wait for the next session.
    const auto connessione = ConnessioneMsg(link, slot);
    if (!connessione || !connessione->Connesso())
        return;
    const QStringList messaggi = std::move(it->second);
    Trattenuti().erase(it);
    for (const QString& messaggio : messaggi)
        connessione->Invia(messaggio);
}

int ContaMsgTerminaliTrattenuti()
{
    int n = 0;
    for (const auto& [destinatario, messaggi] : Trattenuti())
        n += static_cast<int>(messaggi.size());
    return n;
}

void LogMsgTerminaliPersi()
{
    if (const int n = ContaMsgTerminaliTrattenuti(); n > 0)
        LogErrore(0, 0, 0, TestiLingua::Istanza().Testo(kTestoMsgPersiUscita) + QLatin1Char(' ') + QString::number(n));
}

int StazioneMsgTerminali(qint16 link, qint16 slot)
{
    if (!gCollegamenti.Valido(link))
        return -1;
    const Collegamento& c = gCollegamenti[link];
    const QString tipo = TipoLinkMsg(link);
    if (tipo == TipoLink::TER)
        return c.Schedini.Valido(slot) ? c.Schedini[slot].ServId * 100 + c.Schedini[slot].NumTerminale : -1;
    return tipo == TipoLink::MON ? c.ServIdPeer * 100 + c.TerminalePeer : -1;
}

void MettiDaParteBozzaMsg(qint16 link, qint16 slot, int stazione, const QString& testo)
{
    if (testo.isEmpty())
        Bozze().erase({link, slot});
    else
        Bozze()[{link, slot}] = {stazione, testo};
}

QString RiprendiBozzaMsg(qint16 link, qint16 slot)
{
    const auto it = Bozze().find({link, slot});
    if (it == Bozze().end())
        return QString();
    const BozzaMsg bozza = it->second;
    Bozze().erase(it);
    // A slot given since to another terminal does not hand it this one's text.
    return bozza.stazione == StazioneMsgTerminali(link, slot) ? bozza.testo : QString();
}

void ScartaBozzeMsgTerminali()
{
    // A display that is gone takes the window with it: nothing to close there.
    if (!gSchermoPerso)
        ChiamaPorta(PorteFinestreReteCorrenti().ChiudiWriMsgTerminali);
    Bozze().clear();
}

void ResetMsgTerminali()
{
    gMsgTerminaliAperto = 0;
    Trattenuti().clear();
    Bozze().clear();
}

} // namespace velkor
