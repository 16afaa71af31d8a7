/*
 * Turns a console command for a key into one or two rows of values and sends them to the panel
 * that serves the key. The command functions build a row from TestaPAD or SettorePAD plus Valori,
 * InviaAllaKey adds the link and the panel address, and InviaPAD encodes the row and picks the
 * route by link type. Where PerConSettori holds, command 6 and its choice travel as separate rows;
 * the choice row carries no access code, so the order of the two matters. Standard exceptions in
 * the command functions are logged and not passed on.
 */
#include "console/protocols/pad/comandi_pad.h"

#include "common/collegamento_rete.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/coda_comandi.h"
#include "console/events/db_eventi.h"
#include "console/links/chiavi.h"

#include <exception>
#include <initializer_list>

namespace velkor {

namespace {

constexpr qint16 kComandoStato = '@';
constexpr qint16 kComandoZone = 6;
constexpr qint16 kComandoZoneAperte = 35;
constexpr qint16 kComandoUscite = 71;
constexpr qint16 kComandoParametro = 11;

// Takes plain numbers, not digit characters: CodificaPAD adds 48 later, so 6 leaves as "6", while
// '6' would leave as "f".
QString Valori(std::initializer_list<int> valori)
{
    QString corpo;
    for (int v : valori)
        corpo.append(QChar(static_cast<ushort>(v)));
    return corpo;
}

// The sector byte: the key's sector - 1, 0 for sector 0.
QString SettorePAD(qint16 key)
{
    const qint16 settore = SettoreKey(key);
    return Valori({settore > 0 ? settore - 1 : 0});
}

// The sector byte and the access code that begin most bodies.
QString TestaPAD(qint16 key)
{
    return SettorePAD(key) + GetCodiceAccesso(key);
}

qint16 IndirizzoKey(qint16 key)
{
    return GetIdSchedadaPOL(gKeys[key].Periferica);
}

void InviaAllaKey(qint16 key, const QString& corpo)
{
    InviaPAD(LinkKey(key), corpo, IndirizzoKey(key));
}

bool LinkDiRete(const QString& tipo)
{
    return tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TOB || tipo == TipoLink::TBK
        || tipo == TipoLink::TER;
}

} // namespace

// Values above 9 leave as the characters after "9": 10 becomes ":" and 11 becomes ";".
QString CodificaPAD(const QString& corpo)
{
    QString testo;
    testo.reserve(corpo.size());
    for (const QChar c : corpo)
        testo.append(QChar(static_cast<ushort>(c.unicode() + 48)));
    return testo;
}

void InviaPAD(qint16 link, const QString& corpo, qint16 indirizzo)
{
    // An invalid link ends here without a log entry, unlike an unknown address.
    if (!gCollegamenti.Valido(link) || !gStatoCollegamenti.Valido(link))
        return;
    const QString testo = CodificaPAD(corpo);
    Collegamento& c = gCollegamenti[link];
    if (LinkDiRete(c.tipo.trimmed().toUpper())) {
        for (Schedino& s : c.Schedini) {
            if (s.IdScheda != indirizzo)
                continue;
            // The slot matched, so the search ends here even without a connection: the body is
            // then dropped with this entry alone, not with the "no panel" one below as well.
            if (s.OggettoRete)
                s.OggettoRete->Invia(testo);
            else
                LogErrore(0, link, 91, QStringLiteral("InviaPAD: slot %1 of link %2 has no connection").arg(indirizzo).arg(link));
            return;
        }
    } else {
        for (DispositivoSeriale& d : gStatoCollegamenti[link].Dispositivi) {
            if (d.Indirizzo == indirizzo) {
                AccodaBuffer(d.CodaDispositivo, testo);
                return;
            }
        }
    }
    LogErrore(0, link, 0, QStringLiteral("InviaPAD: no panel at address %1 on link %2, command dropped").arg(indirizzo).arg(link));
}

void ComandoPAD(qint16 key, qint16 comando, qint16 voce, const QString& codice, qint16 extra)
{
    try {
        const bool conSettori = PerConSettori(key);
        switch (comando) {
        case kComandoZone: {
            // With sectors a zone takes two calls: voce 0 sends the access code and command 6, and
            // a later call with the zone sends its digits. This first half is not archived.
            if (conSettori && voce == 0) {
                InviaAllaKey(key, TestaPAD(key) + Valori({kComandoZone}));
                return;
            }
            if (conSettori) {
                // Type 2 gets three digits, so zone 105 goes as 1, 0, 5; other types get two, so
                // zone 12 goes as 1, 2.
                const QString cifre = TipoPerifericaKey(key) == 2
                    ? Valori({voce / 100, (voce % 100) / 10, voce % 10})
                    : Valori({voce / 10, voce % 10});
                InviaAllaKey(key, SettorePAD(key) + cifre);
            } else {
                InviaAllaKey(key, TestaPAD(key) + Valori({kComandoZone, voce / 10, voce % 10}));
            }
            qint16 zona = voce;
            // InviaPAD gives no result, so the command is archived whether or not a slot or device
            // took the body.
            ArchiviaComando(key, kComandoZone, zona, codice, extra);
            return;
        }
        case kComandoZoneAperte:
            RichiestaZoneApertePAD(key);
            return;
        case kComandoUscite:
            if (conSettori) {
                // The row with 6 must go first; the 11 after it makes the choice, where the
                // open-zone request sends 10.
                InviaAllaKey(key, TestaPAD(key) + Valori({kComandoZone}));
                InviaAllaKey(key, SettorePAD(key) + Valori({11}));
            } else {
                InviaAllaKey(key, TestaPAD(key) + Valori({kComandoZone, 11}));
            }
            return;
        case kComandoParametro:
            InviaAllaKey(key, TestaPAD(key) + Valori({kComandoParametro, 7, voce}));
            return;
        case 31:
        case 32:
            // Command 31 with voce 25 puts 11, 7, 0, 2, 5, 1, 10, 0, 0 after the head; command 32
            // differs only in the sixth value, 0 instead of 1.
            InviaAllaKey(key, TestaPAD(key)
                                  + Valori({kComandoParametro, 7, 0, voce / 10, voce % 10, comando == 31 ? 1 : 0, 10, 0, 0}));
            return;
        default:
            // Any other command number is itself the value sent and voce is ignored, so comando 64
            // gives the same body as RichiestaStatoPAD.
            InviaAllaKey(key, TestaPAD(key) + Valori({comando}));
            return;
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error ComandoPAD"));
    }
}

void RichiestaStatoPAD(qint16 key)
{
    try {
        InviaAllaKey(key, TestaPAD(key) + Valori({kComandoStato}));
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error RichiestaStatoPAD"));
    }
}

void RichiestaZoneApertePAD(qint16 key)
{
    try {
        if (PerConSettori(key)) {
            InviaAllaKey(key, TestaPAD(key) + Valori({kComandoZone}));
            InviaAllaKey(key, SettorePAD(key) + Valori({10}));
        } else {
            InviaAllaKey(key, TestaPAD(key) + Valori({kComandoZone, 10}));
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error RichiestaZoneApertePAD"));
    }
}

} // namespace velkor
