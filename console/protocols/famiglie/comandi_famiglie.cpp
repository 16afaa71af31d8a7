/*
 * Sends operator commands to Tavelo, Brisko and Orbex panels by the route their link type calls
 * for. Each sender first tests for a MON link, where it passes the command to the server and
 * returns without archiving it here. Otherwise it archives the command through Archivia, then
 * either builds a text for InviaAlPannello or calls the family's driver component. Archiving comes
 * before delivery, so a record does not show that the panel was reached. Exceptions are logged
 * inside the senders and do not reach the caller.
 */
#include "console/protocols/famiglie/comandi_famiglie.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/record_collegamenti.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/events/db_eventi.h"
#include "console/events/indirizzo_zona.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/links/driver_componenti.h"
#include "console/protocols/osp/richieste_centrale.h"

#include <exception>

namespace velkor {

namespace {

// Pads with zeros to `cifre` digits, which keeps the fields of a text at their fixed positions:
// F(7, 3) gives "007".
QString F(qint64 n, int cifre)
{
    return Format(n, QString(cifre, QLatin1Char('0')));
}

// The text to the network object of the first slot of the key's link whose
// bound panel has the key's peripheral code; a panel bound to no slot is not
// reached (logged).
void InviaAlPannello(qint16 key, const QString& testo)
{
    const qint16 link = LinkKey(key);
    const qint16 cod = CodPerifericaKey(key);
    if (gCollegamenti.Valido(link)) {
        const Collegamento& c = gCollegamenti[link];
        for (int s = 1; s <= c.NumSchedini(); ++s) {
            // Slots count from 1. A slot with the right code but no network object is passed over
            // and the search goes on.
            if (c.Schedini[s].CodPeriferica == cod && c.Schedini[s].OggettoRete) {
                c.Schedini[s].OggettoRete->Invia(testo);
                return;
            }
        }
    }
    LogErrore(0, link, 91, QStringLiteral("InviaAlPannello: panel %1 bound to no slot of link %2, \"%3\" not sent")
                               .arg(cod)
                               .arg(link)
                               .arg(testo));
}

void Archivia(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra)
{
    // Only a command that came with a code is recorded.
    if (!conCodice)
        return;
    qint16 zona = voce;
    ArchiviaComando(key, comando, zona, codice, extra);
}

// A Tavelo point: slot, line, point-kind letter and number of a five-digit item.
struct PuntoTavelo {
    qint16 slot = 0, linea = 0, tipo = 0, numero = 0;
    QString Lettera() const
    {
        // Any kind other than 2 and 3 gives "S", including the 0 of an item that was not split.
        return tipo == 2 ? QStringLiteral("M") : tipo == 3 ? QStringLiteral("Z") : QStringLiteral("S");
    }
};

PuntoTavelo Punto(qint16 voce)
{
    PuntoTavelo p;
    p.numero = voce;
    // Item 0 names no point, so it is not split and all fields stay 0. For other items `numero`
    // goes in whole and comes back as the number within slot and line.
    if (voce != 0)
        SplitIndirizzoZona(p.numero, p.slot, p.linea, p.tipo);
    return p;
}

QString CodEpromSlot(qint16 key, qint16 slot)
{
    const TPeriferica& p = PerifericaKey(key);
    // Item 0 leads to slot 0, and an item may name a slot the panel lacks; both must be stopped
    // before Slot is indexed.
    if (slot >= 1 && slot <= p.NumSlot)
        return p.Slot[slot].CodEprom;
    return {};
}

} // namespace

void InviaComandoTavelo(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra)
{
    try {
        const QString tipo = TipoLinkKey(key);
        if (tipo == TipoLink::MON) {
            // Server 2, panel 15, command 16 and item 1005 start the text with "H020151601005";
            // the code part follows. The item travels whole, without being split here.
            InviaAlServer(LinkKey(key), QStringLiteral("H") + F(ServIdKey(key), 2) + F(CodPerifericaKey(key), 3)
                                            + F(comando, 2) + F(voce, 5) + ParteCodiceServer(LinkKey(key), conCodice, extra));
            return;
        }
        // Reading a point's values is not an operation worth keeping.
        if (comando != 18)
            Archivia(key, comando, voce, conCodice, codice, extra);
        const qint16 cod = CodPerifericaKey(key);
        const PuntoTavelo p = Punto(voce);
        if (tipo != TipoLink::TTV) {
            ITaveloComunica* driver = DriverTavelo();
            // Without the driver component the command ends here silently, although it may already
            // have been archived.
            if (!driver)
                return;
            // Escludi serves three purposes, told apart by its letter: "N" for 16 and 26, "Y" for
            // 17 and 27, "Q" for reading a point's values.
            switch (comando) {
            case 12: driver->Tacita(cod); break;
            case 13: driver->Resetta(cod); break;
            case 16: case 26: driver->Escludi(cod, QStringLiteral("N"), p.slot, p.linea, p.Lettera(), p.numero); break;
            case 17: case 27: driver->Escludi(cod, QStringLiteral("Y"), p.slot, p.linea, p.Lettera(), p.numero); break;
            case 18: driver->Escludi(cod, QStringLiteral("Q"), p.slot, p.linea, p.Lettera(), p.numero); break;
            default: break;
            }
            return;
        }
        QString testo;
        const QString eprom = CodEpromSlot(key, p.slot);
        switch (comando) {
        case 12: testo = QStringLiteral("HT") + F(cod, 3); break;
        case 13: testo = QStringLiteral("HR") + F(cod, 3); break;
        case 16: case 26:
            testo = QStringLiteral("HX(") + eprom + QStringLiteral("7SN") + p.Lettera() + F(p.linea, 1) + F(p.numero, 3)
                + QStringLiteral(")XZ");
            break;
        case 17: case 27:
            testo = QStringLiteral("HX(") + eprom + QStringLiteral("7SY") + p.Lettera() + F(p.linea, 1) + F(p.numero, 3)
                + QStringLiteral(")XZ");
            break;
        case 18: testo = QStringLiteral("HX(") + eprom + QStringLiteral("6AQ") + F(p.linea, 1) + F(p.numero, 3) + QStringLiteral(")XZ"); break;
        // A command without a text must leave here, or an empty one would be sent to the panel.
        default: return;
        }
        InviaAlPannello(key, testo);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("InviaComandoTavelo"));
    }
}

bool ComandoDriverBrisko(qint16 comando, qint16 g, qint16 e, qint16& codice, qint16& p1, qint16& p2)
{
    struct Regola {
        qint16 codice;
        char p1, p2; // 'g' group code, 'e' element, '0' zero
    };
    // The position in the table is the command minus 51, so the order matters and the 14 rows must
    // match the range 51 to 64 tested below.
    static const Regola regole[] = {
        {1, 'e', '0'},   {9, 'e', '0'},   {81, 'g', 'e'},  {82, '0', '0'},  {99, 'g', 'e'},
        {117, 'g', 'e'}, {129, 'e', '0'}, {136, 'e', '0'}, {137, 'e', '0'}, {209, 'g', 'e'},
        {245, 'g', 'e'}, {118, 'g', 'e'}, {253, '0', '0'}, {251, 'e', '0'},
    };
    // On false the three output parameters are left as the caller set them.
    if (comando < 51 || comando > 64)
        return false;
    // Command 53 takes the third row: with group 4 and element 12 it gives driver code 81 and
    // parameters 4 and 12. Command 51 gives code 1 with parameters 12 and 0.
    const Regola& r = regole[comando - 51];
    auto valore = [&](char c) -> qint16 { return c == 'g' ? g : c == 'e' ? e : 0; };
    codice = r.codice;
    p1 = valore(r.p1);
    p2 = valore(r.p2);
    return true;
}

void InviaComandoBrisko(qint16 key, qint16 comando, qint16 voce, qint16 gruppo, qint16 elemento, bool conCodice,
                        const QString& codice, qint16 extra)
{
    try {
        const QString tipo = TipoLinkKey(key);
        if (tipo == TipoLink::MON) {
            InviaAlServer(LinkKey(key), QStringLiteral("A") + F(ServIdKey(key), 2) + F(CodPerifericaKey(key), 3)
                                            + F(comando, 2) + F(gruppo, 4) + F(elemento, 3) + F(voce, 5)
                                            + ParteCodiceServer(LinkKey(key), conCodice, extra));
            return;
        }
        Archivia(key, comando, voce, conCodice, codice, extra);
        // The panel gets group and element but not `voce`, which serves only the archive and the
        // server text. The command takes three digits here, not two: panel 7, command 53, group 4,
        // element 12 give "HA0070530004012".
        if (tipo == TipoLink::TBS) {
            InviaAlPannello(key, QStringLiteral("HA") + F(CodPerifericaKey(key), 3) + F(comando, 3) + F(gruppo, 4)
                                     + F(elemento, 3));
            return;
        }
        qint16 codiceDriver = 0, p1 = 0, p2 = 0;
        IBriskoComunica* driver = DriverBrisko();
        // The driver is called only when it exists and the command has a row in the table;
        // otherwise nothing is sent.
        if (driver && ComandoDriverBrisko(comando, gruppo, elemento, codiceDriver, p1, p2))
            driver->Comanda(CodPerifericaKey(key), codiceDriver, p1, p2);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("InviaComandoBrisko"));
    }
}

void InviaComandoOrbex(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra)
{
    try {
        const QString tipo = TipoLinkKey(key);
        if (tipo == TipoLink::MON) {
            // Sector and item both travel, so the choice between them made below for direct links
            // is not needed here.
            InviaAlServer(LinkKey(key), QStringLiteral("G") + F(ServIdKey(key), 2) + F(CodPerifericaKey(key), 3)
                                            + F(SettoreKey(key), 2) + F(comando, 2) + F(voce, 3)
                                            + ParteCodiceServer(LinkKey(key), conCodice, extra));
            return;
        }
        Archivia(key, comando, voce, conCodice, codice, extra);
        // Commands 1 to 7 act on the key's sector, the others on the item. With sector 2 and item
        // 45, command 3 sends 2 and command 8 sends 45. Both the TCP text and the driver call use
        // this value.
        const qint16 parametro = (comando >= 1 && comando <= 7) ? SettoreKey(key) : voce;
        if (tipo == TipoLink::TOB) {
            // Panel 7, command 3 and parameter 2 give "G00703002".
            InviaAlPannello(key, QStringLiteral("G") + F(CodPerifericaKey(key), 3) + F(comando, 2) + F(parametro, 3));
            return;
        }
        if (IHalvikOrbex* driver = DriverOrbex())
            driver->Comanda(CodPerifericaKey(key), comando, parametro);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("InviaComandoOrbex"));
    }
}

} // namespace velkor
