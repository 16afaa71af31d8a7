/*
 * Picks, from the link type of a key, the protocol function that carries a request, and composes
 * the command texts for MON links itself. Status and zone requests only branch between two
 * functions. The two command functions also decide what is archived, and they log standard
 * exceptions instead of passing them on. Texts for a server go out through InviaAlServer, whose
 * result the command functions ignore, so a send that fails shows only in the log.
 */
#include "console/protocols/osp/richieste_centrale.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/record_collegamenti.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/devices/operatori.h"
#include "console/events/db_eventi.h"
#include "console/links/chiavi.h"
#include "console/protocols/pad/comandi_pad.h"
#include "console/protocols/osp/protocollo_osp.h"

#include <exception>

namespace velkor {

namespace {

// TER is not in this pair: status and zone requests on such links take the OSP functions, while
// InviaComandoZona sends their commands through ComandoPAD.
bool SuLinkTesto(qint16 key)
{
    const QString tipo = TipoLinkKey(key);
    return tipo == TipoLink::PAD || tipo == TipoLink::TCP;
}

} // namespace

void RichiediStato(qint16 key)
{
    if (SuLinkTesto(key))
        RichiestaStatoPAD(key);
    else
        RichiestaStatoOSP(key);
}

void RichiediZoneAperte(qint16 key)
{
    if (SuLinkTesto(key))
        RichiestaZoneApertePAD(key);
    else
        RichiestaZoneAperteOSP(key);
}

QString ParteCodiceServer(qint16 link, bool conCodice, qint16 extra)
{
    if (!conCodice)
        return QStringLiteral("0");
    // With operator code "AB", ServId 3, terminal 7 and extra 15 the result is "1AB03070015".
    return QStringLiteral("1") + OperatoreServer(link).CodOperatore + Format(gPostazione.ServId, QStringLiteral("00"))
        + Format(gPostazione.NumTerminale, QStringLiteral("00")) + Format(extra, QStringLiteral("0000"));
}

bool InviaAlServer(qint16 link, const QString& testo)
{
    // The validity test must come first, because the second test already indexes gCollegamenti
    // with the link.
    if (!gCollegamenti.Valido(link) || !gCollegamenti[link].OggettoRete) {
        LogErrore(0, link, 91, QStringLiteral("InviaAlServer: link %1 has no connection, \"%2\" not sent").arg(link).arg(testo));
        return false;
    }
    gCollegamenti[link].OggettoRete->Invia(testo);
    return true;
}

void InviaComandoZona(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra)
{
    try {
        const QString tipo = TipoLinkKey(key);
        if (tipo == TipoLink::MON) {
            // ServId 1, unit 12, sector 2, command 6 and item 5 without a code give
            // "C010122060050"; the last "0" is the code part.
            const QString testo = QStringLiteral("C") + Format(ServIdKey(key), QStringLiteral("00"))
                + Format(CodPerifericaKey(key), QStringLiteral("000")) + Format(SettoreKey(key), QStringLiteral("0"))
                + Format(comando, QStringLiteral("00")) + Format(voce, QStringLiteral("000"))
                + ParteCodiceServer(LinkKey(key), conCodice, extra);
            InviaAlServer(LinkKey(key), testo);
            return;
        }
        if (tipo == TipoLink::PAD || tipo == TipoLink::TCP || tipo == TipoLink::TER)
            ComandoPAD(key, comando, voce, codice, extra);
        else
            ComandoOSP(key, comando, voce, codice, extra);
        if (comando != 6 && conCodice) {
            qint16 zona = voce;
            ArchiviaComando(key, comando, zona, codice, extra);
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("InviaComandoZona"));
    }
}

void InviaTestoCentrale(qint16 key, qint16 a, qint16 b, qint16 c, qint16 d, const QString& codice, qint16 extra)
{
    try {
        const QString tipo = TipoLinkKey(key);
        if (tipo == TipoLink::MON) {
            const QString testo = QStringLiteral("T") + Format(ServIdKey(key), QStringLiteral("00"))
                + Format(CodPerifericaKey(key), QStringLiteral("000")) + Format(a, QStringLiteral("000"))
                + Format(b, QStringLiteral("000")) + Format(c, QStringLiteral("000")) + Format(d, QStringLiteral("000"))
                + codice + Format(extra, QStringLiteral("0000"));
            InviaAlServer(LinkKey(key), testo);
            return;
        }
        if (tipo == TipoLink::PAD || tipo == TipoLink::TCP)
            return; // the text protocol has no remote-control request
        // The frame carries a, b and c; d goes only into the archive record.
        TramaTestoOSP(key, a, b, c);
        ArchiviaComandoTesto(key, a, c, d, codice, extra);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("InviaTestoCentrale"));
    }
}

} // namespace velkor
