// The state machine of a port of the panel bus: choose a panel, send it a
// request, wait for the answer (resending it, and reporting the link failed
// after ten resends), and hand every answer to the reply dispatch.
#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/orbex/debug_orbex.h"
#include "drivers/orbex/gestione_orbex.h"
#include "drivers/orbex/trame_orbex.h"

namespace velkor {

namespace {

// Requests of more items than the count byte can say go out over several
// data requests.
constexpr int kMaxVociRichiesta = 255;
// Polls a port that would not open lets go by before it is tried again.
constexpr int kPausaAperturaOrbex = 100;

QString TestoErrore(const std::exception& e, const QString& prima = QStringLiteral("Errore "))
{
    return prima + QString::number(NumeroDi(e));
}

// Runs one step; the first error is remembered and the steps after it run.
template <typename F>
void Prova(int& errore, F&& passo)
{
    try {
        passo();
    } catch (const std::exception& e) {
        if (errore == 0)
            errore = NumeroDi(e);
    }
}

void PreparaTrama(CentraleOrbex& c, quint8 tipo, const QByteArray& payload)
{
    c.UltimaTrama = CostruisciTrama(static_cast<quint8>(c.Address), tipo, payload);
}

// Queues the console text for a link failed (E) or restored (R) and keeps Guasto in step, which
// StatoRisposta reads to see whether a restoration is due. Clearing Tentativi gives the panel a
// full set of resends next time.
void SegnalaColloquio(PortaOrbex& p, QChar lettera)
{
    CentraleOrbex& c = p.Corrente();
    const QString testo = TestoConsoleOrbex(c.CodPer, lettera, QStringLiteral("021"), QStringLiteral("99"),
                                            QStringLiteral("000"));
    p.Uscita->Accoda(testo);
    c.Tentativi = 0;
    c.Guasto = lettera == QLatin1Char('E');
    AddVoceOrbex(QStringLiteral("G:") + testo);
}

void SegnalaGuastoColloquio(PortaOrbex& p) { SegnalaColloquio(p, QLatin1Char('E')); }
void SegnalaRipristinoColloquio(PortaOrbex& p) { SegnalaColloquio(p, QLatin1Char('R')); }

// Moves to the next panel with a non-zero CodPer. StatoAttesa leads here when it gives a panel up;
// a panel that answers stays current, because StatoRisposta goes back to Invio.
void ProssimaCentrale(PortaOrbex& p)
{
    const qint16 prima = p.CentraleCorrente;
    const int n = p.Centrali.Conta();
    int c = prima;
    for (int k = 0; k < n; ++k) {
        // Positions count from 1: with n = 3, position 2 leads to 2 % 3 + 1 = 3 and position 3 to
        // 3 % 3 + 1 = 1. When no panel is bound, n steps from a valid position end where they
        // began.
        c = c % n + 1;
        if (p.Centrali[c].CodPer != 0)
            break;
    }
    if (n > 0)
        p.CentraleCorrente = static_cast<qint16>(c);
    SetStato(p, StatoOrbex::Invio);
    if (p.CentraleCorrente != prima) {
        const CentraleOrbex& nuova = p.Corrente();
        AddVoceOrbex(QStringLiteral("CAMBIO:%1 %2").arg(nuova.Address).arg(Format(nuova.CodPer, QStringLiteral("000"))));
    }
}

// Picks what goes out, in this order: the held request, the queued commands, a plain poll. The
// port then waits in Attesa.
void StatoInvio(PortaOrbex& p)
{
    if (p.TramaPronta) {
        SetStato(p, StatoOrbex::Risposta);
        return;
    }
    if (p.Ticks < kTickMinimiInvio)
        return;
    CentraleOrbex& c = p.Corrente();
    // A held request has not been closed by an RXREP yet. Its commands have already left the
    // queue, so resending it is what keeps them from being lost; newer commands wait behind it.
    if (!c.RichiestaTenuta.isEmpty()) {
        RinviaTrama(p);
        SetStato(p, StatoOrbex::Attesa);
        return;
    }
    if (c.Comandi && c.Comandi->Conta() > 0) {
        QByteArray voci;
        int numero = 0;
        while (c.Comandi->Conta() > 0 && numero < kMaxVociRichiesta) {
            voci += c.Comandi->Preleva();
            ++numero;
        }
        const QByteArray richiesta = RichiestaOrbex(static_cast<quint8>(c.Sequenza), numero, voci);
        InvioComandoOrbex(p, richiesta);
        SetStato(p, StatoOrbex::Attesa);
        // The blocks that follow a command are not decoded: RispostaRXREP counts Salta down, one
        // finished block at a time. Queued items that add up to a plain poll set no skip.
        if (!IsPollSemplice(richiesta))
            c.Salta = kBlocchiSaltatiDopoComando;
        return;
    }
    InvioComandoOrbex(p, PollSempliceOrbex(static_cast<quint8>(c.Sequenza)));
    SetStato(p, StatoOrbex::Attesa);
}

// Once Ticks passes kTickAttesaRisposta, resends or gives up. With a limit of 10, ten time-outs
// resend and the eleventh reports the failure. The request stays held and goes out again when the
// panel's turn comes back.
void StatoAttesa(PortaOrbex& p)
{
    if (p.Ticks <= kTickAttesaRisposta)
        return;
    CentraleOrbex& c = p.Corrente();
    ++c.Tentativi;
    if (c.Tentativi <= kRinviiPrimaDelGuasto) {
        RinviaTrama(p);
        SetStato(p, StatoOrbex::Attesa);
    } else {
        SegnalaGuastoColloquio(p);
        SetStato(p, StatoOrbex::Scegli);
    }
}

void StatoRisposta(PortaOrbex& p)
{
    try {
        if (p.TramaPronta) {
            // Cleared before the frame is handled, so an exception further on cannot bring the
            // same frame back on the next tick.
            p.TramaPronta = false;
            // The restoration text is queued ahead of whatever the frame's own contents queue, so
            // the console learns of the link first.
            if (p.Corrente().Guasto)
                SegnalaRipristinoColloquio(p);
            DividiMessaggio(p);
            SetStato(p, StatoOrbex::Invio);
        } else if (p.Ticks > kTickAttesaTrama) {
            SetStato(p, StatoOrbex::Invio);
        }
    } catch (const std::exception& e) {
        AddVoceOrbex(TestoErrore(e));
        p.LogPasso.Registra(0, 0, NumeroDi(e), QStringLiteral("error Handler Stato C"));
        SetStato(p, StatoOrbex::Invio);
    }
}

// For a DISPREP, bytes 3 to 18 are the first display line and 19 to 34 the second; mid() on a
// shorter reply gives a shorter or empty line instead of failing.
void MostraRisposta(const CentraleOrbex& c)
{
    DebugOrbex& debug = DebugOrbex::Istanza();
    const QByteArray& dati = c.DatiRisposta;
    if (c.TipoRisposta == TipoOrbex::DISPREP) {
        debug.SetDisplay(QString::fromLatin1(dati.mid(3, 16)), QString::fromLatin1(dati.mid(19, 16)));
        return;
    }
    if (c.TipoRisposta == TipoOrbex::DATAREP && !dati.isEmpty() && (dati[0] == '#' || dati[0] == 'A')) {
        debug.AddVoce(QStringLiteral("SLV: DATAREP DATA:") + QString::fromLatin1(dati.mid(1)));
        return;
    }
    QString riga = QStringLiteral("SLV: ") + NomeTipoOrbex(c.TipoRisposta);
    if (c.TipoRisposta == TipoOrbex::RXREP)
        riga += QStringLiteral(" SB:") + HexOrbex(static_cast<quint8>(c.SB));
    riga += QStringLiteral(" DATA:");
    for (const char b : dati)
        riga += QLatin1Char(' ') + HexOrbex(static_cast<quint8>(b));
    debug.AddVoce(riga);
}

// Byte 0 is SB, byte 1 the more-data flag, the rest a piece of the block. While the flag is set,
// pieces gather in Blocco and the held request becomes a plain poll that fetches the next one; a
// zero flag ends the block and releases the request.
void RispostaRXREP(PortaOrbex& p, CentraleOrbex& c)
{
    const QByteArray& dati = c.DatiRisposta;
    if (dati.size() < 2) {
        // Without its more-data byte the reply says nothing: the request stays
        // and goes again.
        p.LogPasso.Registra(QStringLiteral("RXREP"), 0, 0, NumErrore::Generico,
                            QStringLiteral("error DividiMessaggio: RXREP of %1 bytes").arg(dati.size()));
        return;
    }
    c.Sequenza = c.SB;
    if (dati[1] != 0) {
        c.RichiestaTenuta = PollSempliceOrbex(static_cast<quint8>(c.Sequenza));
        // The minus 2 leaves SB and the flag out of the size. Past the limit the block is dropped
        // as a whole, and BloccoScartato keeps later pieces from starting a new one halfway
        // through.
        if (!c.BloccoScartato && c.Blocco.size() + dati.size() - 2 > kMaxBloccoOrbex) {
            p.LogPasso.Registra(QStringLiteral("data block"), 0, 0, NumErrore::Generico,
                                QStringLiteral("error DividiMessaggio: data block of panel %1 past %2 bytes, dropped")
                                    .arg(c.CodPer)
                                    .arg(kMaxBloccoOrbex));
            c.BloccoScartato = true;
            c.Blocco.clear();
        }
        if (!c.BloccoScartato)
            c.Blocco += dati.sliced(2);
    } else if (c.BloccoScartato) {
        // The closing frame of a dropped block: nothing of it is decoded.
        if (IsPollSemplice(c.RichiestaTenuta))
            c.Sequenza = static_cast<qint16>(c.Sequenza + kPassoSequenza);
        c.BloccoScartato = false;
        c.Blocco.clear();
        c.RichiestaTenuta.clear();
    } else {
        if (IsPollSemplice(c.RichiestaTenuta)) {
            c.Sequenza = static_cast<qint16>(c.Sequenza + kPassoSequenza);
            // Salta uses up the blocks after a command; past those, a block equal to the last one
            // decoded is passed over, so unchanged data is not interpreted twice.
            if (c.Salta > 0) {
                --c.Salta;
            } else if (c.Blocco != c.UltimoBlocco) {
                InterpretaRXREP(p);
                c.UltimoBlocco = c.Blocco;
            }
        } else {
            c.Salta = kBlocchiSaltatiDopoComando;
        }
        c.Blocco.clear();
        c.RichiestaTenuta.clear();
    }
    if (c.Sequenza >= 255)
        c.Sequenza = kPassoSequenza;
}

} // namespace

void SetStato(PortaOrbex& p, qint16 s)
{
    p.Stato = s;
    p.Ticks = 0;
}

void TimerOrbex(int n)
{
    PortaOrbex* p = nullptr;
    try {
        if (!PorteOrbex().Valido(n))
            return;
        p = &PorteOrbex()[n];
        if (p->CentraleCorrente != 0)
            TickOrbex(*p);
    } catch (const std::exception& e) {
        if (p) {
            p->LogPasso.Registra(0, 0, NumeroDi(e), QStringLiteral("error Orbex:Tick"));
            p->Libera = true;
        } else {
            LogErrore(0, 0, NumeroDi(e), QStringLiteral("error Orbex:Tick"));
        }
    }
}

// Takes in bytes, then runs the current state. The two steps fail separately, so a reception error
// does not stop the time-outs and resends.
void TickOrbex(PortaOrbex& p)
{
    // Libera is false while a tick of this port is still running; a tick that arrives meanwhile is
    // dropped and does not count in Ticks.
    if (!p.Libera || !p.Aperta)
        return;
    GuardiaOccupato guardia(p.Libera);
    int errore = 0;
    ++p.Ticks;
    Prova(errore, [&] {
        if (p.TramaPronta)
            SetStato(p, StatoOrbex::Risposta);
        else
            RiceviTrama(p);
    });
    Prova(errore, [&] {
        switch (p.Stato) {
        case StatoOrbex::Scegli: ProssimaCentrale(p); break;
        case StatoOrbex::Invio: StatoInvio(p); break;
        case StatoOrbex::Attesa: StatoAttesa(p); break;
        case StatoOrbex::Risposta: StatoRisposta(p); break;
        default: SetStato(p, StatoOrbex::Scegli); break;
        }
    });
    if (errore != 0) {
        AddVoceOrbex(QStringLiteral("Errore %1").arg(errore));
        p.LogPasso.Registra(0, 0, errore, QStringLiteral("error Handler Orbex"));
    }
}

// Holds the request, builds its frame and writes it, opening the port if needed. Errors are logged
// here and not passed on: the callers go to Attesa regardless, so an unsent request is treated
// like one left unanswered.
void InvioComandoOrbex(PortaOrbex& p, const QByteArray& richiesta)
{
    if (richiesta.isEmpty())
        return;
    if (!IsPollSemplice(richiesta)) {
        QString riga = QStringLiteral("MST: ") + NomeTipoOrbex(static_cast<quint8>(richiesta[0])) + QLatin1Char(' ');
        for (const char b : richiesta)
            riga += QLatin1Char(' ') + HexOrbex(static_cast<quint8>(b));
        AddVoceOrbex(riga);
    }
    CentraleOrbex& c = p.Corrente();
    // Held before the port is touched, so a failed open or write leaves it ready for RinviaTrama.
    c.RichiestaTenuta = richiesta;
    PreparaTrama(c, static_cast<quint8>(richiesta[0]), richiesta.sliced(1));
    p.BufferRicezione.clear();
    PortaSeriale* porta = nullptr;
    try {
        porta = &ElementiOrbex().Carica(p.Indice).Comunicazione;
        if (!porta->PortOpen()) {
            // A port that would not open is tried again after a pause (the
            // polls in between go unanswered), not at every poll.
            if (p.Apertura.InPausa())
                return;
            porta->Apri();
            p.Apertura.Riuscito();
        }
    } catch (const std::exception& e) {
        AddVoceOrbex(TestoErrore(e));
        p.Apertura.Fallito(0, 25, NumeroDi(e), QStringLiteral(" InvioComandoOrbex"), kPausaAperturaOrbex);
        return;
    }
    try {
        porta->Output(c.UltimaTrama);
        p.LogScrittura.Azzera();
    } catch (const std::exception& e) {
        AddVoceOrbex(TestoErrore(e));
        p.LogScrittura.Registra(0, 25, NumeroDi(e), QStringLiteral(" InvioComandoOrbex"));
    }
}

void RinviaTrama(PortaOrbex& p)
{
    p.BufferRicezione.clear();
    const QByteArray richiesta = p.Corrente().RichiestaTenuta;
    InvioComandoOrbex(p, richiesta);
}

// Gathers bytes over as many ticks as it takes and treats the buffer as a complete frame once its
// last byte checks. Bytes that do not check stay until the next send clears them.
void RiceviTrama(PortaOrbex& p)
{
    try {
        ElementoPorta* e = ElementoOrbex(p.Indice);
        if (e && !p.TramaPronta && e->Comunicazione.InBufferCount() > 0)
            p.BufferRicezione += e->Comunicazione.Input();
    } catch (const std::exception&) {
        // A port that cannot be read now (closed, line hung up) is opened
        // again by the next send.
    }
    if (!ChecksumValido(p.BufferRicezione))
        return;
    if (p.BufferRicezione.size() < 3) {
        // Address, type and checksum at least: anything shorter that checks
        // (a lone 170) is noise, and the wait goes on.
        p.BufferRicezione.clear();
        return;
    }
    p.TramaRicevuta = p.BufferRicezione;
    p.TramaPronta = true;
    if (p.Centrali.Valido(p.CentraleCorrente)) {
        CentraleOrbex& c = p.Corrente();
        c.UltimaRisposta = p.BufferRicezione;
        c.Tentativi = 0;
    }
    p.BufferRicezione.clear();
}

// Works from UltimaRisposta, filled by RiceviTrama, and unscrambles the bytes between type and
// checksum: an 8-byte frame has 5 data bytes at 2 to 6, a 3-byte frame none.
void LeggiRisposta(CentraleOrbex& c)
{
    const QByteArray& r = c.UltimaRisposta;
    if (r.size() < 3)
        return;
    c.IndirizzoRisposta = static_cast<quint8>(r[0]);
    c.TipoRisposta = static_cast<quint8>(r[1]);
    c.DatiRisposta = CodificaDati(r.mid(2, r.size() - 3));
    c.SB = (c.TipoRisposta == TipoOrbex::RXREP && !c.DatiRisposta.isEmpty()) ? static_cast<quint8>(c.DatiRisposta[0]) : 0;
}

// Decodes, shows and dispatches the last reply. The steps catch their own errors, so a failure in
// the display does not keep the reply from being acted on.
void DividiMessaggio(PortaOrbex& p)
{
    CentraleOrbex& c = p.Corrente();
    try {
        LeggiRisposta(c);
    } catch (const std::exception& e) {
        AddVoceOrbex(TestoErrore(e, QStringLiteral("Errore 1 ")));
    }
    try {
        MostraRisposta(c);
    } catch (const std::exception& e) {
        AddVoceOrbex(TestoErrore(e, QStringLiteral("Errore 2 ")));
    }
    try {
        switch (c.TipoRisposta) {
        case TipoOrbex::DATAREP:
            // The held request is not released here, so it goes out again first and the
            // acknowledgement follows once an RXREP has closed it.
            c.Comandi->Accoda(kAckDatiOrbex);
            break;
        case TipoOrbex::RXREP:
            RispostaRXREP(p, c);
            break;
        case TipoOrbex::DISPREP:
            if (c.DatiRisposta.size() >= 3)
                FlagTastieraOrbex(p, static_cast<quint8>(c.DatiRisposta[2]));
            break;
        default:
            break; // the request stays and goes again
        }
    } catch (const std::exception& e) {
        p.LogPasso.Registra(0, 0, NumeroDi(e), QStringLiteral("error DividiMessaggio"));
    }
}

} // namespace velkor
