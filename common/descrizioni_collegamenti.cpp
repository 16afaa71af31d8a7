/*
 * Builds each text by putting a label and numbers taken from the records before the free
 * description. The link or workstation type picks the label, and a type with no branch of its own
 * still gives a text, only without the label. Server and terminal numbers go through one helper,
 * so they look alike in all the texts. The last two functions search the link table instead of
 * describing a given record, and fall back to a generic name when nothing matches.
 */
#include "common/descrizioni_collegamenti.h"

namespace velkor {

namespace {
// Two digits are a minimum, not a limit: 7 gives "07", 123 stays "123".
QString Due(qint64 n)
{
    return Format(n, QStringLiteral("00"));
}
} // namespace

QString GetDescrWKS(const Postazione& p)
{
    QString testo;
    switch (p.tipoWKS) {
    case RuoloWKS::StandAlone:
        testo = QStringLiteral("Stand Alone ") + Due(p.ServId);
        break;
    case RuoloWKS::Server:
        testo = QStringLiteral("Server ") + Due(p.ServId);
        break;
    case RuoloWKS::SlaveServer:
        testo = QStringLiteral("Slave Server ") + Due(p.ServId) + QLatin1Char('-') + Due(p.NumTerminale);
        break;
    case RuoloWKS::TerminaleLocale:
        testo = QStringLiteral("Local Terminal ") + Due(p.ServId) + QLatin1Char('-') + Due(p.NumTerminale);
        break;
    case RuoloWKS::TerminaleRemoto:
        testo = QStringLiteral("Remote Terminal ") + Due(p.ServId);
        break;
    // An unlisted role leaves the label empty, so the result starts with the blank put before the
    // description.
    default:
        break;
    }
    return testo + QLatin1Char(' ') + p.Descrizione;
}

QString GetDescrLinkSeriale(const Collegamento& c)
{
    const QString porta = QStringLiteral("COM") + Format(c.Porta) + QLatin1Char(' ');
    // The three driver types return here, before the serial settings are added.
    if (c.tipo == TipoLink::TVL)
        return QStringLiteral("TAVELO ") + porta + c.Descrizione;
    if (c.tipo == TipoLink::BRK)
        return QStringLiteral("BRISKO ") + porta + c.Descrizione;
    if (c.tipo == TipoLink::OBX)
        return QStringLiteral("ORBEX ") + porta + c.Descrizione;

    // A type without a label keeps this empty and its text starts directly with "COM".
    QString etichetta;
    if (c.tipo == TipoLink::LIR)
        etichetta = QStringLiteral("5832-RS ");
    else if (c.tipo == TipoLink::DIR)
        etichetta = QStringLiteral("Direct ");
    else if (c.tipo == TipoLink::PAD)
        etichetta = QStringLiteral("X25 ");
    return etichetta + porta + c.Baude + QLatin1Char(',') + c.Parita + QLatin1Char(',') + c.DataBit + QLatin1Char(' ')
        + c.Descrizione;
}

QString GetDescrLinkTCP(const Collegamento& c, const Postazione& p)
{
    QString testa;
    // The remote flag is tested first, so it decides the label whatever the workstation's own
    // role. Only a link that is not remote on a server names its peer as a slave server, with the
    // terminal number.
    if (c.Remoto != 0)
        testa = QStringLiteral("REMOTE SERVER ") + Due(c.ServIdPeer);
    else if (p.tipoWKS == RuoloWKS::Server)
        testa = QStringLiteral("SLAVE SERVER ") + Due(c.ServIdPeer) + QLatin1Char('-') + Due(c.TerminalePeer);
    else
        testa = QStringLiteral("SERVER ") + Due(c.ServIdPeer);
    return testa + QStringLiteral(" TCP/IP ") + TestoIndirizzoIP(c.MA) + QLatin1Char(' ') + c.Descrizione;
}

QString GetDescrSlot(const Collegamento& c, const Schedino& s)
{
    QString testa;
    if (c.tipo == TipoLink::TCP || c.tipo == TipoLink::TTV || c.tipo == TipoLink::TBK || c.tipo == TipoLink::TOB) {
        testa = QStringLiteral("Control ") + Format(s.IdScheda, QStringLiteral("000")) + QStringLiteral(" TCP/IP ")
            + s.IndirizzoIP + QLatin1Char(' ');
    } else if (c.tipo == TipoLink::TER) {
        if (s.Remoto != 0)
            testa = QStringLiteral("Remote Terminal ") + Due(s.ServId);
        else
            testa = QStringLiteral("Local Terminal ") + Due(s.ServId) + QLatin1Char('-') + Due(s.NumTerminale);
        testa += QStringLiteral(" TCP/IP ") + s.IndirizzoIP + QLatin1Char(' ');
    }
    // The address part already ends with a blank, so two blanks stand before the description;
    // without an address part there is one.
    return testa + QLatin1Char(' ') + s.Descrizione + QLatin1Char(' ');
}

QString GetDescrServer(const Tabella1<Collegamento>& collegamenti, qint16 ServId)
{
    for (const Collegamento& c : collegamenti) {
        if (c.tipo == TipoLink::MON && c.ServIdPeer == ServId)
            return Due(ServId) + QLatin1Char(' ') + c.Descrizione;
    }
    return QStringLiteral("Server ") + Due(ServId);
}

QString GetDescrTerminale(const Tabella1<Collegamento>& collegamenti, qint16 ServId, qint16 terminale)
{
    // Points into the caller's table, so the loops below must go by reference: a copied link or
    // slot would be gone when the description is read.
    const Schedino* trovato = nullptr;
    for (const Collegamento& c : collegamenti) {
        if (c.tipo != TipoLink::TER)
            continue;
        for (const Schedino& s : c.Schedini) {
            // The search goes on after a match, so a later slot with the same two numbers replaces
            // an earlier one.
            if (s.ServId == ServId && s.NumTerminale == terminale)
                trovato = &s;
        }
    }
    const QString numeri = Due(ServId) + QLatin1Char('-') + Due(terminale);
    if (!trovato)
        return QStringLiteral("Terminal ") + numeri;
    return numeri + QLatin1Char(' ') + trovato->Descrizione;
}

} // namespace velkor
