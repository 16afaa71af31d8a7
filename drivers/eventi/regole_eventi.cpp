/*
 * Turns the status bytes of a panel into raise and restore texts. DecodificaMessaggio unpacks the
 * bytes into bits, compares them with the partition's previous message and runs either the full
 * rules or the shorter set for a repeat. The rules call the emitters, whose active flags let a
 * text into the shared queue only when a condition changes. The rules read those same flags, so
 * their order matters: an earlier rule can change what a later one sees in the same message. The
 * caller must set r.Settore before each message.
 */
#include "drivers/eventi/regole_eventi.h"

#include "common/registro_errori.h"

#include <limits>

namespace velkor {

namespace {

QString Cifre(int n, int larghezza) { return QStringLiteral("%1").arg(n, larghezza, 10, QLatin1Char('0')); }

bool Pannello12(const RecordEventi& r, int k) { return (r.TipoCentrale == 1 || r.TipoCentrale == 2) && !CodiceDiSettore(k); }

// ServId 1, CodPer 12, partition 9, type E, condition 10 and number 0 give "D0101209E010000". The
// time goes only into the queued text, not into the debug line.
void Testo(InterpreteEventi& e, const RecordEventi& r, int settore, QChar tipo, int k, int n)
{
    const QString testo = QStringLiteral("D") + Cifre(r.ServId, 2) + Cifre(r.CodPer, 3) + Cifre(settore, 2) + tipo
                          + Cifre(k, 3) + Cifre(n, 3);
    e.CodaEventi.Accoda(testo + e.OraTesto);
    if (e.Debug)
        e.Debug(QStringLiteral("D:") + testo);
}

// The flags of a numbered condition, none for the others.
bool* FlagNumero(RecordEventi& r, int k, int n)
{
    // Tested before the general bound because the array of 28 ends at 5: number 6 has no flag
    // here, though it is below kMaxNumeroEventi.
    if (k == 28)
        return n >= 1 && n <= 5 ? &r.Attivo28[n] : nullptr;
    if (n < 1 || n > kMaxNumeroEventi)
        return nullptr;
    switch (k) {
    case 3: return &r.Attivo3[n];
    case 10: return &r.Attivo10[n];
    case 11: return &r.Attivo11[n];
    case 12: return &r.Attivo12[n];
    case 14: return &r.Attivo14[n];
    default: return nullptr;
    }
}

// The rules of one message of the record's current partition.
class Regole {
public:
    Regole(InterpreteEventi& e, RecordEventi& r) : e(e), r(r), s(r.Settore), N(r.Numero), K(r.TipoMessaggio) {}

    // A message that differs from the partition's last one. 21 is restored first, since the panel
    // has spoken, and Regola17 then acts as a gate: from the first message with B(7) set, the
    // other rules are held back. Inserimento runs before the rest because many of them ask
    // disinserito().
    void NuovoMessaggio()
    {
        Ripristino(21);
        Regola17();
        if (cnt(17) != 0 || act(17))
            return;
        Inserimento();
        Regola1();
        Regola2();
        Regola9();
        Regola18();
        Regola8();
        Regola10();
        Regola15();
        Regola19();
        Regola22();
        Regola23();
        // Either bit rules out the numbered conditions for this message; it only counts towards
        // the restore of 3.
        if (A(3) || A(4)) {
            Conta3();
        } else {
            Regola11();
            Regola12();
            Regola13e16();
            Regola14();
            Regola3();
        }
        Regola28();
        r.PrimoMessaggio[s] = false;
    }

    void MessaggioRipetuto()
    {
        // Runs 1 to 50 and back to 1, over the repeats of every record and partition together.
        e.ContaRipetuti = e.ContaRipetuti % 50 + 1;
        Ripristino(21);
        // Here the gate is tested before Regola17, so the repeat that clears the count of 17 still
        // ends here; the other rules resume with the next message.
        if (cnt(17) > 0 || act(17)) {
            Regola17();
            return;
        }
        if (K == 0) {
            Inserimento();
            Regola1();
            Regola2();
        }
        Regola9();
        Regola18();
        Regola10();
        if (A(3) || A(4)) {
            Conta3();
        } else {
            if (K == 0)
                Regola13e16();
            // Regola3 runs on at most one repeated message in fifty, when the shared counter
            // stands at 2.
            if (e.ContaRipetuti == 2)
                Regola3();
        }
        if (K == 0)
            Regola28();
        r.PrimoMessaggio[s] = false;
    }

private:
    bool A(int i) const { return r.BitA[i]; }
    bool B(int i) const { return r.BitB[i]; }
    bool S(int i) const { return r.BitS[i]; }
    bool act(int k) const { return r.Attivo[k][s]; }
    qint16& cnt(int k) { return r.Conteggio[k][s]; }
    bool primo() const { return r.PrimoMessaggio[s]; }
    bool& sospeso() { return r.InSospeso[s]; }
    void Evento(int k) { EmettiEvento(e, r, k); }
    void Ripristino(int k) { EmettiRipristino(e, r, k); }
    void Azzera(int k) { cnt(k) = 0; }
    // Stops at the largest qint16, so a long run of messages cannot wrap a count to a negative
    // value and fall below its threshold again.
    static void Incrementa(qint16& c)
    {
        if (c < std::numeric_limits<qint16>::max())
            ++c;
    }
    void Conta(int k) { Incrementa(cnt(k)); }
    // Panels of type 1 and 2 count a panel condition in every partition; the
    // others count it in the current one.
    void ContaPannello(int k)
    {
        if (r.TipoCentrale == 1 || r.TipoCentrale == 2) {
            for (int p = 1; p <= kSettoriEventi; ++p)
                Incrementa(r.Conteggio[k][p]);
        } else {
            Conta(k);
        }
    }

    // Disarmed means that none of the four modes is active. It is read from the flags each time,
    // so it changes within a message once Inserimento has raised or restored a mode.
    bool disinserito() const { return !act(4) && !act(5) && !act(6) && !act(7); }
    bool tranquillo() const { return !act(12) && !act(14) && !act(19) && !act(22) && !act(23); }
    // A count above zero is enough: a mode still waiting for its repetitions already keeps
    // condition 2 from being raised.
    bool occupato()
    {
        return cnt(4) > 0 || cnt(5) > 0 || cnt(6) > 0 || cnt(7) > 0 || cnt(20) > 0 || act(13) || sospeso();
    }

    void Gruppo3e2()
    {
        Ripristino(3);
        Ripristino(2);
    }
    void Gruppo15e11()
    {
        Ripristino(15);
        Ripristino(11);
    }
    void Gruppo4e7()
    {
        for (const int k : {4, 5, 6, 7})
            Ripristino(k);
    }
    void Gruppo14e16()
    {
        for (const int k : {14, 12, 13, 16})
            Ripristino(k);
        sospeso() = false;
    }
    void LasciaDisinserito()
    {
        if (!disinserito())
            return;
        Ripristino(1);
        Gruppo3e2();
        Ripristino(20);
    }
    void Pronto2()
    {
        if (act(2))
            return;
        Evento(2);
        Ripristino(1);
        Gruppo15e11();
        Gruppo14e16();
    }
    // Raises 17 first and then restores the conditions it overrides, so its raise comes before
    // their restores in the queue. Conditions 19, 22, 23 and 28 keep their state.
    void Blocco17()
    {
        if (act(17))
            return;
        Evento(17);
        Ripristino(1);
        Ripristino(21);
        Gruppo3e2();
        Ripristino(2);
        Gruppo4e7();
        Ripristino(20);
        Ripristino(18);
        Ripristino(9);
        Gruppo15e11();
        Gruppo14e16();
        Ripristino(10);
        Ripristino(8);
    }

    void Inserimento()
    {
        // B(8) chooses between the pairs 4/5 and 6/7, and B(3) wins over A(8) within a pair. With
        // ll3 = 132, bits 3 and 8 are set and the mode is 6; with neither B(3) nor A(8) it stays
        // 0.
        int modo = 0;
        if (!B(8) && B(3))
            modo = 4;
        else if (!B(8) && A(8))
            modo = 5;
        else if (B(8) && B(3))
            modo = 6;
        else if (B(8) && A(8))
            modo = 7;
        if (modo == 0) {
            for (const int k : {5, 4, 6, 7})
                Azzera(k);
            if (K == 1) {
                Ripristino(19);
                if (act(13) || act(16))
                    Gruppo14e16();
            }
            // Leaving a mode needs Ripetizioni messages with A(3) and A(4) set. With 3, the first
            // two return with the count kept and the third restores the modes and raises 20.
            // Messages without those bits do not count but do not reset either. A partition
            // already disarmed raises no 20.
            if (!disinserito()) {
                if (A(4) && A(3))
                    Conta(20);
                if (cnt(20) < e.Ripetizioni && K != 1)
                    return;
                Gruppo4e7();
                Evento(20);
            }
            Azzera(20);
            return;
        }
        struct Modo {
            std::array<int, 4> azzerati;
            std::array<int, 3> ripristini;
        };
        // One row per mode, from 4 to 7: the counts that a message of this mode clears, then the
        // modes to restore once it is raised. Each row must leave out its own mode, or the count
        // would never build up.
        static constexpr Modo kModi[] = {
            {{5, 7, 6, 20}, {5, 7, 6}},
            {{7, 6, 20, 4}, {4, 7, 6}},
            {{7, 5, 20, 4}, {5, 7, 4}},
            {{5, 20, 4, 6}, {5, 4, 6}},
        };
        const Modo& m = kModi[modo - 4];
        for (const int k : m.azzerati)
            Azzera(k);
        if (act(modo)) {
            Azzera(modo);
            return;
        }
        if (A(4) && A(3))
            Conta(modo);
        if (cnt(modo) >= e.Ripetizioni || K == 2 || K == 3 || K == 5) {
            // Must precede the raise: afterwards disinserito() is false and conditions 1, 2, 3 and
            // 20 would stay active. The old mode is restored only after the new one is raised, so
            // a change from 4 to 5 does not pass through the disarmed state.
            LasciaDisinserito();
            Evento(modo);
            for (const int k : m.ripristini)
                Ripristino(k);
        }
    }

    void Regola1()
    {
        if (A(5) && disinserito())
            Evento(1);
        else
            Ripristino(1);
    }
    // Runs after Regola1 because it needs the fresh state of condition 1. When any requirement
    // fails, 2 is restored at once, without counting.
    void Regola2()
    {
        if (A(4) && A(3) && K == 0 && disinserito() && !occupato() && !act(1))
            Pronto2();
        else
            Ripristino(2);
    }
    void Regola3()
    {
        if (!(tranquillo() && disinserito() && !act(21) && !A(5) && K == 0))
            return;
        // Read before the raise, which sets the flag and would make every number look already
        // active. A number without a flag, such as 0, also reads as active, so then only Pronto2
        // and the cleared count take effect.
        const bool v = NumeroAttivo(r, 3, N);
        EmettiEventoNumero(e, r, 3, N);
        Pronto2();
        Azzera(3);
        if (N <= 0 || N >= kMaxNumeroEventi)
            return;
        if (v) {
            // Finds numbers that have dropped out of the panel's rotation. A new number sets the
            // cycle of every active one to 3, and each return of a number lowers its own. If 5
            // returns three times its cycle reaches 0; on the fourth return, any number still at 3
            // has not been seen since and is restored.
            if (r.Ciclo3[N] < 1) {
                for (int m = 1; m <= kMaxNumeroEventi; ++m) {
                    if (r.Ciclo3[m] == 3)
                        EmettiRipristinoNumero(e, r, 3, m);
                }
            } else {
                --r.Ciclo3[N];
            }
        } else {
            // Kept so that the restore can name the partition of the raise, even when a message of
            // another partition triggers it.
            r.Settore3[N] = s;
            for (int m = 1; m <= kMaxNumeroEventi; ++m) {
                if (r.Attivo3[m])
                    r.Ciclo3[m] = 3;
            }
        }
    }
    void Conta3()
    {
        if (!act(3))
            return;
        Conta(3);
        // The third such message restores 3; Regola3 clears the count when its conditions hold.
        if (cnt(3) > 2) {
            Azzera(3);
            Ripristino(3);
        }
    }
    void Regola8()
    {
        if (B(6)) {
            if (!act(8) && K == 1)
                Evento(8);
        } else {
            Ripristino(8);
        }
    }
    // Conditions 9 and 18: counted while their bit says so, restored after
    // kSecondiRipristino seconds without it.
    void RegolaContata(int k, bool presente, qint32& ora)
    {
        if (r.UsaVaeViene == 0) {
            if (presente)
                Evento(k);
            else
                Ripristino(k);
            return;
        }
        const qint32 adesso = e.Orologio().time().msecsSinceStartOfDay() / 1000;
        if (presente) {
            ContaPannello(k);
            if (r.UsaVaeViene < cnt(k)) {
                Evento(k);
                Azzera(k);
            }
            ora = adesso;
        } else if (act(k)) {
            // The clock gives seconds of the day, so a smaller value means midnight has passed.
            // Last seen at 86300 and now 100 gives 86500 - 86300 = 200 seconds, not yet enough.
            const qint32 trascorsi = (adesso < ora ? adesso + 86400 : adesso) - ora;
            if (trascorsi > kSecondiRipristino)
                Ripristino(k);
        }
    }
    void Regola9() { RegolaContata(9, A(7), r.Ora9); }
    // The bit is inverted: 18 is present while B(4) is clear.
    void Regola18() { RegolaContata(18, !B(4), r.Ora18); }
    void Regola10()
    {
        if (B(5)) {
            Azzera(10);
            if (!B(1) && B(2) && K == 1 && disinserito() && sospeso())
                return;
            if (K == 1) {
                EmettiEventoNumero(e, r, 10, N);
                EmettiRipristinoNumero(e, r, 3, N);
            } else if (primo()) {
                Evento(10);
            }
            return;
        }
        // An active 10 is restored on the third message without B(5), since B(5) clears the count.
        // With 20 active, a message of kind 1 or the partition's first one restores it without
        // waiting.
        if (act(10) && !(act(20) && (K == 1 || primo()))) {
            Conta(10);
            if (cnt(10) < 3)
                return;
        }
        Ripristino(10);
    }
    void Regola11()
    {
        // Number 151 is left out because Regola15 reports it as condition 15.
        if (A(2) && K == 4 && N != 151)
            EmettiEventoNumero(e, r, 11, N);
    }
    void Regola12()
    {
        if (B(2) && (primo() || K == 7))
            EmettiEventoNumero(e, r, 12, N);
    }
    void Regola13e16()
    {
        // The pending mark set by Regola19 is used up by the first of these two that applies: 13
        // when disarmed, 16 when a mode is active. One raise of 19 therefore leads to at most one
        // of them.
        if (!B(1) && !tranquillo() && disinserito() && sospeso()) {
            Evento(13);
            sospeso() = false;
        }
        if (!B(1) && B(2) && !disinserito() && K == 0 && sospeso()) {
            Evento(16);
            sospeso() = false;
        }
    }
    void Regola14()
    {
        if (B(2) && A(6) && A(1) && K == 5)
            EmettiEventoNumero(e, r, 14, N);
    }
    void Regola15()
    {
        if (A(2) && N == 151)
            Evento(15);
        else
            Ripristino(15);
    }
    // B(7) set: three messages in a row raise 17. B(7) clear ends it: the
    // condition is restored and the partition's count starts again.
    void Regola17()
    {
        if (B(7)) {
            // Tested before counting: the first message leaves 1, the second 2, and the third
            // finds 2 and raises.
            if (!act(17) && cnt(17) > 1)
                Blocco17();
            ContaPannello(17);
        } else {
            Ripristino(17);
            Azzera(17);
        }
    }
    void Regola19()
    {
        if (S(1)) {
            if (!act(19)) {
                Evento(19);
                sospeso() = true;
            }
        } else if (r.TipoCentrale == 4) {
            // For the other types, 19 is restored only in Inserimento, by a message of kind 1
            // without a mode.
            Ripristino(19);
        }
    }
    void Regola22() { S(2) ? Evento(22) : Ripristino(22); }
    void Regola23() { S(3) ? Evento(23) : Ripristino(23); }
    void Regola28()
    {
        // Bits 4 to 8 of the S byte are the numbers 1 to 5: ser = 40 sets S(4) and S(6) and raises
        // numbers 1 and 3.
        for (int i = 1; i <= 5; ++i) {
            if (S(i + 3))
                EmettiEventoNumero(e, r, 28, i);
            else
                EmettiRipristinoNumero(e, r, 28, i);
        }
    }

    InterpreteEventi& e;
    RecordEventi& r;
    const int s;
    const int N;
    const int K;
};

} // namespace

InterpreteEventi& Interprete()
{
    static InterpreteEventi interprete;
    return interprete;
}

bool CodiceDiSettore(int k)
{
    switch (k) {
    case 9: case 15: case 17: case 18: case 19: case 21: case 22: case 23: case 24: case 25: case 26: case 28:
    case 42:
        return true;
    default:
        return false;
    }
}

void ClearEventi(RecordEventi& r, qint16 indice)
{
    // The assignment also wipes the index and leaves PrimoMessaggio false, so both are set again
    // after it.
    r = RecordEventi();
    r.PrimoMessaggio.fill(true);
    r.Indice = indice;
}

// The index is the size after adding, so the first record is 1 and 0 stays free for "no record".
// Adding can move the records, which ends earlier pointers from Valido.
qint16 AddEventi(InterpreteEventi& e)
{
    e.Record.emplace_back();
    const qint16 indice = static_cast<qint16>(e.Record.size());
    ClearEventi(e.Record.back(), indice);
    return indice;
}

QString OraTestoEventi(const QDateTime& t) { return t.toString(QStringLiteral("HH:mmddMMyyyy")); }

void DecodificaMessaggio(InterpreteEventi& e, RecordEventi& r, int ser, int ll3, int ll2)
{
    if (r.Settore < 0 || r.Settore > kSettoriEventi)
        return;
    for (int i = 1; i <= 8; ++i)
        r.BitS[i] = (ser & (1 << (i - 1))) != 0;
    // Type 4 gets fixed bytes in place of its own: 28 sets A(3), A(4) and A(5), and 8 sets B(4).
    // No mode or condition 18 can arise from them, and only the S bits still vary.
    if (r.TipoCentrale == 4) {
        r.Numero = 0;
        r.TipoMessaggio = 0;
        ll3 = 8;
        ll2 = 28;
        r.BitS[3] = false;
    }
    for (int i = 1; i <= 8; ++i) {
        r.BitA[i] = (ll2 & (1 << (i - 1))) != 0;
        r.BitB[i] = (ll3 & (1 << (i - 1))) != 0;
    }
    // Uses the raw ser, so a change in S(3) makes a new message even for type 4, where that bit is
    // cleared. It is kept per partition, so messages of other partitions in between do not hide a
    // repeat.
    const QString firma = QChar(ser & 0xFF) + Cifre(r.Numero, 4) + QChar(r.TipoMessaggio & 0xFF) + QChar(ll2 & 0xFF)
                          + QChar(ll3 & 0xFF);
    Regole regole(e, r);
    if (firma != r.UltimoMessaggio[r.Settore])
        regole.NuovoMessaggio();
    else
        regole.MessaggioRipetuto();
    r.UltimoMessaggio[r.Settore] = firma;
}

void EmettiEvento(InterpreteEventi& e, RecordEventi& r, int k)
{
    const int s = r.Settore;
    if (r.Attivo[k][s])
        return;
    // For a type 1 panel, condition 10 gives one text under partition 09 and marks all eight
    // partitions, so the next partition's message does not raise it again.
    if (Pannello12(r, k)) {
        Testo(e, r, 9, QLatin1Char('E'), k, 0);
        for (int p = 1; p <= kSettoriEventi; ++p)
            r.Attivo[k][p] = true;
    } else {
        Testo(e, r, s, QLatin1Char('E'), k, 0);
        r.Attivo[k][s] = true;
    }
}

void EmettiRipristino(InterpreteEventi& e, RecordEventi& r, int k)
{
    const int s = r.Settore;
    if (!r.Attivo[k][s])
        return;
    if (Pannello12(r, k)) {
        Testo(e, r, 9, QLatin1Char('R'), k, 0);
        for (int p = 1; p <= kSettoriEventi; ++p)
            r.Attivo[k][p] = false;
    } else {
        Testo(e, r, s, QLatin1Char('R'), k, 0);
        r.Attivo[k][s] = false;
    }
    // One restore without a number ends all numbers. A flag left set would silence the next raise
    // of that number. These five conditions have a flag for every number in the loop, so the
    // pointer is never null.
    if (k == 3 || k == 10 || k == 11 || k == 12 || k == 14) {
        for (int n = 1; n <= kMaxNumeroEventi; ++n)
            *FlagNumero(r, k, n) = false;
    }
}

bool NumeroAttivo(const RecordEventi& r, int k, int n)
{
    // A missing flag counts as active, which silences raises for numbers out of range. It also
    // lets EmettiEventoNumero use the pointer unchecked, since it goes on only when a flag exists.
    bool* flag = FlagNumero(const_cast<RecordEventi&>(r), k, n);
    return flag == nullptr || *flag;
}

void EmettiEventoNumero(InterpreteEventi& e, RecordEventi& r, int k, int n)
{
    if (NumeroAttivo(r, k, n))
        return;
    Testo(e, r, Pannello12(r, k) ? 9 : r.Settore, QLatin1Char('E'), k, n);
    r.Attivo[k][r.Settore] = true;
    *FlagNumero(r, k, n) = true;
}

void EmettiRipristinoNumero(InterpreteEventi& e, RecordEventi& r, int k, int n)
{
    if (!NumeroAttivo(r, k, n))
        return;
    bool* flag = FlagNumero(r, k, n);
    if (flag == nullptr)
        return; // no per-number flag: nothing was raised under this number
    const int settore = Pannello12(r, k) ? 9 : k == 3 ? r.Settore3[n] : r.Settore;
    Testo(e, r, settore, QLatin1Char('R'), k, n);
    r.Attivo[k][r.Settore] = false;
    *flag = false;
}

} // namespace velkor
