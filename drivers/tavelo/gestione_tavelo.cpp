/*
 * Runs the exchange with the units on serial links, one request at a time per port. TimerTavelo
 * drives TickTavelo, which passes received lines to GestisciRispostaTavelo, then times the open
 * request out or sends the next one; ProssimaUnita gives the units their turns. A unit goes
 * through identity, realignment and polling, and a failure takes it back to identity. Commands
 * wait in the unit's queue, console texts in the port's Uscita. AddTavelo comes before
 * AddCentraleTavelo, and that before SetSlotCodEpromTavelo, which ignores unknown units.
 */
#include "drivers/tavelo/gestione_tavelo.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/tavelo/debug_tavelo.h"

namespace velkor {

namespace {

Tabella1<PortaTavelo> g_porteTavelo;
int g_comandiScartatiTavelo = 0;
LogRipetuto g_logComandiTavelo;

void SetStatoTavelo(PortaTavelo& p, qint16 s)
{
    p.Stato = s;
    p.Ticks = 0;
}

void AccodaTestoTavelo(PortaTavelo& p, const QString& testo)
{
    p.Uscita->Accoda(testo);
    AddVoceTavelo(QStringLiteral("H:") + testo);
}

void ScartaTavelo(PortaTavelo& p, const QString& motivo)
{
    ++p.Scartati;
    AddVoceTavelo(motivo);
    p.LogRisposte.Registra(0, 0, 0, QStringLiteral("error Handler TAVELO: ") + motivo);
}

int TrovaUnita(const PortaTavelo& p, const QString& codice)
{
    for (int i = 1; i <= p.Unita.Conta(); ++i) {
        if (p.Unita[i].Codice == codice)
            return i;
    }
    return 0;
}

// The next bound unit after the current one (the current one again when it
// is the only one); 0 when none is bound.
void ProssimaUnita(PortaTavelo& p)
{
    const int n = p.Unita.Conta();
    int u = p.UnitaCorrente;
    for (int k = 0; k < n; ++k) {
        // With n = 3, unit 3 is followed by 3 % 3 + 1 = 1, and 0 (no current unit) also leads to
        // 1.
        u = u % n + 1;
        if (p.Unita[u].CodPer != 0) {
            p.UnitaCorrente = static_cast<qint16>(u);
            return;
        }
    }
    p.UnitaCorrente = 0;
}

// Sends new requests and resends alike, so Tentativi is left to the callers. Richiesta and the
// state are set before the write: a port that fails to open or write ends in the same time-out and
// resend as a silent unit.
void InviaTavelo(PortaTavelo& p, const QString& testo, bool comando)
{
    AddVoceTavelo(QStringLiteral("I:") + testo);
    p.Richiesta = testo;
    p.RichiestaComando = comando;
    SetStatoTavelo(p, StatoTavelo::Attesa);
    try {
        PortaSeriale& porta = ElementiTavelo().Carica(p.Indice).Comunicazione;
        if (!porta.PortOpen())
            porta.Apri();
        porta.Output(testo.toLatin1());
        p.LogScrittura.Azzera();
    } catch (const std::exception& e) {
        AddVoceTavelo(QStringLiteral("Errore %1").arg(NumeroDi(e)));
        p.LogScrittura.Registra(0, 25, NumeroDi(e), QStringLiteral(" InvioComandoTavelo"));
    }
}

// Input dropped by the reader because too much waited: logged once per
// spell (a spell ends at the first tick that drops nothing).
void SegnalaTrabocco(PortaTavelo& p)
{
    const qint64 traboccati = p.Lettore.Traboccati();
    // Both are running totals. Readings of 0, 40, 90, 90 and 120 on successive ticks log at 40,
    // stay quiet at the first 90, end the spell at the second and log again at 120.
    const bool trabocco = traboccati > p.Traboccati;
    if (trabocco && !p.Trabocco) {
        AddVoceTavelo(QStringLiteral("Input dropped"));
        LogErrore(0, 0, 0,
                  QStringLiteral("error Handler TAVELO: more than %1 bytes waiting on link %2, the oldest dropped (%3 bytes so far)")
                      .arg(kMaxAttesaTavelo)
                      .arg(p.ics)
                      .arg(traboccati));
    }
    p.Trabocco = trabocco;
    p.Traboccati = traboccati;
}

// A waiting command is tried before the request of the unit's phase, unless the unit has failed:
// its commands then stay queued until its identity has come back.
void StatoInattivoTavelo(PortaTavelo& p)
{
    UnitaTavelo& u = p.Corrente();
    if (p.Ticks > kTickComandoTavelo && !u.Guasto && !u.Comandi.empty()) {
        const QString testo = u.Comandi.front();
        u.Comandi.pop_front();
        InviaTavelo(p, testo, true);
        return;
    }
    if (p.Ticks <= kTickRichiestaTavelo)
        return;
    switch (u.Fase) {
    case FaseTavelo::Identifica: InviaTavelo(p, u.TestoIdentifica, false); break;
    case FaseTavelo::Riallinea: InviaTavelo(p, u.TestoRiallinea, false); break;
    default: InviaTavelo(p, u.TestoPoll, false); break;
    }
}

// A request goes out kRinviiTavelo + 1 times in all before the unit is given up. The failure is
// reported to the console once and not again while Guasto stands.
void StatoAttesaTavelo(PortaTavelo& p)
{
    if (p.Ticks <= kTickAttesaTavelo)
        return;
    if (p.Tentativi < kRinviiTavelo) {
        ++p.Tentativi;
        InviaTavelo(p, p.Richiesta, p.RichiestaComando);
        return;
    }
    UnitaTavelo& u = p.Corrente();
    // A command whose answer never came goes again once the unit answers.
    if (p.RichiestaComando)
        u.Comandi.push_front(p.Richiesta);
    // Cleared after the command has been put back, which needs this text. At the front of the
    // queue the command keeps its place before newer ones.
    p.Richiesta.clear();
    p.Tentativi = 0;
    u.Fase = FaseTavelo::Identifica;
    if (!u.Guasto) {
        u.Guasto = true;
        AccodaTestoTavelo(p, TestoConsoleTavelo(u.CodPer, 0, 0, QLatin1Char('E'), 21, 0, QString()));
    }
    ProssimaUnita(p);
    SetStatoTavelo(p, StatoTavelo::Inattivo);
}

// The request to the current unit left unanswered: not sent again, not
// queued again, and no failure booked for it; the port is idle.
void ChiudiScambioTavelo(PortaTavelo& p)
{
    p.Richiesta.clear();
    p.RichiestaComando = false;
    p.Tentativi = 0;
    SetStatoTavelo(p, StatoTavelo::Inattivo);
}

// The event or values of a module of the unit as a console text.
void EventoTavelo(PortaTavelo& p, UnitaTavelo& u, const RispostaTavelo& r)
{
    int slot = 0;
    // Slot 0 stands for the unit's own module. Empty slots are skipped so that they cannot match
    // an empty module code.
    for (int s = 1; s <= kSlotModuliTavelo && slot == 0; ++s) {
        if (!u.Moduli[s].isEmpty() && u.Moduli[s] == r.modulo)
            slot = s;
    }
    if (slot == 0 && r.modulo != u.Codice) {
        ScartaTavelo(p, QStringLiteral(" Tavelo Cod. Eprom unknown ") + r.modulo);
        return;
    }
    AddVoceTavelo(QStringLiteral("R:%1%2 %3 L%4 Z%5 %6").arg(u.Codice, r.tipo, r.modulo).arg(r.linea).arg(r.zona).arg(r.codice));
    AccodaTestoTavelo(p, TestoConsoleTavelo(u.CodPer, r.linea, slot, r.tipo, r.codice, r.zona, r.testo));
}

} // namespace

Tabella1<PortaTavelo>& PorteTavelo() { return g_porteTavelo; }

ElementiPorte& ElementiTavelo()
{
    static ElementiPorte elementi(QStringLiteral("error TAVELO:Tick"));
    return elementi;
}

ElementoPorta* ElementoTavelo(int n) { return ElementiTavelo().Elemento(n); }

void InitTavelo() { g_porteTavelo.Svuota(); }

void RilasciaTavelo()
{
    g_porteTavelo.Svuota();
    ElementiTavelo().Rilascia();
    DebugTavelo().Svuota();
    g_comandiScartatiTavelo = 0;
    g_logComandiTavelo.Azzera();
}

qint16 AddTavelo(qint16 porta, qint16 ics)
{
    const int n = g_porteTavelo.Aggiungi(PortaTavelo {});
    PortaTavelo& p = g_porteTavelo[n];
    p.Indice = static_cast<qint16>(n);
    p.ics = ics;
    p.Uscita = NuovaCodaDriver(QStringLiteral("Tavelo uscita link %1").arg(ics));
    try {
        ElementoPorta& e = ElementiTavelo().Carica(n);
        // The handler holds the number, not a reference: TimerTavelo looks the port up again and
        // checks it, so a tick after the table was emptied returns at once.
        e.Tick.SetHandler([n] { TimerTavelo(n); });
        e.Ferma();
        e.Comunicazione.SetCommPort(porta);
        e.Comunicazione.SetSettings(QStringLiteral("9600,n,8,1"));
    } catch (const std::exception& ex) {
        LogErrore(0, 0, NumeroDi(ex), QStringLiteral("error Tavelo: AddTavelo"));
    }
    return static_cast<qint16>(n);
}

// Adds a unit with its request texts built once, or binds a known one to another panel. Repeating
// the same CodPer keeps the phase, the failure and the waiting commands.
void AddCentraleTavelo(PortaTavelo& p, const QString& CodEprom, qint16 CodPer)
{
    try {
        int i = TrovaUnita(p, CodEprom);
        if (i == 0) {
            UnitaTavelo u;
            u.Codice = CodEprom;
            u.TestoPoll = PollTavelo(CodEprom);
            u.TestoRiallinea = RiallineaTavelo(CodEprom);
            u.TestoTacita = TacitaTestoTavelo(CodEprom);
            u.TestoResetta = ResettaTestoTavelo(CodEprom);
            u.TestoIdentifica = IdentificaTavelo(CodEprom);
            i = p.Unita.Aggiungi(std::move(u));
        }
        // A binding replaces the unit's panel (0 leaves it unserved); the
        // commands still waiting were the old panel's and are dropped, and
        // so is the request the unit is being asked: that exchange ends here.
        UnitaTavelo& u = p.Unita[i];
        if (u.CodPer != CodPer) {
            u.CodPer = CodPer;
            u.Guasto = false;
            u.Fase = FaseTavelo::Identifica;
            u.Comandi.clear();
            if (p.UnitaCorrente == i)
                ChiudiScambioTavelo(p);
        }
        // The first bound unit sets the port to work, since TimerTavelo does nothing while
        // UnitaCorrente is 0. Unbinding the current unit passes the turn on, or leaves 0 when no
        // other is bound.
        if (CodPer != 0 && p.UnitaCorrente == 0)
            p.UnitaCorrente = static_cast<qint16>(i);
        else if (CodPer == 0 && p.UnitaCorrente == i)
            ProssimaUnita(p);
    } catch (const std::exception& ex) {
        LogErrore(0, 0, NumeroDi(ex), QStringLiteral("error Tavelo: AddCentraleTavelo"));
    }
}

// An unknown unit or a slot outside 1 to kSlotModuliTavelo is ignored without a log. The code is
// trimmed because EventoTavelo compares it exactly and EscludiTavelo wants three characters.
void SetSlotCodEpromTavelo(PortaTavelo& p, const QString& CodEprom, qint16 NumSlot, const QString& CodEpromSlot)
{
    const int i = TrovaUnita(p, CodEprom);
    if (i == 0 || NumSlot < 1 || NumSlot > kSlotModuliTavelo)
        return;
    p.Unita[i].Moduli[NumSlot] = CodEpromSlot.trimmed();
}

// Queues a command for the units bound to CodPer, on whatever port. The callback writes the text
// for the unit it is given, and an empty text means nothing to send there. Panel 0 means unbound,
// so it matches no unit. A call that queues nothing is counted and logged.
void ComandoTavelo(qint16 CodPer, const std::function<QString(const UnitaTavelo&)>& testo)
{
    bool servito = false;
    for (PortaTavelo& p : g_porteTavelo) {
        for (UnitaTavelo& u : p.Unita) {
            if (CodPer == 0 || u.CodPer != CodPer)
                continue;
            const QString t = testo(u);
            if (t.isEmpty())
                continue;
            u.Comandi.push_back(t);
            servito = true;
        }
    }
    if (!servito) {
        ++g_comandiScartatiTavelo;
        g_logComandiTavelo.Registra(0, 28, 0, QStringLiteral(" InvioComandoTavelo: nothing to send for CodPer %1").arg(CodPer));
    }
}

void TacitaTavelo(qint16 CodPer)
{
    ComandoTavelo(CodPer, [](const UnitaTavelo& u) { return u.TestoTacita; });
}

void ResettaTavelo(qint16 CodPer)
{
    ComandoTavelo(CodPer, [](const UnitaTavelo& u) { return u.TestoResetta; });
}

// The text is built per unit because the same slot can hold another module in another unit. Q
// takes the text of AnalogiciTestoTavelo, N and Y that of EscludiTestoTavelo; other values queue
// nothing.
void EscludiTavelo(qint16 CodPer, const QString& c, qint16 Slot, qint16 l, const QString& t, qint16 nz)
{
    ComandoTavelo(CodPer, [&](const UnitaTavelo& u) {
        // Slot 0 is the unit's own module.
        const QString modulo = Slot == 0 ? u.Codice : (Slot <= kSlotModuliTavelo && Slot > 0 ? u.Moduli[Slot] : QString());
        // An empty slot or one out of range gives an empty code and stops here.
        if (modulo.size() != 3)
            return QString();
        if (c == QLatin1String("Q"))
            return AnalogiciTestoTavelo(modulo, l, nz);
        if (c != QLatin1String("N") && c != QLatin1String("Y"))
            return QString();
        return EscludiTestoTavelo(modulo, c, t, l, nz);
    });
}

int ComandiScartatiTavelo() { return g_comandiScartatiTavelo; }

void TimerTavelo(int n)
{
    PortaTavelo* p = nullptr;
    try {
        if (!g_porteTavelo.Valido(n))
            return;
        p = &g_porteTavelo[n];
        if (p->UnitaCorrente != 0)
            TickTavelo(*p);
    } catch (const std::exception& e) {
        if (p) {
            p->LogPasso.Registra(0, 0, NumeroDi(e), QStringLiteral("error TAVELO:Tick"));
            p->Libera = true;
        } else {
            LogErrore(0, 0, NumeroDi(e), QStringLiteral("error TAVELO:Tick"));
        }
    }
}

void TickTavelo(PortaTavelo& p)
{
    // Libera is false while a tick of this port is still running; a second one is dropped and not
    // counted.
    if (!p.Libera || !p.Aperta || !p.Unita.Valido(p.UnitaCorrente))
        return;
    GuardiaOccupato guardia(p.Libera);
    ++p.Ticks;
    try {
        try {
            ElementoPorta* e = ElementoTavelo(p.Indice);
            if (e && e->Comunicazione.InBufferCount() > 0)
                p.Lettore.Aggiungi(e->Comunicazione.Input());
        } catch (const std::exception&) {
            // A port that cannot be read now is opened again by the next send.
        }
        SegnalaTrabocco(p);
        // The lines waiting, a bounded number, and then the time-out and
        // request steps in every tick: lines that are no answer never hold
        // the exchange, and a unit that does not answer is found silent.
        for (int n = 0; n < kRigheTickTavelo; ++n) {
            const std::optional<QString> riga = p.Lettore.Prossima();
            if (!riga)
                break;
            GestisciRispostaTavelo(p, *riga);
        }
        if (!p.Unita.Valido(p.UnitaCorrente))
            return;
        if (p.Stato == StatoTavelo::Attesa)
            StatoAttesaTavelo(p);
        else
            StatoInattivoTavelo(p);
    } catch (const std::exception& e) {
        AddVoceTavelo(QStringLiteral("Errore %1").arg(NumeroDi(e)));
        p.LogPasso.Registra(0, 0, NumeroDi(e), QStringLiteral("error Handler TAVELO"));
    }
}

// Matches a line to the open request. An unreadable line, or one from a unit not asked, is
// discarded with the wait still running; an accepted line closes the exchange and passes the turn
// to the next unit.
void GestisciRispostaTavelo(PortaTavelo& p, const QString& riga)
{
    const std::optional<RispostaTavelo> r = LeggiRispostaTavelo(riga);
    if (!r) {
        ScartaTavelo(p, QStringLiteral("R:? ") + riga.left(kMaxNomeTavelo));
        return;
    }
    UnitaTavelo& u = p.Corrente();
    if (p.Stato != StatoTavelo::Attesa || r->unita != u.Codice || u.CodPer == 0) {
        // Only the unit asked answers; anything else is no answer.
        ScartaTavelo(p, QStringLiteral("R:%1%2 not asked").arg(r->unita, r->tipo));
        return;
    }
    // From here the request counts as answered, even if the reply is discarded below, so it is not
    // sent again.
    p.Richiesta.clear();
    p.Tentativi = 0;
    const QChar tipo = r->tipo;
    if (tipo == QLatin1Char('I')) {
        AddVoceTavelo(QStringLiteral("R:") + riga);
        if (u.Guasto) {
            u.Guasto = false;
            AccodaTestoTavelo(p, TestoConsoleTavelo(u.CodPer, 0, 0, QLatin1Char('R'), 21, 0, QString()));
        }
        u.Fase = FaseTavelo::Riallinea;
    } else if (u.Fase == FaseTavelo::Identifica) {
        // A failed unit is back only with its identity.
        ScartaTavelo(p, QStringLiteral("R:%1%2 before its identity").arg(r->unita, tipo));
    } else if (tipo == QLatin1Char('K')) {
        AddVoceTavelo(QStringLiteral("R:") + riga);
        // A K that answers a command says nothing about the realignment, so the phase moves on
        // just for the realignment request itself.
        if (u.Fase == FaseTavelo::Riallinea && !p.RichiestaComando)
            u.Fase = FaseTavelo::Interroga;
    } else {
        EventoTavelo(p, u, *r);
    }
    ProssimaUnita(p);
    SetStatoTavelo(p, StatoTavelo::Inattivo);
}

QString TestoConsoleTavelo(qint16 CodPer, int linea, int slot, QChar tipo, int codice, int zona, const QString& testo)
{
    return QLatin1Char('H') + Format(CodPer, QStringLiteral("000")) + QString::number(linea % 10)
        + QString::number(slot % 10) + tipo + Format(codice, QStringLiteral("000")) + Format(zona, QStringLiteral("000"))
        + testo;
}

} // namespace velkor
