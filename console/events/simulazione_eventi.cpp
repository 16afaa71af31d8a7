/*
 * Replays the rows of a recorded event table as events, one row for every 100 calls of
 * SimulaEvento. AvviaSimulazione opens the table and sets gSimulazioneAttiva, SimulaEvento hands
 * the current row to ReplicaRigaSimulata and moves on, and ChiudiSimulazione ends the run after
 * the last row or an error. The database, the table and the call counter live in one static
 * object.
 */
#include "console/events/simulazione_eventi.h"

#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/links/chiavi.h"
#include "console/links/ricevuti.h"

#include <QTime>

namespace velkor {

namespace {

constexpr int kPassoSimulazione = 100;
constexpr qint16 kPrimoEventoSistema = 29;
constexpr qint16 kUltimoEventoSistema = 49;
constexpr qint16 kSettoreMassimoSimulato = 32;

struct DatiSimulazione {
    Database db;
    Recordset eventi;
    // Not cleared by ChiudiSimulazione: a run started while this is 40 replays its first row on
    // the 61st call.
    int contatore = 0;
};

DatiSimulazione& StatoSimulazione()
{
    static DatiSimulazione s;
    return s;
}

void ChiudiSimulazione()
{
    DatiSimulazione& s = StatoSimulazione();
    // The recordset is let go before the database it was read from is closed.
    s.eventi = Recordset();
    s.db.Chiudi();
    s.db = Database();
    gSimulazioneAttiva = 0;
}

void ReplicaRigaSimulata(const Recordset& r)
{
    const int stato = r.Intero(QStringLiteral("stato"));
    const qint16 codice = r.Intero16(QStringLiteral("TipoEvento"));
    if (stato != 1 || (codice >= kPrimoEventoSistema && codice <= kUltimoEventoSistema))
        return;
    // "hh:mm" and the row's "ddMMyyyy": the 13-character form of the event
    // texts. A date that cannot be read leaves zeros, which the event takes
    // as today.
    const QTime ora = r.Ora(QStringLiteral("oraevento"));
    const QDate data = r.Data(QStringLiteral("dataevento"));
    const QString dataOra = (ora.isValid() ? ora.toString(QStringLiteral("hh:mm")) : QStringLiteral("00:00"))
        + (data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"));
    qint16 settore = r.Intero16(QStringLiteral("NumSettore"));
    // Sector 32 is kept; 33 and above become kTuttiSettori before the key is looked up.
    if (settore > kSettoreMassimoSimulato)
        settore = kTuttiSettori;
    const qint16 key = FindKeyServCod(r.Intero16(QStringLiteral("ServId")), r.Intero16(QStringLiteral("CodPeriferica")), settore);
    if (key != -1)
        AlzaEvento(dataOra, key, codice, r.Intero16(QStringLiteral("numzona")));
}

} // namespace

void AvviaSimulazione()
{
    // A second start during a run drops the old table and begins again from the first row.
    ChiudiSimulazione();
    DatiSimulazione& s = StatoSimulazione();
    try {
        s.db = Database::Apri(gPathDati, kFileSimulazione);
        s.eventi = s.db.SnapshotTabella(QStringLiteral("eventi"));
    } catch (const std::exception& e) {
        ChiudiSimulazione();
        LogErrore(e, QStringLiteral("AvviaSimulazione"));
        Interfaccia().MessaggioErrore(TestiLingua::Istanza().Testo(kTestoSimulazioneIlleggibile));
        return;
    }
    gSimulazioneAttiva = -1;
    if (s.eventi.Eof()) {
        Interfaccia().MessaggioErrore(TestiLingua::Istanza().Testo(kTestoSimulazioneVuota));
        ChiudiSimulazione();
    }
}

void SimulaEvento()
{
    DatiSimulazione& s = StatoSimulazione();
    // Counts even while no simulation runs, since the active flag is tested afterwards.
    s.contatore = (s.contatore + 1) % kPassoSimulazione;
    if (s.contatore != 1 || !gSimulazioneAttiva)
        return;
    try {
        // The end is noticed one turn after the last row, so gSimulazioneAttiva stays set for
        // another 100 calls.
        if (s.eventi.Eof()) {
            ChiudiSimulazione();
            return;
        }
        ReplicaRigaSimulata(s.eventi);
        s.eventi.MoveNext();
    } catch (const std::exception& e) {
        // A table that cannot be read on ends the simulation.
        LogErrore(e, QStringLiteral("SimulaEvento"));
        ChiudiSimulazione();
    }
}

void ResetSimulazione()
{
    ChiudiSimulazione();
    StatoSimulazione().contatore = 0;
}

} // namespace velkor
