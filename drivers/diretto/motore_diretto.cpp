/*
 * Runs the link with the panel as two state machines that share one port record: StatoIC follows
 * the DSR strobe, Fase follows the received bytes. A prepared frame takes StatoIC from 41 through
 * 42 and 43, where the address answer goes out, to 44; Fase then waits for the two poll bytes (1,
 * 2), sends the frame (3) and waits for its header to come back (4). A status message uses StatoIC
 * 45 and Fase 8 instead. TickDiretto repeats PassoLinea, which does the DSR part before the byte
 * part. StatoComando stays 3 until the header is confirmed, so a failed attempt is repeated with
 * the same frame.
 */
#include "drivers/diretto/motore_diretto.h"

#include "common/errore.h"

namespace velkor {

namespace {

QString Esa2(int b) { return QStringLiteral("%1").arg(b & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

void Debug(const ContestoDiretto& c, const QString& riga)
{
    if (c.Debug)
        c.Debug(riga);
}

// Always ends at the reception settings, even if the line was closed while set for a frame.
void Riapri(LineaDiretto& linea)
{
    linea.Chiudi();
    linea.SetImpostazioni(kImpostazioniRicezione);
    linea.Apri();
    linea.SetDTR(true);
}

} // namespace

void ClearDiretto(PortaDiretto& p, int indice)
{
    p = PortaDiretto();
    p.Indice = indice;
}

void PassoLinea(PortaDiretto& p, LineaDiretto& linea, const ContestoDiretto& c)
{
    linea.NuovoPasso();
    if (linea.Break())
        p.BreakVisto = true;
    ++p.ContaMessaggio;
    // ContaMessaggio counts the steps since the last status message began. Past this threshold the
    // DSR part rests, so no new command starts on a silent bus, and BreakVisto is cleared once so
    // that only breaks seen from then on select "DOWNLOADING".
    if (p.ContaMessaggio >= kPassoBreakAzzerato) {
        if (p.ContaMessaggio == kPassoBreakAzzerato) {
            p.BreakVisto = false;
        } else if (p.ContaMessaggio == kPassoRiapertura) {
            Debug(c, p.BreakVisto ? QStringLiteral("DOWNLOADING") : QStringLiteral("INTERRUZIONE COLLOQUIO"));
            // Counter and phase are set before the line is touched: if reopening throws, the next
            // attempt comes after a full new count and not at the next step.
            p.ContaMessaggio = 0;
            p.Fase = 5;
            Riapri(linea);
        }
    } else {
        PassoDSR(p, linea, c);
    }
    RiceviTrasmetti(p, linea, c);
}

void PassoDSR(PortaDiretto& p, LineaDiretto& linea, const ContestoDiretto& c)
{
    // A pause stops the strobe handling and the step counters, while RiceviTrasmetti still reads
    // incoming bytes.
    if (p.Pausa > 0) {
        --p.Pausa;
        return;
    }
    ++p.ContaFase;
    if (p.Fase != p.UltimaFase) {
        p.ContaFase = 0;
        p.UltimaFase = p.Fase;
    }
    // A phase that lasts too long is taken as a stuck port, which is closed and opened again; the
    // phase itself is kept.
    if (p.ContaFase > kMaxPassiFase) {
        p.ContaFase = 0;
        linea.Chiudi();
        linea.SetDTR(false);
        Riapri(linea);
    }
    if (++p.Conta > kMaxConta)
        p.Conta = 0;

    auto leggiFronte = [&] {
        const int livello = linea.DSR() ? 1 : 0;
        if (livello == p.LivelloDSR)
            return;
        if (livello == 1)
            p.FronteSalita = true;
        else
            p.FronteDiscesa = true;
        return;
    };

    switch (p.StatoIC) {
    case 42:
        leggiFronte();
        if (p.FronteDiscesa) {
            p.TickDsrOn = p.Conta;
            p.FronteDiscesa = false;
            p.Conta = 0;
            p.LivelloDSR = 0;
        }
        if (p.FronteSalita) {
            // At a rise Conta holds the steps since the last fall, so these statistics measure how
            // long DSR stayed low.
            if (p.Conta < p.DsrOnMin && p.Conta >= c.MinTick)
                p.DsrOnMin = p.Conta;
            if (p.DsrOnMax < p.Conta && p.Conta < kMaxDsrStatistica)
                p.DsrOnMax = p.Conta;
            p.FronteSalita = false;
            p.Conta = 0;
            p.LivelloDSR = 1;
            p.SalitaRilevata = true;
        }
        // The answer starts after a long high and a settled low. With Limite 10 and MinTick 2, DSR
        // high for 12 steps and then low passes at the third step after the fall, when Conta is 3.
        if (p.Fase == 0 && p.LivelloDSR == 0 && p.Conta > c.MinTick && p.TickDsrOn > c.Limite && p.SalitaRilevata) {
            p.TickRisposta = p.Conta;
            p.StatoIC = 43;
        }
        break;
    case 43: {
        const int livello = linea.DSR() ? 1 : 0;
        if (livello != p.LivelloDSR) {
            (livello == 1 ? p.FronteSalita : p.FronteDiscesa) = true;
            p.LivelloDSR = livello;
        }
        // One address byte goes out per rising edge, so keypad 16 with its three bytes needs three
        // strobes.
        if (!p.FronteSalita)
            break;
        p.FronteSalita = false;
        if (p.IndiceIndirizzo < p.RispostaIndirizzo.size())
            linea.ScriviByte(static_cast<quint8>(p.RispostaIndirizzo[p.IndiceIndirizzo]));
        ++p.IndiceIndirizzo;
        if (p.IndiceIndirizzo >= p.RispostaIndirizzo.size()) {
            p.StatoIC = 44;
            p.IndiceIndirizzo = 0;
        }
        break;
    }
    case 41:
        if (p.StatoComando == 3) {
            p.Conta = 0;
            // Level 2 matches neither 0 nor 1, so the first reading in state 42 counts as an edge
            // whatever the line shows.
            p.LivelloDSR = 2;
            p.StatoIC = 42;
            p.IndiceIndirizzo = 0;
            p.SalitaRilevata = true;
        } else if (p.StatoComando == 1) {
            if ((!p.CodaTastiera.empty() && p.ComandiDaInviare > 0) || !p.ComandoDebug.isEmpty()) {
                PreparaComando(p, c.CodiceUtente, c.SettoreDebug, c.Debug);
            } else if (p.DopoBypass > kPausaDopoBypass) {
                p.DopoBypass = 0;
            } else if (p.DopoBypass >= 1) {
                ++p.DopoBypass;
            }
        }
        break;
    case 44:
        if (p.Fase == 0)
            p.Fase = 1;
        break;
    default:
        break;
    }
}

// The order of the tests matters: a timeout or an error sets phase 5 or 6, and the tests further
// down finish the return to reception in the same step.
void RiceviTrasmetti(PortaDiretto& p, LineaDiretto& linea, const ContestoDiretto& c)
{
    if (linea.InAttesa() > 0) {
        RiceviByte(p, linea.LeggiByte(), c);
        // Only a status message is drained in one go. In the handshake phases each byte can call
        // for an action, such as sending the frame, before the next one is read.
        while (p.Fase == 8 && linea.InAttesa() > 0)
            RiceviByte(p, linea.LeggiByte(), c);
    }
    if (p.Fase == 8 && p.Conta > kMaxPassiMessaggio) {
        p.Fase = 5;
        ++p.MessaggiIncompleti;
    }
    if (p.Fase == 9) {
        while (linea.InAttesa() > 0)
            linea.LeggiByte();
        p.Fase = 5;
        ++p.Errori;
    }
    if (p.Fase == 5) {
        p.StatoIC = 41;
        p.Fase = 0;
        p.Conta = 0;
    }
    // No answer came to the frame. StatoComando is still 3, so state 41 starts the whole handshake
    // again.
    if (p.Fase == 4 && p.Conta > kMaxPassiRiscontro) {
        p.StatoIC = 41;
        p.Fase = 6;
    }
    if (p.Fase == 6) {
        linea.SetImpostazioni(kImpostazioniRicezione);
        p.Fase = 0;
    } else if (p.Fase == 3) {
        linea.SetImpostazioni(kImpostazioniTrama);
        for (const char b : p.Trama)
            linea.ScriviByte(static_cast<quint8>(b));
        // The frame leaves at two stop bits before anything turns them back.
        linea.Svuota();
        p.Fase = 4;
        p.Conta = 0;
    }
}

// The handshake phases ignore 0 bytes, which a break produces, but inside a status message a 0 is
// data and is stored. In phase 0 anything but the start byte is dropped.
void RiceviByte(PortaDiretto& p, int b, const ContestoDiretto& c)
{
    if (b < 0)
        return;
    if (b != 0 && p.Fase == 1) {
        if (b == kPollTastiera) {
            p.Fase = 2;
        } else {
            p.Pausa = kPausaErrore;
            p.Fase = 9;
            Debug(c, QStringLiteral("RICEVI_Q1 ERRORE ") + Esa2(b) + QStringLiteral(" con tick :")
                         + QString::number(p.TickRisposta) + QLatin1Char(' ') + QString::number(p.TickDsrOn));
            ++p.ErroriQ1;
            ++p.TentativiComando;
        }
        if (++p.Tentativi > kMaxConta)
            p.Tentativi = 0;
        return;
    }
    if (b != 0 && p.Fase == 2) {
        if (b == p.AttesoQ2) {
            p.Fase = 3;
        } else {
            ++p.ErroriQ2;
            p.Fase = 9;
            Debug(c, QStringLiteral("RICEVI_Q2 ERRORE ") + Esa2(b) + QStringLiteral(" atteso :") + Esa2(p.AttesoQ2));
        }
        return;
    }
    if (b != 0 && p.Fase == 4) {
        // The panel confirms by echoing the frame's header; only this frees StatoComando for the
        // next command.
        if (b == p.Intestazione) {
            p.StatoComando = 1;
            p.Pausa = kPausaErrore;
            if (p.ComandiDaInviare > 0) {
                --p.ComandiDaInviare;
                if (p.CodaTastiera.empty())
                    p.ComandiDaInviare = 0;
            }
            p.TentativiComando = std::min(p.TentativiComando, 9);
            ++p.SpeditoDopo[p.TentativiComando];
            p.TentativiComando = 0;
        } else {
            ++p.Errori;
            ++p.ErroriQ3;
        }
        p.StatoIC = 41;
        p.Fase = 6;
        return;
    }
    // Outside the handshake phases this byte starts a message even in the middle of another, so a
    // truncated one is overwritten. State 45 suspends a strobe answer under way, and phase 5 later
    // leads back to 41.
    if (b == kInizioMsgStato) {
        p.StatoIC = 45;
        p.Fase = 8;
        p.IndiceStato = 0;
        p.MsgStato[0] = kInizioMsgStato;
        p.Conta = 0;
        p.ContaMessaggio = 0;
        return;
    }
    if (p.Fase == 8) {
        ++p.IndiceStato;
        p.MsgStato[p.IndiceStato] = static_cast<quint8>(b);
        // The last index is 44, so the index cannot run past MsgStato.
        if (p.IndiceStato >= kLunghezzaMsgStato - 1) {
            p.RicezMax = std::max(p.RicezMax, p.Conta);
            p.RicezMin = std::min(p.RicezMin, p.Conta);
            if (VerificaChecksum(p))
                InterpretaStato(p, c.Interpreta, c.Debug);
            else
                ++p.MessaggiScartati;
            p.IndiceStato = 0;
            p.Fase = 5;
        }
    }
}

int TickDiretto(PortaDiretto& p, LineaDiretto& linea, const ContestoDiretto& c)
{
    int errore = 0;
    auto passo = [&] {
        try {
            PassoLinea(p, linea, c);
        } catch (const std::exception& e) {
            if (errore == 0)
                errore = NumeroDi(e);
        }
    };
    passo();
    int extra = 0;
    // A failing line ends the tick: the next tick tries again.
    while (errore == 0 && (p.StatoIC == 43 || (p.StatoIC == 42 && extra < kPassiExtraStrobo && p.Pausa <= 0))) {
        passo();
        ++extra;
    }
    return errore;
}

} // namespace velkor
