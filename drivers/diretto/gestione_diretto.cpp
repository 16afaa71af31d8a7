/*
 * Holds the process-wide state of the keypad-bus driver and ties the port records to their timers,
 * their lines and the event interpreter. AddDiretto makes a record and points its timer at
 * TickPortaDiretto, which finds the record by index, gathers the settings through ContestoDi and
 * runs one engine tick. Status messages leave the engine through the callback in that context and
 * so reach the interpreter. Lines and interpreter are made on first need, and RilasciaDiretto
 * takes everything down in a fixed order, timers first.
 */
#include "drivers/diretto/gestione_diretto.h"

#include "common/chiave_master.h"
#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/diretto/linea_seriale_diretto.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace velkor {

StatoDiretto& Diretto()
{
    static StatoDiretto stato;
    return stato;
}

DiarioDiagnostica& DiarioDiretto()
{
    static DiarioDiagnostica diario(kRigheDebugDiretto);
    return diario;
}

void AddVoceDiretto(const QString& testo)
{
    if (Diretto().DebugAttivo)
        DiarioDiretto().AddVoce(testo);
}

IInterpretazioneEventi* InterpreteDiretto()
{
    StatoDiretto& d = Diretto();
    // A failed creation is remembered, so a missing interpreter costs one log entry and not a new
    // attempt at every status message.
    if (!d.Interprete && !d.InterpreteMancante) {
        try {
            d.Interprete = RegistroComponenti::CreaCome<IInterpretazioneEventi>(kClasseEventi);
        } catch (const std::exception& e) {
            d.InterpreteMancante = true;
            LogErrore(0, 0, NumeroDi(e), QStringLiteral("error Diretto: ") + kClasseEventi);
        }
    }
    return d.Interprete.get();
}

// The record exists even when its serial port cannot be loaded or configured: the error is logged
// and the index is returned all the same. Indices start at 1, so the first record gets 1 and sits
// in Porte[0].
int AddDiretto(int porta)
{
    StatoDiretto& d = Diretto();
    d.Porte.emplace_back();
    const int n = static_cast<int>(d.Porte.size());
    ClearDiretto(d.Porte.back(), n);
    try {
        ElementoPorta& e = d.Elementi.Carica(n);
        e.Tick.SetInterval(0);
        // The handler captures the index and not the record's address, because the vector may move
        // its records when another one is added.
        e.Tick.SetHandler([n] { TickPortaDiretto(n); });
        if (e.Comunicazione.PortOpen()) {
            e.Comunicazione.Chiudi();
            e.Comunicazione.SetDTREnable(false);
        }
        e.Comunicazione.SetCommPort(porta);
        e.Comunicazione.SetSettings(kImpostazioniRicezione);
    } catch (const std::exception& ex) {
        LogErrore(0, 0, NumeroDi(ex), QStringLiteral("error Diretto: AddDiretto"));
    }
    return n;
}

// A line put in by SetLineaDiretto is found in the map and kept. The serial line only refers to
// the port object owned by Elementi, so it must not outlive that element.
LineaDiretto& LineaDi(int n)
{
    StatoDiretto& d = Diretto();
    auto& linea = d.Linee[n];
    if (!linea)
        linea = std::make_unique<LineaSerialeDiretto>(d.Elementi.Carica(n).Comunicazione);
    return *linea;
}

void SetLineaDiretto(int n, std::unique_ptr<LineaDiretto> linea) { Diretto().Linee[n] = std::move(linea); }

// Built afresh for each tick, so a change of MinTick, debug state or debug partition reaches the
// engine at the next tick.
ContestoDiretto ContestoDi()
{
    ContestoDiretto c;
    c.MinTick = Diretto().MinTick;
    c.Limite = kLimiteDsr;
    c.Interpreta = [](int s, int k, int b, int a, int alto, int basso, int r1, int r2) {
        if (IInterpretazioneEventi* i = InterpreteDiretto())
            i->InterpretaMessaggio(static_cast<qint16>(s), static_cast<qint16>(k), static_cast<qint16>(b),
                                   static_cast<qint16>(a), static_cast<qint16>(alto), static_cast<qint16>(basso),
                                   static_cast<qint16>(r1), static_cast<qint16>(r2));
    };
    if (Diretto().DebugAttivo)
        c.Debug = [](const QString& riga) { DiarioDiretto().AddVoce(riga); };
    c.CodiceUtente = CodiceDisinserimento();
    c.SettoreDebug = Diretto().SettoreDebug;
    return c;
}

void TickPortaDiretto(int n)
{
    PortaDiretto* p = Diretto().Porta(n);
    if (!p)
        return;
    // A line that failed (a port that will not open or refuses its settings)
    // is tried again after a pause, not at every tick of 1 ms.
    SerieErrori& serie = Diretto().ErroriTick[n];
    if (serie.InPausa())
        return;
    const int errore = TickDiretto(*p, LineaDi(n), ContestoDi());
    if (errore != 0)
        serie.Fallito(0, 0, errore, QStringLiteral("error Diretto:Tick"), kPausaDopoErrore);
    else if (serie.Volte() > 0)
        serie.Riuscito();
}

// The code stays text so that a leading zero counts: "0420" passes, while "420" and "42a0" give an
// empty string. PreparaComando relies on the check when it subtracts '0' from each character.
QString CodiceDisinserimento()
{
    const QString percorso = QDir::current().filePath(kFileImpostazioni);
    const QSettings impostazioni(percorso, QSettings::IniFormat);
    const QString codice = impostazioni.value(QStringLiteral("Diretto/CodiceDisinserimento")).toString();
    static const QRegularExpression quattroCifre(QStringLiteral("^[0-9]{4}$"));
    return quattroCifre.match(codice).hasMatch() ? codice : QString();
}

// The counters are reset even when debug is off and no line was written. Errori is the sum of the
// q1, q2 and q3 errors; a frame that got no answer at all is not in it.
void StatisticheDiretto(int n)
{
    PortaDiretto* p = Diretto().Porta(n);
    if (!p)
        return;
    auto riga = [](const QString& etichetta, int valore) { AddVoceDiretto(etichetta + QString::number(valore)); };
    riga(QStringLiteral("MIN TICK DSR ON : "), Diretto().MinTick);
    riga(QStringLiteral("tentativi : "), p->Tentativi);
    riga(QStringLiteral("errori    : "), p->Errori);
    if (p->ErroriQ1 > 0)
        riga(QStringLiteral("errori q1 : "), p->ErroriQ1);
    if (p->ErroriQ2 > 0)
        riga(QStringLiteral("errori q2 : "), p->ErroriQ2);
    if (p->ErroriQ3 > 0)
        riga(QStringLiteral("errori q3 : "), p->ErroriQ3);
    // Entry 9 stands for nine or more failed attempts, because RiceviByte caps the index there.
    for (int i = 0; i < 10; ++i) {
        if (p->SpeditoDopo[i] > 0)
            AddVoceDiretto(QStringLiteral("spedito dopo %1 tentativi : %2").arg(i).arg(p->SpeditoDopo[i]));
    }
    riga(QStringLiteral("ricez max : "), p->RicezMax);
    riga(QStringLiteral("ricez min : "), p->RicezMin);
    riga(QStringLiteral("drs on min : "), p->DsrOnMin);
    riga(QStringLiteral("drs on max : "), p->DsrOnMax);
    riga(QStringLiteral("stato comando: "), p->StatoComando);
    riga(QStringLiteral("invia comando: "), p->ComandiDaInviare);
    riga(QStringLiteral("stato ic : "), p->StatoIC);
    riga(QStringLiteral("messaggi scartati : "), p->MessaggiScartati);
    riga(QStringLiteral("messaggi incompleti : "), p->MessaggiIncompleti);
    p->Tentativi = p->Errori = p->ErroriQ1 = p->ErroriQ2 = p->ErroriQ3 = 0;
    p->SpeditoDopo.fill(0);
    p->RicezMax = p->DsrOnMax = 0;
    // The minimums restart high so that the first shorter measurement replaces them.
    p->RicezMin = p->DsrOnMin = 1000;
    p->MessaggiScartati = p->MessaggiIncompleti = 0;
}

void RilasciaDiretto()
{
    StatoDiretto& d = Diretto();
    // Timers stop before anything is freed, so that no tick meets a half-released record. The
    // lines go before Elementi.Rilascia because they hold references to its serial ports.
    d.Elementi.FermaTutti();
    d.Linee.clear();
    d.ErroriTick.clear();
    d.Elementi.Rilascia();
    d.Porte.clear();
    d.MinTick = kMinTickIniziale;
    d.DebugAttivo = false;
    d.Interprete.reset();
    d.InterpreteMancante = false;
    d.SettoreDebug = 1;
    DiarioDiretto().Svuota();
}

} // namespace velkor
