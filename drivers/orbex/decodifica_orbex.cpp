// Decoding of a panel's data block into state values, the comparison with
// the values reported before, and the console texts of each value.
//
// A state value is index × 10 + kind + state × 10000: the object's index from
// 0 (0..999), the record kind (0..3 zones, 4 outputs, 8 groups) and one state
// code.
#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/orbex/debug_orbex.h"
#include "drivers/orbex/gestione_orbex.h"

#include <algorithm>

namespace velkor {

namespace {

// The highest index whose object number (index + 1) fits its field of the
// console text: three digits for zones, two for groups. Outputs above 256
// give no text anyway.
constexpr int kIndiceMassimoZona = 998;
constexpr int kIndiceMassimoGruppo = 98;

bool g_indiceAltoSegnalato = false;

QString NomeZona(int s)
{
    switch (s) {
    case 1: return QStringLiteral("ZONE_OPEN ");
    case 2: return QStringLiteral("ZONE_SHORT_CIRCUIT ");
    case 4: return QStringLiteral("ZONE_LOW_RESISTANCE ");
    case 8: return QStringLiteral("ZONE_ALARMED ");
    case 16: return QStringLiteral("ZONE_OMITTED ");
    case 32: return QStringLiteral("ZONE_SUSPENDED ");
    default: return QString();
    }
}

QString NomeGruppo(int s)
{
    switch (s) {
    case 1: return QStringLiteral("GROUP_SETTING ");
    case 2: return QStringLiteral("GROUP_SUSPEND ");
    case 4: return QStringLiteral("GROUP_UNSETTING ");
    case 8: return QStringLiteral("GROUP_PART_SET ");
    case 16: return QStringLiteral("GROUP_ALARM ");
    case 32: return QStringLiteral("GROUP_SYSTEM ");
    case 64: return QStringLiteral("GROUP_PA_ALARM ");
    case 128: return QStringLiteral("GROUP_TAMPER ");
    default: return QString();
    }
}

// State 16 has no code here because GeneraEventoConsole gives omitted zones their own pair of
// codes.
QString CodiceZona(int s)
{
    switch (s) {
    case 1: return QStringLiteral("003");
    case 2: return QStringLiteral("053");
    case 4: return QStringLiteral("055");
    case 8: return QStringLiteral("012");
    case 32: return QStringLiteral("057");
    default: return QString();
    }
}

// State 16 gives an empty code, so a group alarm is kept among the state values and listed in the
// diagnostic window but sends no text to the console.
QString CodiceGruppo(int s)
{
    switch (s) {
    case 1: return QStringLiteral("004");
    case 2: return QStringLiteral("058");
    case 4: return QStringLiteral("020");
    case 8: return QStringLiteral("005");
    case 32: return QStringLiteral("013");
    case 64: return QStringLiteral("019");
    case 128: return QStringLiteral("022");
    default: return QString();
    }
}

struct Lettura {
    std::vector<qint32> valori;
    std::array<bool, kNumUsciteOrbex> attive{}; // outputs 0..255 active in this block
};

void AggiungiValore(Lettura& l, int indice, int tipo, int stato, const QString& nome)
{
    // Index 12 of kind 0 in state 8 becomes 120 + 0 + 80000 = 80120. A state of 1 or more makes
    // the value at least 10000, which leaves 0 free to mark a removed entry.
    l.valori.push_back(indice * 10 + tipo + stato * 10000);
    AddVoceOrbex(nome + QString::number(indice));
}

void RecordZona(Lettura& l, int indice, int tipo, quint8 s)
{
    // Bits 1, 2 and 4 give at most one line state, the lowest set bit winning: 6 yields 2. Bit 1
    // together with the alarm bit 8 yields none, so 9 reports only ZONE_ALARMED.
    int linea = 0;
    if (s & 1)
        linea = (s & 8) ? 0 : 1;
    else if (s & 2)
        linea = 2;
    else if (s & 4)
        linea = 4;
    if (linea != 0)
        AggiungiValore(l, indice, tipo, linea, NomeZona(linea));
    // These flags are independent of the line state and of each other, so 49 gives three values:
    // 1, 16 and 32.
    for (const int bit : {8, 16, 32}) {
        if (s & bit)
            AggiungiValore(l, indice, tipo, bit, NomeZona(bit));
    }
}

void RecordUscita(const CentraleOrbex& c, Lettura& l, int indice, quint8 s)
{
    // The range test must come first because it protects the array access. Abilitato counts from 1
    // while the index counts from 0, hence the + 1.
    if (indice >= kNumUsciteOrbex || !c.Abilitato[static_cast<size_t>(indice + 1)])
        return;
    if (s & 1) {
        AggiungiValore(l, indice, 4, 1, QStringLiteral("OUTPUT_ACTIVE "));
        // Remembered so that InterpretaRXREP can tell which inverted outputs this block did not
        // show as active.
        l.attive[static_cast<size_t>(indice)] = true;
    }
}

void RecordGruppo(Lettura& l, int indice, quint8 s)
{
    // Bit 8 suppresses the base state, and otherwise the lowest of bits 1, 2 and 4 wins: 3 gives
    // only 1, while 9 gives only 8.
    int base = 0;
    if (s != 0 && !(s & 8)) {
        if (s & 1)
            base = 1;
        else if (s & 2)
            base = 2;
        else if (s & 4)
            base = 4;
    }
    if (base != 0)
        AggiungiValore(l, indice, 8, base, NomeGruppo(base));
    for (const int bit : {8, 16, 32, 64, 128}) {
        if (s & bit)
            AggiungiValore(l, indice, 8, bit, NomeGruppo(bit));
    }
}

void Record(const CentraleOrbex& c, Lettura& l, int tipo, int indice, quint8 s)
{
    if (indice < 0)
        return; // a relative step below the first object: no such object
    const bool gruppo = tipo == 8;
    if (indice > (gruppo ? kIndiceMassimoGruppo : kIndiceMassimoZona)) {
        // The number would not fit the text: the console would read another
        // zone or sector. Skipped, and said once.
        if (!g_indiceAltoSegnalato) {
            g_indiceAltoSegnalato = true;
            LogErrore(0, 0, NumErrore::IndiceFuoriIntervallo,
                      QStringLiteral("error InterpretaRXREP: index %1 of kind %2 skipped").arg(indice).arg(tipo));
        }
        return;
    }
    if (tipo <= 3)
        RecordZona(l, indice, tipo, s);
    else if (tipo <= 7)
        RecordUscita(c, l, indice, s);
    else
        RecordGruppo(l, indice, s);
}

} // namespace

// Turns the gathered block into a list of state values, adds one for each enabled inverted output
// not seen active, and removes duplicates. It then sends only the differences from ValoriStato. A
// condition has no explicit end in the list: its value is simply absent from the next one, and
// that absence produces the restore.
void InterpretaRXREP(PortaOrbex& p)
{
    CentraleOrbex& c = p.Corrente();
    const QByteArray& blocco = c.Blocco;
    Lettura l;
    try {
        const qsizetype n = blocco.size();
        qsizetype pos = 0;
        int tipo = 0;
        int indice = 0;
        // Each pass needs at least two bytes, so a single byte left at the end is ignored.
        while (pos < n - 1) {
            const quint8 b = static_cast<quint8>(blocco[pos]);
            // A first byte above 8 is a step from the previous index, offset by 128, and the kind
            // stays as it was: 131 moves forward 3 and 126 moves back 2. The index moves even when
            // Record skips the object, so later steps still count from the right place.
            if (b > 8) {
                indice += b - 128;
                Record(c, l, tipo, indice, static_cast<quint8>(blocco[pos + 1]));
                pos += 2;
            } else {
                if (pos + 2 >= n)
                    break; // cut short by the end of the block: ignored
                tipo = b;
                indice = static_cast<quint8>(blocco[pos + 1]);
                // The kind also carries the high part of the index: kind 2 with byte 5 is zone
                // index 2 × 256 + 5 = 517, and kind 5 with byte 0 is output index 256.
                if (tipo >= 1 && tipo <= 3)
                    indice += tipo * 256;
                else if (tipo >= 5 && tipo <= 7)
                    indice += (tipo - 4) * 256;
                Record(c, l, tipo, indice, static_cast<quint8>(blocco[pos + 2]));
                pos += 3;
            }
        }
    } catch (const std::exception& e) {
        AddVoceOrbex(QStringLiteral("Errore 1 %1").arg(NumeroDi(e)));
    }
    for (int k = 1; k <= kNumUsciteOrbex; ++k) {
        if (c.Polarita[static_cast<size_t>(k)] && c.Abilitato[static_cast<size_t>(k)]
            && !l.attive[static_cast<size_t>(k - 1)]) {
            // Equals (k - 1) × 10 + 4, an output value with state 0. For output 3 this is 24:
            // index 2, kind 4. The smallest is 4, so it cannot be mistaken for the 0 of a removed
            // entry.
            l.valori.push_back(k * 10 - 6);
            AddVoceOrbex(QStringLiteral("FORZA OUTPUT_INACTIVE %1").arg(k - 1));
        }
    }
    std::vector<qint32>& nuovi = l.valori;
    // Only the last copy of a repeated value survives and earlier ones become 0; otherwise the
    // loop over the new values would send the same event twice.
    for (size_t i = 0; i < nuovi.size(); ++i) {
        if (nuovi[i] != 0 && std::find(nuovi.begin() + static_cast<qsizetype>(i) + 1, nuovi.end(), nuovi[i]) != nuovi.end())
            nuovi[i] = 0;
    }
    try {
        // Values that vanished are sent as "R" before new ones are sent as "E". A zone passing
        // from open to alarmed therefore gives R 003 and then E 012.
        const auto contiene = [](const std::vector<qint32>& v, qint32 x) { return std::find(v.begin(), v.end(), x) != v.end(); };
        for (const qint32 v : c.ValoriStato) {
            if (v != 0 && !contiene(nuovi, v))
                GeneraEventoConsole(p, QLatin1Char('R'), v);
        }
        for (const qint32 v : nuovi) {
            if (v != 0 && !contiene(c.ValoriStato, v))
                GeneraEventoConsole(p, QLatin1Char('E'), v);
        }
    } catch (const std::exception& e) {
        AddVoceOrbex(QStringLiteral("Errore 3 %1").arg(NumeroDi(e)));
        LogErrore(0, 0, NumeroDi(e), QStringLiteral("error InterpretaRXREP"));
    }
    // This list is the baseline for the next block. Its zeroes may stay, since both loops above
    // pass over them.
    c.ValoriStato = std::move(nuovi);
}

// Undoes the packing of AggiungiValore: 80120 gives kind 0, element 13 and state 8. Elements count
// from 1 in the texts, indexes from 0. The letter is "E" when the value appeared and "R" when it
// vanished.
void GeneraEventoConsole(PortaOrbex& p, QChar lettera, qint32 valore)
{
    const int k = valore % 10;
    const int elemento = (valore / 10) % 1000 + 1;
    const int s = valore / 10000;
    const qint16 CodPer = p.Corrente().CodPer;
    const bool evento = lettera == QLatin1Char('E');
    const QString tre = Format(elemento, QStringLiteral("000"));
    const auto accoda = [&](QChar l, const QString& codice, const QString& settore, const QString& elem) {
        p.Uscita->Accoda(TestoConsoleOrbex(CodPer, l, codice, settore, elem));
    };
    if (k <= 3) {
        // An omitted zone always goes out with the letter "E"; the code tells the two cases apart,
        // 010 when the omission begins and 050 when it ends.
        if (s == 16)
            accoda(QLatin1Char('E'), evento ? QStringLiteral("010") : QStringLiteral("050"), QStringLiteral("99"), tre);
        else if (!CodiceZona(s).isEmpty())
            accoda(lettera, CodiceZona(s), QStringLiteral("99"), tre);
    } else if (k <= 7) {
        // Polarita has entries up to 256, so a larger element must not reach the lookup below.
        if (elemento > kNumUsciteOrbex)
            return;
        const bool invertita = p.Corrente().Polarita[static_cast<size_t>(elemento)];
        const QString c024 = QStringLiteral("024");
        const QString c025 = QStringLiteral("025");
        const QString s99 = QStringLiteral("99");
        QString riga;
        // An inverted output has a value for each sense, state 1 and state 0, so a change makes
        // one vanish and the other appear. Going active sends R 024 for the old value and E 025
        // for the new one, in two separate calls.
        if (s == 1 && invertita) {
            accoda(lettera, c025, s99, tre);
            riga = evento ? QStringLiteral("4 DISATTIVA RELE ") : QStringLiteral("4 ATTIVA RELE ");
        } else if (s == 1) {
            // An output that is not inverted has a value only while active, so this one change
            // must send both the restore of one code and the event of the other.
            if (evento) {
                accoda(QLatin1Char('R'), c025, s99, tre);
                accoda(QLatin1Char('E'), c024, s99, tre);
                riga = QStringLiteral("3 ATTIVA RELE ");
            } else {
                accoda(QLatin1Char('R'), c024, s99, tre);
                accoda(QLatin1Char('E'), c025, s99, tre);
                riga = QStringLiteral("3 DISATTIVA RELE ");
            }
        } else if (s == 0 && invertita) {
            accoda(lettera, c024, s99, tre);
            riga = evento ? QStringLiteral("2 ATTIVA RELE ") : QStringLiteral("2 DISATTIVA RELE ");
        } else {
            return;
        }
        AddVoceOrbex(riga + QString::number(elemento));
    } else if (k == 8) {
        const QString codice = CodiceGruppo(s);
        if (codice.isEmpty())
            return;
        const QString gruppo = Format(elemento, QStringLiteral("00"));
        accoda(lettera, codice, gruppo, QStringLiteral("000"));
        // Setting and part setting also move code 020 the opposite way. Group index 1 starting to
        // set sends E 004 and then R 020 for group 02; when that state ends it sends R 004 and E
        // 020.
        if (s == 1 || s == 8)
            accoda(evento ? QLatin1Char('R') : QLatin1Char('E'), QStringLiteral("020"), gruppo, QStringLiteral("000"));
    }
}

void FlagTastieraOrbex(PortaOrbex& p, quint8 f)
{
    CentraleOrbex& c = p.Corrente();
    const int prima = c.FlagTastiera;
    if (f == prima)
        return;
    // Sends a text only when the bit differs from the previous flags. Going from 4 to 8 gives R
    // 018 and then E 009; changes in other bits are stored without a text.
    const auto segnala = [&](int bit, const QString& codice) {
        QChar lettera;
        if ((f & bit) && !(prima & bit))
            lettera = QLatin1Char('E');
        else if (!(f & bit) && (prima & bit))
            lettera = QLatin1Char('R');
        else
            return;
        const QString testo = TestoConsoleOrbex(c.CodPer, lettera, codice, QStringLiteral("99"), QStringLiteral("000"));
        p.Uscita->Accoda(testo);
        AddVoceOrbex(QStringLiteral("G: ") + testo);
    };
    segnala(4, QStringLiteral("018"));
    segnala(8, QStringLiteral("009"));
    c.FlagTastiera = f;
}

void AzzeraSegnalazioniDecodifica() { g_indiceAltoSegnalato = false; }

} // namespace velkor
