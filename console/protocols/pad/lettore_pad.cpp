#include "console/protocols/pad/lettore_pad.h"

#include "common/platform/porta_seriale.h"
#include "common/platform/timer.h"
#include "console/base/codici_trama.h"
#include "console/base/insieme_cablato.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/passi_collegamenti.h"
#include "console/links/tick_collegamenti.h"
#include "console/links/trama_seriale.h"

namespace velkor {

namespace {

constexpr int kChiudeServizioPAD = 93; // "]"
constexpr int kApreServizioPAD = 91;   // "["
constexpr int kAprePromptPAD = 80;     // "P"
constexpr int kChiudePromptPAD = 62;   // ">"
constexpr int kSpazioPAD = 32;

InsiemeCablato<PorteFinestraPAD>& PorteFinestraPADCablate()
{
    static InsiemeCablato<PorteFinestraPAD> porte;
    return porte;
}

QString EsadecimalePAD(const QString& testo)
{
    QString r;
    for (QChar c : testo)
        r += QStringLiteral("%1 ").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return r;
}

void ChiudiAccumuliPAD(StatoCollegamento& s)
{
    s.InPrompt = false;
    s.InServizio = false;
    s.InTrama = false;
}

// Appends b to an open accumulator; one grown past the bound is dropped.
void AggiungiPAD(QString& accumulo, bool& aperto, int b)
{
    accumulo.append(QChar(static_cast<char16_t>(b)));
    if (accumulo.size() > kMaxAccumuloPAD) {
        accumulo.clear();
        aperto = false;
    }
}

void AlimentaPAD(StatoCollegamento& s, int b, int codInizio)
{
    if (s.InPrompt) {
        AggiungiPAD(s.AccumuloPrompt, s.InPrompt, b);
    } else if (b == kAprePromptPAD) {
        s.AccumuloPrompt = QStringLiteral("P");
        s.InPrompt = true;
    }
    if (s.InServizio) {
        if (b == kSpazioPAD || (b >= 65 && b <= 93))
            AggiungiPAD(s.AccumuloServizio, s.InServizio, b);
        else
            s.InServizio = false;
    } else if (b == kApreServizioPAD) {
        s.AccumuloServizio = QStringLiteral("[");
        s.InServizio = true;
    }
    if (s.InTrama) {
        AggiungiPAD(s.AccumuloTrama, s.InTrama, b);
    } else if (b == codInizio) {
        s.AccumuloTrama = QString(QChar(static_cast<char16_t>(b)));
        s.InTrama = true;
    }
}

bool TerminaPAD(const StatoCollegamento& s, int b, int codFine)
{
    return (b == kChiudeServizioPAD && s.InServizio) || (b == kChiudePromptPAD && s.InPrompt) || (b == codFine && s.InTrama);
}

// Step 5: the result of the byte that ended the reading.
void ConcludiPAD(StatoCollegamento& s, int b, int codFine)
{
    if (b == kChiudeServizioPAD && s.InServizio) {
        s.tramaRicevuta = s.AccumuloServizio;
        s.MsgPadPronto = true;
        ChiudiAccumuliPAD(s);
    } else if (b == kChiudePromptPAD && s.InPrompt) {
        if (s.AccumuloPrompt == QLatin1String("PAD>")) {
            s.tramaRicevuta = s.AccumuloPrompt;
            s.MsgPadPronto = true;
            s.InServizio = false;
            s.InTrama = false;
        }
        s.InPrompt = false;
    } else if (b == codFine && s.InTrama) {
        s.tramaRicevuta = s.AccumuloTrama;
        s.TramaPronta = true;
        ChiudiAccumuliPAD(s);
    }
}

void MostraRisultatoPAD(const StatoCollegamento& s)
{
    PorteFinestraPAD& finestra = FinestraPAD();
    if (!finestra.Visibile())
        return;
    if (s.MsgPadPronto)
        finestra.MostraRicevuto(QStringLiteral("PAD:") + s.tramaRicevuta);
    else if (s.TramaPronta)
        finestra.MostraRicevuto(QStringLiteral("OSP:") + EsadecimalePAD(s.tramaRicevuta));
    finestra.SvuotaIngresso();
}

} // namespace

PorteFinestraPAD& FinestraPAD()
{
    return PorteFinestraPADCablate().Corrente();
}

void CablaFinestraPAD(const PorteFinestraPAD& porte)
{
    PorteFinestraPADCablate().Cabla(porte);
}

void ResetFinestraPAD()
{
    PorteFinestraPADCablate().Reset();
}

void LeggiTramaPAD(StatoCollegamento& s, SorgenteByte& porta, int codInizio, int codFine)
{
    try {
        if (s.MsgPadPronto || s.TramaPronta || porta.InBufferCount() <= 0)
            return;
        PorteFinestraPAD& finestra = FinestraPAD();
        int b = -1;
        // At most the bytes that wait now: bytes that come while they are
        // read wait for the next call, so a line that never stops cannot
        // hold the reader.
        for (int restanti = porta.InBufferCount(); restanti > 0; --restanti) {
            b = porta.LeggiByte();
            if (b < 0)
                break;
            AlimentaPAD(s, b, codInizio);
            if (finestra.Visibile()) {
                finestra.AggiungiIngresso(s.InTrama ? EsadecimalePAD(QString(QChar(static_cast<char16_t>(b))))
                                                    : QString(QChar(static_cast<char16_t>(b))));
            }
            if (TerminaPAD(s, b, codFine))
                break;
        }
        if (b < 0)
            return;
        ConcludiPAD(s, b, codFine);
        MostraRisultatoPAD(s);
    } catch (...) {
        // Errors of the port are ignored: the next tick reads again.
    }
}

namespace {

// The open port of a valid link; null for a link out of range or a port that
// is closed.
PortaSeriale* PortaAperta(qint16 link)
{
    if (!gStatoCollegamenti.Valido(link))
        return nullptr;
    PortaSeriale* porta = FrmComm::Istanza().Comunicazione(link);
    return porta && porta->PortOpen() ? porta : nullptr;
}

} // namespace

void LeggiTramaPAD(qint16 link)
{
    try {
        PortaSeriale* porta = PortaAperta(link);
        if (!porta)
            return;
        SorgentePorta sorgente(*porta);
        LeggiTramaPAD(gStatoCollegamenti[link], sorgente, gCodInizio, gCodFine);
    } catch (...) {
    }
}

bool DrenaPAD(qint16 link, SorgenteByte& porta, int codInizio, int codFine)
{
    // Each call that gives a result takes at least one byte: the bytes that
    // wait now bound the calls, so a line that never stops cannot hold the tick.
    bool arrivato = false;
    for (int giri = porta.InBufferCount(); giri > 0; --giri) {
        StatoCollegamento& s = gStatoCollegamenti[link];
        // A full ring takes nothing more: the rest waits in the port.
        if (s.ricevuti.Capacita <= 0 || s.ricevuti.Conta >= s.ricevuti.Capacita)
            break;
        LeggiTramaPAD(s, porta, codInizio, codFine);
        if (s.TramaPronta) {
            s.TramaPronta = false;
            AccodaBuffer(s.ricevuti, s.tramaRicevuta.mid(1, s.tramaRicevuta.size() - 2));
            arrivato = true;
        } else if (s.MsgPadPronto) {
            s.MsgPadPronto = false;
        } else {
            break;
        }
    }
    return arrivato;
}

void TickPAD(qint16 link)
{
    EseguiProtetto(
        [link] {
            PortaSeriale* porta = PortaAperta(link);
            if (!porta)
                return;
            SorgentePorta sorgente(*porta);
            if (DrenaPAD(link, sorgente, gCodInizio, gCodFine))
                PassiLink().ElaboraRicevuti(link);
        },
        QStringLiteral("error TickPAD"));
}

} // namespace velkor
