#include "console/network/messaggi_terminali.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/registro_errori.h"
#include "console/base/code_testi_console.h"
#include "console/base/collegamenti.h"
#include "console/network/finestre_rete.h"
#include "console/network/messaggi_console.h"
#include "console/network/servizio_rete.h"

namespace velkor {

qint16 gMsgTerminaliAperto = 0;

namespace {

constexpr qint16 kCodiceMsgTerminali = 131;
// Characters of a service message before the message's time (header, xx, yyy).
constexpr int kTestaServizio = 13;
// "hh:mm" and "dd-mm-yyyy" before the text.
constexpr int kOraDataMsg = 15;
// Log pace of the dropped messages: its own series of slot numbers.
constexpr qint16 kSerieLogMsgTerminali = 3000;

QString TipoLinkMsg(qint16 link)
{
    return gCollegamenti[link].tipo.trimmed().toUpper();
}

// Why a message may not be queued; "" when it may.
QString MotivoScarto(qint16 link, const CampiMsgServizio& m, qint16& slot)
{
    const QString tipo = TipoLinkMsg(link);
    if (m.payload.size() - kOraDataMsg > kMaxTestoMsgTerminali)
        return QStringLiteral("text longer than %1 characters").arg(kMaxTestoMsgTerminali);
    if (tipo == TipoLink::TER) {
        slot = TrovaSlotTerminale(link, m.ss, m.tt);
        const qint16 mittente = SlotMittenteRete();
        if (slot == 0 || (mittente != 0 && mittente != slot))
            return QStringLiteral("no terminal slot of its own");
        const Schedino& s = gCollegamenti[link].Schedini[slot];
        if (!s.Abilitato || !s.Connesso)
            return QStringLiteral("terminal not in session");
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

} // namespace

void AccodaMsgTerminali(qint16 link, const QString& testo)
{
    if (!gCollegamenti.Valido(link))
        return;
    const CampiMsgServizio m = LeggiMsgServizio(testo);
    qint16 slot = 0;
    const QString motivo = MotivoScarto(link, m, slot);
    if (!motivo.isEmpty()) {
        if (UnaVoltaAlMinuto(link, static_cast<qint16>(kSerieLogMsgTerminali + slot)))
            LogErrore(link, slot, 0,
                      QStringLiteral("operator message from %1-%2 on link %3 dropped: %4")
                          .arg(Format(m.ss, QStringLiteral("00")), Format(m.tt, QStringLiteral("00")))
                          .arg(link)
                          .arg(motivo));
        return;
    }
    gCodaMsgTerminali.Accoda(Mid(testo, 2, 4) + Mid(testo, kTestaServizio + 1));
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

bool InviaMsgTerminali(qint16 link, qint16 slot, const QString& intestazione, const QString& testo)
{
    if (testo.isEmpty() || !gCollegamenti.Valido(link))
        return false;
    Collegamento& c = gCollegamenti[link];
    const QString tipo = TipoLinkMsg(link);
    std::shared_ptr<CollegamentoRete> oggetto;
    bool inSessione = false;
    if (tipo == TipoLink::TER && c.Schedini.Valido(slot)) {
        oggetto = c.Schedini[slot].OggettoRete;
        inSessione = c.Schedini[slot].Connesso;
    } else if (tipo == TipoLink::MON) {
        oggetto = c.OggettoRete;
        inSessione = c.LoginAccettato;
    }
    if (!oggetto)
        return false;
    if (!inSessione)
        oggetto->SetCodPeriferica(0, 0);
    oggetto->Invia(intestazione + testo);
    return true;
}

void ResetMsgTerminali()
{
    gMsgTerminaliAperto = 0;
}

} // namespace velkor
