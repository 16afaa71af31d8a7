// The conditions of a keypad-bus panel: per partition the active conditions
// (codes 1..42) and their counts, turned by the rules of each status message
// into raises ("E") and restores ("R"), one text each:
//
//   D ss ppp tt E ccc nnn hh:mm DD MM YYYY
//
// s the console's ServId, p the panel's code, t the partition ("09" for a
// panel condition of a type 1 or 2 panel, which holds for the whole panel),
// c the condition, n its number ("000" for conditions without one), then the
// time of the last message interpreted (nothing before the first).
//
// The message's number N and kind K stay 0: nothing in the status message
// gives them, so the numbered conditions (3, 10, 11, 12, 14) never rise and
// the rules that ask for another kind stay silent.
#pragma once

#include "common/coda_testi.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace velkor {

constexpr int kMaxCodiceEventi = 42;
constexpr int kMaxNumeroEventi = 200;
constexpr int kSettoriEventi = 8;
constexpr int kSecondiRipristino = 360; // conditions 9 and 18: quiet this long before the restore

struct RecordEventi {
    qint16 ServId = 0;
    qint16 CodPer = 0;
    qint16 Indice = 0;
    qint16 UsaVaeViene = 0;
    qint32 Ora18 = 0;
    qint32 Ora9 = 0;
    std::array<bool, kSettoriEventi + 1> PrimoMessaggio {};
    qint16 TipoCentrale = 0;
    qint16 Settore = 0;
    qint16 Numero = 0;
    qint16 TipoMessaggio = 0;
    std::array<bool, 9> BitA {};
    std::array<bool, 9> BitB {};
    std::array<bool, 9> BitS {};
    std::array<QString, kSettoriEventi + 1> UltimoMessaggio;
    std::array<std::array<bool, kSettoriEventi + 1>, kMaxCodiceEventi + 1> Attivo {};
    std::array<std::array<qint16, kSettoriEventi + 1>, kMaxCodiceEventi + 1> Conteggio {};
    std::array<bool, kSettoriEventi + 1> InSospeso {};
    std::array<bool, 6> Attivo28 {};
    std::array<bool, kMaxNumeroEventi + 1> Attivo14 {};
    std::array<bool, kMaxNumeroEventi + 1> Attivo12 {};
    std::array<bool, kMaxNumeroEventi + 1> Attivo10 {};
    std::array<bool, kMaxNumeroEventi + 1> Attivo11 {};
    std::array<bool, kMaxNumeroEventi + 1> Attivo3 {};
    std::array<qint16, kMaxNumeroEventi + 1> Ciclo3 {};
    std::array<qint16, kMaxNumeroEventi + 1> Settore3 {};
};

// What the records of the process share: the texts, the time stamp of the
// last message, the repetition count, the count of repeated messages, the
// clock and the diagnostic lines.
struct InterpreteEventi {
    std::vector<RecordEventi> Record; // index 1 is Record[0]
    QString OraTesto;
    qint16 Ripetizioni = 0;
    int ContaRipetuti = 0;
    CodaTesti CodaEventi {QStringLiteral("CodaEventi")};
    std::function<QDateTime()> Orologio = [] { return QDateTime::currentDateTime(); };
    std::function<void(const QString&)> Debug; // unset while debug is off

    RecordEventi* Valido(int idx) { return idx >= 1 && idx <= static_cast<int>(Record.size()) ? &Record[idx - 1] : nullptr; }
};

// The interpreter of the process.
InterpreteEventi& Interprete();

// Resets record r (every condition cleared, every partition before its first message).
void ClearEventi(RecordEventi& r, qint16 indice);
// Adds a reset record; its index.
qint16 AddEventi(InterpreteEventi& e);
// The time stamp of a text: "hh:mm", day, month and year.
QString OraTestoEventi(const QDateTime& t);
// One message of r's current partition (r.Settore): status bytes S, B and A.
void DecodificaMessaggio(InterpreteEventi& e, RecordEventi& r, int ser, int ll3, int ll2);

// The emitters: raise and restore of condition k in r's current partition,
// with and without a number.
void EmettiEvento(InterpreteEventi& e, RecordEventi& r, int k);
void EmettiRipristino(InterpreteEventi& e, RecordEventi& r, int k);
bool NumeroAttivo(const RecordEventi& r, int k, int n);
void EmettiEventoNumero(InterpreteEventi& e, RecordEventi& r, int k, int n);
void EmettiRipristinoNumero(InterpreteEventi& e, RecordEventi& r, int k, int n);
// True for the conditions that are always reported with their partition.
bool CodiceDiSettore(int k);

} // namespace velkor
