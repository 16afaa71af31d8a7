/*
 * Switches relay points by reading and rewriting 8-bit groups on an I/O card, and lets per-card
 * timers end pulses, alternate blinking points and refresh the read-back states. InitFenlo must
 * run first, since it makes the timers; without them a point is still switched on, but no timer
 * ends its pulse or makes it blink. Switching a point leaves marks in its Tick and Blink, and the
 * ticks act on those marks and stop their own timer when no point needs it. The address selected
 * last is shared by all cards, so accesses go through SelezionaSchedaFenlo.
 */
#include "console/devices/gestione_fenlo.h"

#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/platform/timer.h"
#include "console/devices/relay.h"
#include "console/devices/schede_io.h"

#include <memory>
#include <vector>

namespace velkor {

namespace {

constexpr int kIntervalloFenlo = 1000;

// The three timers of one card.
struct TimerSchedaFenlo {
    Timer TimFenlo{QStringLiteral("error TimFenlo")};
    Timer TimBlink{QStringLiteral("error TimBlink")};
    Timer TimInput{QStringLiteral("error TimInput")};
};

// Element i belongs to card i; element 0 is never used.
std::vector<std::unique_ptr<TimerSchedaFenlo>> g_timerFenlo;
// The AddrLed of the card selected last; empty while none is.
QString g_addrSelezionata;

TimerSchedaFenlo* TimerDi(qint16 scheda)
{
    // Null for card 0, for a number past the table and for a card whose timers were not made, so a
    // caller tests the result or, as InitFenlo does, first makes sure the timers exist.
    if (scheda < 1 || static_cast<size_t>(scheda) >= g_timerFenlo.size())
        return nullptr;
    return g_timerFenlo[static_cast<size_t>(scheda)].get();
}

void AvviaSeFermo(Timer* timer)
{
    // A running timer is left alone, so a point switched on later joins ticks already under way
    // and its first second may be shorter.
    if (timer && timer->Interval() <= 0)
        timer->SetInterval(kIntervalloFenlo);
}

void Ferma(Timer* timer)
{
    if (timer)
        timer->SetInterval(0);
}

void CaricaTimerScheda(qint16 scheda)
{
    if (g_timerFenlo.size() <= static_cast<size_t>(scheda))
        g_timerFenlo.resize(static_cast<size_t>(scheda) + 1);
    auto timer = std::make_unique<TimerSchedaFenlo>();
    timer->TimFenlo.SetHandler([scheda] { TickTimFenlo(scheda); });
    timer->TimBlink.SetHandler([scheda] { TickTimBlink(scheda); });
    timer->TimInput.SetHandler([scheda] { TickTimInput(scheda); });
    g_timerFenlo[static_cast<size_t>(scheda)] = std::move(timer);
}

// Reads back the group of the point and writes it with the point's bit set
// or cleared, only when the bit changes.
void CambiaBitFenlo(qint16 scheda, const QString& AddrLed, qint16 punto, bool acceso)
{
    const TSchedaRelay& s = gSchedeRelay[scheda];
    if (!TipoSchedaIO(s.Tipo))
        return;
    const qint32 canale = CanalePuntoFenlo(punto);
    const qint32 maschera = 1 << BitPuntoFenlo(punto);
    // ReadBack and DO are given the model and channel but not the card, so the selection has to
    // come first.
    SelezionaSchedaFenlo(scheda, AddrLed);
    qint32 valore = 0;
    SchedeIOCorrenti().ReadBack(s.Tipo, canale, valore);
    if (((valore & maschera) != 0) == acceso)
        return;
    // Point 30 has channel 256 and mask 32: a group reading 1 is written as 33 to switch it on,
    // and 33 as 1 to switch it off.
    SchedeIOCorrenti().DO(s.Tipo, canale, acceso ? (valore | maschera) : (valore & ~maschera));
}

// Writes one pattern to every group of every port of the card, selecting it
// before each write (the start-up set) or once (clear).
void ScriviTuttiFenlo(qint16 scheda, const QString& AddrLed, qint32 valore, bool selezionaOgniVolta)
{
    const TSchedaRelay& s = gSchedeRelay[scheda];
    if (!TipoSchedaIO(s.Tipo))
        return;
    if (!selezionaOgniVolta)
        SelezionaSchedaFenlo(scheda, AddrLed);
    for (qint16 porta = 0; porta < PorteSchedaFenlo(s.Tipo); ++porta) {
        for (qint16 gruppo = 0; gruppo <= 2; ++gruppo) {
            if (selezionaOgniVolta)
                SelezionaSchedaFenlo(scheda, AddrLed);
            SchedeIOCorrenti().DO(s.Tipo, porta * 256 + gruppo, valore);
        }
    }
}

} // namespace

// ---- arithmetic ----------------------------------------------------------------------

namespace {
qint16 PosizioneInPorta(qint16 punto)
{
    // Points 24, 48 and so on leave remainder 0 but are the last of their port; without the change
    // point 24 would fall in group 0 with bit -1 instead of group 2, bit 7.
    const qint16 m = static_cast<qint16>(punto % 24);
    return m == 0 ? qint16(24) : m;
}
} // namespace

qint16 PortaPuntoFenlo(qint16 punto)
{
    return static_cast<qint16>((punto - 1) / 24);
}

qint16 GruppoPuntoFenlo(qint16 punto)
{
    return static_cast<qint16>((PosizioneInPorta(punto) - 1) / 8);
}

qint16 BitPuntoFenlo(qint16 punto)
{
    return static_cast<qint16>((PosizioneInPorta(punto) - 1) % 8);
}

qint32 CanalePuntoFenlo(qint16 punto)
{
    return PortaPuntoFenlo(punto) * 256 + GruppoPuntoFenlo(punto);
}

qint16 IndicePuntoFenlo(qint16 porta, qint16 gruppo, qint16 bit)
{
    // The bit counts from 1 here, while BitPuntoFenlo counts from 0: port 1, group 2, bit 3 is
    // point 43, for which BitPuntoFenlo gives 2.
    return static_cast<qint16>(porta * 24 + 8 * gruppo + bit);
}

qint16 PorteSchedaFenlo(qint16 tipo)
{
    return static_cast<qint16>(PuntiSchedaRelay(tipo) / 24);
}

qint32 IndirizzoFenlo(const QString& AddrLed)
{
    const QString testo = AddrLed.trimmed();
    bool ok = false;
    const qint32 valore = testo.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ? testo.mid(2).toInt(&ok, 16)
                                                                                       : testo.toInt(&ok, 10);
    return ok ? valore : 0;
}

// ---- the card --------------------------------------------------------------------------

qint32 InitSchedaFenlo(qint16 scheda, const QString& AddrLed)
{
    qint32 esito = 0;
    ErrorePendente passo;
    passo([&] {
        TSchedaRelay& s = gSchedeRelay[scheda];
        if (AddrLed == s.AddrInit)
            return;
        // The address is noted before Initial runs, so a call that fails is not repeated while the
        // address stays the same.
        s.AddrInit = AddrLed;
        if (TipoSchedaIO(s.Tipo))
            esito = SchedeIOCorrenti().Initial(s.Tipo, s.CardIndex, IndirizzoFenlo(AddrLed), s.Irq);
    });
    passo.LogSeFallito(QStringLiteral("Error loading serial settings"));
    return esito;
}

qint32 SelezionaSchedaFenlo(qint16 scheda, const QString& AddrLed)
{
    // A result of 0 can also mean that no SetCard was made, because the address was already
    // selected or the type is not an I/O card.
    if (AddrLed == g_addrSelezionata)
        return 0;
    const TSchedaRelay& s = gSchedeRelay[scheda];
    if (!TipoSchedaIO(s.Tipo))
        return 0;
    g_addrSelezionata = AddrLed;
    return SchedeIOCorrenti().SetCard(s.Tipo, s.CardIndex);
}

void AccendiBitFenlo(qint16 scheda, const QString& AddrLed, qint16 punto)
{
    CambiaBitFenlo(scheda, AddrLed, punto, true);
}

void SpegniBitFenlo(qint16 scheda, const QString& AddrLed, qint16 punto)
{
    CambiaBitFenlo(scheda, AddrLed, punto, false);
}

void TuttiOnFenlo(qint16 scheda, const QString& AddrLed)
{
    ScriviTuttiFenlo(scheda, AddrLed, 255, true);
}

void SpegniTuttiFenlo(qint16 scheda, const QString& AddrLed)
{
    // Only the outputs are cleared; Tick and Blink keep their values and are reset point by point
    // in SpegniPuntoFenlo.
    ScriviTuttiFenlo(scheda, AddrLed, 0, false);
}

void InitFenlo()
{
    LeggiImpostazioniSchedeIO();
    const bool impulsoAvvio = ImpostazioneRelay(QStringLiteral("ImpulsoAvvio"), QStringLiteral("1")) != QLatin1String("0");
    g_timerFenlo.clear();
    ErrorePendente fallito;
    for (int n = 1; n <= gNumSchedeRelay; ++n) {
        const qint16 scheda = static_cast<qint16>(n);
        const QString addr = gSchedeRelay[scheda].AddrLed;
        InitSchedaFenlo(scheda, addr);
        // Each card has its own passo, so one that fails is left without a running read-back timer
        // while the loop goes on to the next.
        ErrorePendente passo;
        passo([&] {
            if (impulsoAvvio)
                TuttiOnFenlo(scheda, addr);
            SpegniTuttiFenlo(scheda, addr);
        });
        passo([&] { CaricaTimerScheda(scheda); });
        if (passo.Fallito()) {
            fallito([&] { throw Errore(passo.Numero(), QStringLiteral("InitFenlo")); });
            continue;
        }
        AvviaSeFermo(&TimerDi(scheda)->TimInput);
    }
    fallito.LogSeFallito(QStringLiteral("Error InitFenlo"));
}

// ---- points ------------------------------------------------------------------------------

void AccendiPuntoFenlo(qint16 scheda, qint16 punto)
{
    TSchedaRelay& s = gSchedeRelay[scheda];
    TRelay& r = s.Relays[punto];
    AccendiBitFenlo(scheda, s.AddrLed, punto);
    TimerSchedaFenlo* timer = TimerDi(scheda);
    // TLed takes precedence over BLed; with both 0 the point stays on steadily and needs no timer.
    if (r.TLed != 0) {
        r.Tick = 1;
        AvviaSeFermo(timer ? &timer->TimFenlo : nullptr);
    } else if (r.BLed != 0) {
        r.Blink = -1;
        AvviaSeFermo(timer ? &timer->TimBlink : nullptr);
    }
}

void SpegniPuntoFenlo(qint16 scheda, qint16 punto)
{
    TSchedaRelay& s = gSchedeRelay[scheda];
    TRelay& r = s.Relays[punto];
    // The marks are cleared so that later ticks pass the point over; the timers stop themselves at
    // a tick that finds no marked point.
    r.Tick = 0;
    r.Blink = 0;
    SpegniBitFenlo(scheda, s.AddrLed, punto);
}

// ---- ticks --------------------------------------------------------------------------------

void TickTimFenlo(qint16 scheda)
{
    TSchedaRelay& s = gSchedeRelay[scheda];
    bool inCorso = false;
    for (int n = 1; n <= s.Relays.Conta(); ++n) {
        TRelay& r = s.Relays[n];
        // Only a point counting a pulse: a steady point is never touched here.
        if (r.Tick <= 0)
            continue;
        ++r.Tick;
        // Tick starts at 1, so with SLed 3 it passes 2 and 3 and the pulse ends at the third tick,
        // when Tick is 4; SLed 0 and 1 both end at the first tick.
        if (r.SLed < r.Tick) {
            r.Tick = 0;
            SpegniBitFenlo(scheda, s.AddrLed, static_cast<qint16>(n));
        } else {
            inCorso = true;
        }
    }
    if (!inCorso)
        Ferma(TimerDi(scheda) ? &TimerDi(scheda)->TimFenlo : nullptr);
}

void TickTimBlink(qint16 scheda)
{
    TSchedaRelay& s = gSchedeRelay[scheda];
    // The blinking points of the card share this phase, so they are on for one tick and off for
    // the next; the phase keeps its value while the timer is stopped.
    s.FaseBlink = s.FaseBlink == 0 ? qint16(-1) : qint16(0);
    bool lampeggia = false;
    for (int n = 1; n <= s.Relays.Conta(); ++n) {
        if (s.Relays[n].Blink == 0)
            continue;
        lampeggia = true;
        if (s.FaseBlink == -1)
            AccendiBitFenlo(scheda, s.AddrLed, static_cast<qint16>(n));
        else
            SpegniBitFenlo(scheda, s.AddrLed, static_cast<qint16>(n));
    }
    if (!lampeggia)
        Ferma(TimerDi(scheda) ? &TimerDi(scheda)->TimBlink : nullptr);
}

void TickTimInput(qint16 scheda)
{
    LeggiIngressiFenlo(scheda);
}

void LeggiIngressiFenlo(qint16 scheda)
{
    const TSchedaRelay& s = gSchedeRelay[scheda];
    if (!TipoSchedaIO(s.Tipo))
        return;
    SelezionaSchedaFenlo(scheda, s.AddrLed);
    for (qint16 porta = 0; porta < PorteSchedaFenlo(s.Tipo); ++porta) {
        for (qint16 gruppo = 0; gruppo <= 2; ++gruppo) {
            qint32 valore = 0;
            SchedeIOCorrenti().ReadBack(s.Tipo, porta * 256 + gruppo, valore);
            AggiornaIngressiFenlo(scheda, porta, gruppo, valore);
        }
    }
}

void AggiornaIngressiFenlo(qint16 scheda, qint16 porta, qint16 gruppo, qint32 valore)
{
    TSchedaRelay& s = gSchedeRelay[scheda];
    for (qint16 b = 1; b <= 8; ++b) {
        const qint16 punto = IndicePuntoFenlo(porta, gruppo, b);
        // For port 0, group 1 and valore 5, bits 1 and 3 are set, so points 9 and 11 become -1 and
        // the other six 0; points outside the card's table are passed over.
        if (s.Relays.Valido(punto))
            s.Relays[punto].Ingresso = (valore & (1 << (b - 1))) != 0 ? qint16(-1) : qint16(0);
    }
}

bool TimFenloAttivo(qint16 scheda)
{
    const TimerSchedaFenlo* t = TimerDi(scheda);
    return t && t->TimFenlo.Interval() > 0;
}

bool TimBlinkAttivo(qint16 scheda)
{
    const TimerSchedaFenlo* t = TimerDi(scheda);
    return t && t->TimBlink.Interval() > 0;
}

bool TimInputAttivo(qint16 scheda)
{
    const TimerSchedaFenlo* t = TimerDi(scheda);
    return t && t->TimInput.Interval() > 0;
}

void ResetGestioneFenlo()
{
    g_timerFenlo.clear();
    // With no address remembered, the next selection of an I/O card by its address calls SetCard
    // again; AddrInit is left alone, so the cards are not initialised again for the same address.
    g_addrSelezionata.clear();
}

} // namespace velkor
