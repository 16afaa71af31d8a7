#include "console/protocols/osp/protocollo_osp.h"

#include "console/protocols/pad/record_pad.h"

#include "console/protocols/lettore_trama.h"

#include "common/errore.h"
#include "common/platform/porta_seriale.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/links/passi_collegamenti.h"
#include "console/links/apertura_collegamenti.h"
#include "console/links/chiavi.h"
#include "console/base/codici_trama.h"
#include "console/base/collegamenti.h"
#include "console/links/instrada_frame.h"
#include "console/base/parametri.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/tick_collegamenti.h"
#include "console/links/trama_seriale.h"
#include "console/events/db_eventi.h"
#include "console/events/stato_eventi.h"
#include "console/installation/periferica.h"
#include "console/base/stato_console.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace velkor {

namespace {

// Bytes of the frames that carry a meaning.
constexpr int kPoll = 63;        // "?"
constexpr int kStato = 64;       // "@"
constexpr int kAccesso = 6;      // opens the keypad; also the zone entry
constexpr int kZoneAperte = 10;  // after the access: list the open zones
constexpr int kComando71 = 11;   // after the access: command 71
constexpr int kCifraTesto = 48;  // "0": the last value of a text command is a digit
// Text commands that the unit does not answer: "A", "B", "D".
constexpr int kTestoSenzaRisposta[] = {65, 66, 68};
// Mancanze that make the missing-sector or bad-answer message appear.
constexpr qint16 kMancanzeMessaggio = 7;
// Language texts of those messages.
constexpr qint16 kTestoSettoreMancante = 514;
constexpr qint16 kTestoRispostaErrata = 515;
// Error-log numbers of a port write error and of a command given up.
constexpr qint16 kLogScritturaPorta = 25;
constexpr qint16 kLogComandoAbbandonato = 281;
constexpr qint16 kLogComando1Abbandonato = 282;
// Highest sector count of an answer.
constexpr int kMaxSettoriRisposta = 8;
// Checksum seed; a result of 254 or 255 is sent as 0.
constexpr int kSemeChecksum = 254;

// Ticks left before the next attempt to reopen a port, per link; a link is
// here only while its port could not be reopened.
std::map<qint16, qint16>& AttesaRiapertura()
{
    static std::map<qint16, qint16> attese;
    return attese;
}

QChar Byte(int valore)
{
    return QChar(static_cast<char16_t>(valore & 0xFF));
}

QString Inizio()
{
    return QString(Byte(gCodInizio));
}

QString Fine()
{
    return QString(Byte(gCodFine));
}

QString TipoLinkDi(qint16 link)
{
    return gCollegamenti[link].tipo.trimmed().toUpper();
}

// The sector byte of a key's sector: s - 1, 0 for sector 0.
int ByteSettore(qint16 settore)
{
    return settore > 0 ? settore - 1 : 0;
}

// The address byte of a frame as a one-character text; "" when none.
QString IndirizzoTrama(const QString& frame)
{
    return LettoreTrama(frame).Testo(2, 1);
}

bool TramaAccesso(const QString& frame)
{
    return frame.size() == 9 && LettoreTrama(frame).Byte(8) == kAccesso;
}

bool TramaTastiera(const QString& frame)
{
    return frame.size() >= 5 && frame.size() <= 7;
}

// The parts of a key's frames: S A s, and the access code.
struct DestinoKey {
    qint16 link = 0;
    QString testa;   // S, address, sector byte
    QString codice;  // C1..C4
    bool conSettori = false;
    qint16 tipoPeriferica = 0;
};

DestinoKey Destino(qint16 key)
{
    const KeyPeriferica& k = gKeys[key];
    const TPeriferica& per = PerifericaKey(key);
    DestinoKey d;
    d.link = k.Link;
    d.testa = Inizio() + Byte(GetIdSchedadaPOL(k.Periferica)) + Byte(ByteSettore(k.Settore));
    d.codice = GetCodiceAccesso(key);
    d.conSettori = TipoConSettori(per.Tipo);
    d.tipoPeriferica = per.Tipo;
    return d;
}

QString TramaAccessoDi(const DestinoKey& d)
{
    return d.testa + d.codice + Byte(kAccesso) + Fine();
}

// The frames after the access frame, or the single frame of a unit without
// sectors, of commands 35 and 71.
void InstradaDopoAccesso(const DestinoKey& d, int valore)
{
    if (d.conSettori) {
        InstradaFrame(d.link, TramaAccessoDi(d));
        InstradaFrame(d.link, d.testa + Byte(valore) + Fine());
    } else {
        InstradaFrame(d.link, d.testa + d.codice + Byte(kAccesso) + Byte(valore) + Fine());
    }
}

// Zone entry of zone z on a unit with sectors: its digits as raw values, all
// in one frame, or one frame per digit on a LIR link without parameter 3.
void InstradaCifreZona(const DestinoKey& d, qint16 z)
{
    QString cifre;
    if (d.tipoPeriferica == 2)
        cifre += Byte(z / 100);
    cifre += Byte((z % 100) / 10);
    cifre += Byte(z % 10);
    if (TipoLinkDi(d.link) != TipoLink::LIR || Parametro(3) != 0) {
        InstradaFrame(d.link, d.testa + cifre + Fine());
        return;
    }
    for (QChar cifra : cifre)
        InstradaFrame(d.link, d.testa + cifra + Fine());
}

// The key of the address that counts bad answers; a message at the seventh.
void ContaRispostaErrata(qint16 link, qint16 indirizzo)
{
    if (indirizzo < 0)
        return;
    const qint16 key = GetKeyPAD(link, indirizzo, kTuttiSettori);
    if (key == -1)
        return;
    KeyPeriferica& k = gKeys[key];
    if (++k.Mancanze < kMancanzeMessaggio)
        return;
    k.Mancanze = 0;
    PassiLink().MostraMessaggioEvento(TestiLingua::Istanza().Testo(kTestoRispostaErrata), k.NomeKey, 0);
}

// Sectors n + 1..8 that the answer left out, walked from 8 down: each active
// one counts on its key, and the first that reaches the limit shows its message.
void ContaSettoriMancanti(qint16 link, qint16 indirizzo, qint16 n)
{
    for (qint16 j = kMaxSettoriRisposta; j > n; --j) {
        const qint16 key = GetKeyPAD(link, indirizzo, j);
        if (key == -1)
            continue;
        const TPeriferica& per = PerifericaKey(key);
        if (j > kMaxSettori || per.Settori[j].Attivo == 0)
            continue;
        KeyPeriferica& k = gKeys[key];
        if (++k.Mancanze < kMancanzeMessaggio)
            continue;
        k.Mancanze = 0;
        PassiLink().MostraMessaggioEvento(
            TestiLingua::Istanza().Testo(kTestoSettoreMancante) + QLatin1Char(' ') + QString::number(j), k.NomeKey, 0);
        return;
    }
}

// One sector of a valid answer: forwarded as a record when its block is new,
// when the decoder waits on the key, or after two identical answers.
void InoltraSettore(qint16 link, qint16 indirizzo, qint16 settore, const QString& blocco, const QString& record)
{
    const qint16 key = GetKeyPAD(link, indirizzo, settore);
    if (key == -1)
        return;
    KeyPeriferica& k = gKeys[key];
    k.Mancanze = 0;
    const bool inoltra = blocco != k.UltimoBlocco || k.Ripetizioni > 1 || k.Attesa10 > 0 || PassiLink().HaAttesaKey(key);
    KeyPeriferica& dopo = gKeys[key];
    if (!inoltra) {
        ++dopo.Ripetizioni;
        return;
    }
    dopo.UltimoBlocco = blocco;
    AccodaBuffer(gStatoCollegamenti[link].ricevuti, record);
    dopo.Ripetizioni = 0;
}

// A checked answer split into its sectors, in either framing (binary: one
// byte a value; hexadecimal: two digits a value after the "{").
void SuddividiRisposta(qint16 link, const QString& frame, bool esadecimale)
{
    const RispostaOSP r = esadecimale ? ControllaRispostaHex(frame) : ControllaRisposta(frame);
    if (!r.valida) {
        ContaRispostaErrata(link, r.indirizzo);
        return;
    }
    // The length check above makes every run below lie whole in the frame.
    const LettoreTrama lettore(frame);
    const QString pannello = esadecimale ? lettore.Testo(4, 2) : lettore.Testo(3, 1);
    for (qint16 i = 1; i <= r.settori; ++i) {
        const QString stato = esadecimale ? lettore.Testo(8 * i, 8) : lettore.Testo(4 * i + 1, 4);
        const QString record = esadecimale
            ? lettore.Testo(1, 5) + Byte(i) + stato + Byte(kCodFineHex)
            : QString(Byte(kCodInizioBinario)) + lettore.Testo(2, 2) + Byte(i) + stato + Byte(kCodFineBinario);
        InoltraSettore(link, r.indirizzo, i, pannello + stato, record);
    }
    if (r.settori < kMaxSettoriRisposta)
        ContaSettoriMancanti(link, r.indirizzo, r.settori);
}

// A key reset for a new status: the next status of its unit is always new.
void AzzeraStatoRicevuto(KeyPeriferica& k)
{
    k.UltimoBlocco = QStringLiteral("XXXXX");
    k.UltimoStato = QStringLiteral("YYYYY");
    k.Ripetizioni = 0;
}

// The key of the unit asked by UltimaTrama that gets the missing-answer record.
qint16 KeySenzaRisposta(qint16 link, qint16& indirizzo)
{
    const int byte = LettoreTrama(gStatoCollegamenti[link].UltimaTrama).Byte(2);
    if (byte == LettoreTrama::kMancante)
        return -1;
    indirizzo = static_cast<qint16>(byte);
    const qint16 key = GetKeyPAD(link, indirizzo, kTuttiSettori);
    if (key == -1 || gKeys[key].Rimossa())
        return -1;
    return key;
}

void AccodaNonRispondeCon(qint16 link, qint16 codice, bool esadecimale)
{
    qint16 indirizzo = 0;
    const qint16 key = KeySenzaRisposta(link, indirizzo);
    if (key == -1)
        return;
    const int bcd = InBCD(indirizzo);
    QString record;
    if (esadecimale) {
        record = QStringLiteral("{%1").arg(bcd, 2, 16, QLatin1Char('0')).toUpper() + QStringLiteral("00") + Byte(codice)
            + QStringLiteral("00000000}");
    } else {
        record = QString(Byte(kCodInizioBinario)) + Byte(bcd) + Byte(0) + Byte(codice) + QString(4, Byte(0))
            + Byte(kCodFineBinario);
    }
    AccodaBuffer(gStatoCollegamenti[link].ricevuti, record);
    AzzeraStatoRicevuto(gKeys[key]);
    PassiLink().ElaboraRicevuti(link);
}

// Reopens the link's port; a port that cannot be opened is tried again later.
bool RiapriPorta(qint16 link)
{
    const bool aperta = ApriPortaSeriale(link);
    if (aperta)
        AttesaRiapertura().erase(link);
    else
        AttesaRiapertura()[link] = kTickRiaperturaPorta;
    return aperta;
}

// Whether this tick must try to reopen the link's port: the line hung up, or
// the countdown after a failed reopen ran out. Never while the console exits.
bool RiaperturaDovuta(qint16 link)
{
    if (gUscitaRichiesta)
        return false;
    auto& attese = AttesaRiapertura();
    if (const auto it = attese.find(link); it != attese.end())
        return --it->second <= 0;
    const PortaSeriale* porta = FrmComm::Istanza().Comunicazione(link);
    return porta && !porta->PortOpen() && porta->Interrotta();
}

// Back to sending, with a fresh port.
void RipartiConPortaNuova(qint16 link)
{
    StatoCollegamento& stato = gStatoCollegamenti[link];
    stato.Stato = 1;
    stato.ContaTick = 0;
    stato.AttesaRisposta = false;
}

void AccodaPoll(StatoCollegamento& stato)
{
    for (int d = 1; d <= stato.NumDispositivi && stato.Dispositivi.Valido(d); ++d) {
        const DispositivoSeriale& dispositivo = stato.Dispositivi[d];
        AccodaBuffer(stato.CodaPoll, TramaPoll(dispositivo.Indirizzo, dispositivo.Settore, dispositivo.TestoPoll));
    }
}

// The work of one tick on a link that is free and active.
void PassiTick(qint16 link)
{
    {
        // Only a frame sent and not yet answered awaits an answer: whatever
        // comes in any other state is stale and is dropped by the reader.
        const StatoCollegamento& stato = gStatoCollegamenti[link];
        LeggiTramaSeriale(link, stato.AttesaRisposta && stato.Stato == 2);
    }
    {
        StatoCollegamento& stato = gStatoCollegamenti[link];
        if (stato.Stato == 3)
            stato.ContaTick = 0;
        else
            ++stato.ContaTick;
    }
    if (gStatoCollegamenti[link].ContaTick > kTickSenzaRisposte) {
        RipartiConPortaNuova(link);
        if (!RiapriPorta(link))
            return;
    }
    if (gStatoCollegamenti[link].Stato == 1 && gStatoCollegamenti[link].NumSilenti > kMaxUnitaSilenti) {
        RipartiConPortaNuova(link);
        gStatoCollegamenti[link].NumSilenti = 0;
        if (!RiapriPorta(link))
            return;
    }
    if (gStatoCollegamenti[link].AttesaRisposta)
        PassoOSP(link);
    if (gStatoCollegamenti[link].CodaPoll.Conta <= 1)
        AccodaPoll(gStatoCollegamenti[link]);
    if (!gStatoCollegamenti[link].AttesaRisposta)
        ProssimaTrama(link);
    StatoCollegamento& stato = gStatoCollegamenti[link];
    if (stato.ContoAllaRovescia > 0) {
        --stato.ContoAllaRovescia;
        if (stato.ContoAllaRovescia == 1)
            RipetiComandi(link);
    }
}

} // namespace

// ---- frames sent -------------------------------------------------------------------

QString TramaPoll(qint16 indirizzo, qint16 settore, const QString& codiceAccesso)
{
    return Inizio() + Byte(indirizzo) + Byte(ByteSettore(settore)) + codiceAccesso + Byte(kPoll) + Fine();
}

void RichiestaStatoOSP(qint16 key)
{
    EseguiProtetto(
        [key] {
            const DestinoKey d = Destino(key);
            InstradaFrame(d.link, d.testa + d.codice + Byte(kStato) + Fine());
        },
        QStringLiteral("error RichiestaStatoOSP"));
}

void RichiestaZoneAperteOSP(qint16 key)
{
    EseguiProtetto([key] { InstradaDopoAccesso(Destino(key), kZoneAperte); }, QStringLiteral("error RichiestaZoneAperteOSP"));
}

void ComandoOSP(qint16 key, qint16 comando, qint16 parametro, const QString& testo, qint16 jolly)
{
    EseguiProtetto(
        [=] {
            const DestinoKey d = Destino(key);
            switch (comando) {
            case 6: {
                if (d.conSettori && parametro == 0) {
                    InstradaFrame(d.link, TramaAccessoDi(d));
                    break;
                }
                if (d.conSettori)
                    InstradaCifreZona(d, parametro);
                else
                    InstradaFrame(d.link, d.testa + d.codice + Byte(kAccesso) + Byte(parametro / 10) + Byte(parametro % 10) + Fine());
                qint16 zona = parametro;
                ArchiviaComando(key, comando, zona, testo, jolly);
                break;
            }
            case 35:
                InstradaDopoAccesso(d, kZoneAperte);
                break;
            case 71:
                InstradaDopoAccesso(d, kComando71);
                break;
            default:
                InstradaFrame(d.link, d.testa + d.codice + Byte(comando) + Fine());
            }
            gStatoCollegamenti[d.link].ContoAllaRovescia = 0;
        },
        QStringLiteral("error ComandoOSP"));
}

void TramaTestoOSP(qint16 key, qint16 c, qint16 a, qint16 b)
{
    EseguiProtetto(
        [=] {
            const KeyPeriferica& k = gKeys[key];
            const QString trama = Inizio() + Byte(GetIdSchedadaPOL(k.Periferica)) + Byte(0) + GetCodiceAccesso(key) + Byte(c)
                + Byte(a) + Byte(b + kCifraTesto) + Fine();
            InstradaFrame(k.Link, trama);
        },
        QStringLiteral("error TramaTestoOSP"));
}

// ---- the exchange ------------------------------------------------------------------

void TickOSP(qint16 link)
{
    if (!gStatoCollegamenti.Valido(link) || !gStatoCollegamenti[link].Libero)
        return;
    if (RiaperturaDovuta(link)) {
        RipartiConPortaNuova(link);
        RiapriPorta(link);
    }
    if (!gStatoCollegamenti[link].Attivo)
        return;
    gStatoCollegamenti[link].Libero = false;
    EseguiProtetto([link] { PassiTick(link); }, QStringLiteral("error TickOSP"));
    if (gStatoCollegamenti.Valido(link))
        gStatoCollegamenti[link].Libero = true;
}

void PassoOSP(qint16 link)
{
    StatoCollegamento& stato = gStatoCollegamenti[link];
    switch (stato.Stato) {
    case 1:
        if (stato.UltimaTrama.isEmpty()) {
            // Nothing to send: the scheduler may choose again.
            stato.AttesaRisposta = false;
            return;
        }
        stato.Stato = 2;
        InviaTrama(link);
        return;
    case 2: {
        ++stato.ContaErrori;
        if (stato.TramaPronta) {
            stato.TramaPronta = false;
            stato.Stato = 3;
            VerificaRicevuto(link);
            return;
        }
        const int ottavo = stato.UltimaTrama.size() >= 9 ? LettoreTrama(stato.UltimaTrama).Byte(8) : LettoreTrama::kMancante;
        if (std::find(std::begin(kTestoSenzaRisposta), std::end(kTestoSenzaRisposta), ottavo) != std::end(kTestoSenzaRisposta)) {
            stato.Stato = 3;
            return;
        }
        if (stato.ContaErrori > kTickAttesaRisposta) {
            stato.Stato = 3;
            AccodaNonRispondeLink(link, kCodiceNonRisponde);
        }
        return;
    }
    case 3:
        stato.Stato = 1;
        stato.ContaErrori = 0;
        stato.AttesaRisposta = false;
        PassiLink().ElaboraRicevuti(link);
        return;
    default:
        stato.Stato = 1;
    }
}

void ProssimaTrama(qint16 link)
{
    StatoCollegamento& stato = gStatoCollegamenti[link];
    stato.Alterna = static_cast<qint16>((stato.Alterna + 1) % 2);
    if (!stato.Attivo || (stato.CodaPoll.Conta == 0 && stato.CodaComandi.Conta == 0))
        return;

    if (stato.CodaComandi.Conta == 0 || stato.Alterna == 1) {
        if (stato.CodaPoll.Conta > 0) {
            if (stato.CodaComandi.Conta == 0)
                stato.AttesaComando = 0;
            stato.UltimaTrama = PrelevaPollOSP(link);
            if (!stato.UltimaTrama.isEmpty()) {
                stato.AttesaRisposta = true;
                stato.IndirizzoPoll = IndirizzoTrama(stato.UltimaTrama);
                if (stato.CodaComandi.Conta == 0)
                    stato.IndirizzoComando.clear();
            }
        }
    } else if (stato.AttesaComando >= 2) {
        --stato.AttesaComando;
        stato.IndirizzoPoll = stato.IndirizzoComando;
    } else {
        if (stato.AttesaComando == 1) {
            stato.IndirizzoComando.clear();
            stato.IndirizzoPoll.clear();
            stato.AttesaComando = 0;
        }
        stato.UltimaTrama = PrelevaComandoOSP(link);
        if (!stato.UltimaTrama.isEmpty()) {
            stato.IndirizzoComando = IndirizzoTrama(stato.UltimaTrama);
            if (TramaAccesso(stato.UltimaTrama) || TramaTastiera(stato.UltimaTrama)) {
                stato.IndirizzoPoll = stato.IndirizzoComando;
                stato.AttesaComando = static_cast<qint16>(Parametro(2) != 0 ? Parametro(2) : 10);
            }
            stato.AttesaRisposta = true;
            if (stato.CodaComandi.Conta == 0 && stato.comandiAttesa.Conta == 0)
                stato.ContoAllaRovescia = kTickRipetiComandi;
        } else {
            if (!stato.IndirizzoComando.isEmpty())
                stato.IndirizzoPoll = stato.IndirizzoComando;
            stato.IndirizzoComando.clear();
        }
    }

    if (stato.AttesaComando > 0 || stato.AttesaRisposta) {
        stato.GiriSilenti = 0;
        return;
    }
    if (++stato.GiriSilenti < kGiriSilentiMax)
        return;
    if (!stato.IndirizzoPoll.isEmpty())
        stato.IndirizzoPoll.clear();
    else if (!stato.IndirizzoComando.isEmpty())
        stato.IndirizzoComando.clear();
    stato.Alterna = 1;
}

QString PrelevaComandoOSP(qint16 link)
{
    StatoCollegamento& stato = gStatoCollegamenti[link];
    const int n = stato.CodaComandi.Conta;
    int esaminati = 0;
    while (esaminati < n) {
        const QString trama = PrelevaBuffer(stato.CodaComandi);
        ++esaminati;
        const QString indirizzo = IndirizzoTrama(trama);
        if (indirizzo != stato.IndirizzoComando && indirizzo != stato.IndirizzoPoll)
            return trama;
        InstradaFrame(link, trama);
        if (!TramaAccesso(trama))
            continue;
        // The keypad frames behind an access frame follow it to the tail.
        while (esaminati < n && stato.CodaComandi.Conta > 0
               && TramaTastiera(stato.CodaComandi.Voci[stato.CodaComandi.Testa])) {
            InstradaFrame(link, PrelevaBuffer(stato.CodaComandi));
            ++esaminati;
        }
    }
    return {};
}

QString PrelevaPollOSP(qint16 link)
{
    StatoCollegamento& stato = gStatoCollegamenti[link];
    while (stato.CodaPoll.Conta > 0) {
        const QString trama = PrelevaBuffer(stato.CodaPoll);
        const QString indirizzo = IndirizzoTrama(trama);
        if (indirizzo != stato.IndirizzoPoll && indirizzo != stato.IndirizzoComando)
            return trama;
    }
    return {};
}

void InviaTrama(qint16 link)
{
    try {
        PortaSeriale* porta = FrmComm::Istanza().Comunicazione(link);
        if (!porta)
            throw Errore(NumErrore::PortaNonAperta, QStringLiteral("no port"));
        porta->Output(gStatoCollegamenti[link].UltimaTrama);
    } catch (const std::exception& e) {
        LogErrore(0, kLogScritturaPorta, NumeroDi(e), QStringLiteral(" COM %1").arg(gCollegamenti[link].Porta));
    }
}

// ---- answers --------------------------------------------------------------------------

void VerificaRicevuto(qint16 link)
{
    const StatoCollegamento& stato = gStatoCollegamenti[link];
    const QString trama = stato.tramaRicevuta;
    if (trama.size() <= 9)
        return;
    const bool esadecimale = gModoHex != 0;
    if (esadecimale ? VerificaChecksumHex(trama) : VerificaChecksum(trama)) {
        if (esadecimale)
            DecodificaStatoHex(link, trama);
        else
            DecodificaStato(link, trama);
        return;
    }
    // A garbled answer counts as a bad answer of the unit that was asked, so
    // that a unit whose answers never come through is reported.
    const int indirizzo = LettoreTrama(stato.UltimaTrama).Byte(2);
    ContaRispostaErrata(link, static_cast<qint16>(indirizzo));
}

// The checksum of an answer: the seed 254 XOR every value from the address
// to the one before the checksum, 254 and 255 sent as 0. A value that cannot
// be read fails the check.
bool VerificaChecksum(const QString& frame)
{
    const LettoreTrama lettore(frame);
    const int n = lettore.Lunghezza();
    if (n < 10)
        return false;
    int somma = kSemeChecksum;
    for (int i = 2; i <= n - 2; ++i) {
        const int v = lettore.Byte(i);
        if (v == LettoreTrama::kMancante)
            return false;
        somma ^= v;
    }
    if (somma == 254 || somma == 255)
        somma = 0;
    return somma == lettore.Byte(n - 1);
}

bool VerificaChecksumHex(const QString& frame)
{
    const LettoreTrama lettore(frame);
    const int n = lettore.Lunghezza();
    if (n < 18)
        return false;
    int somma = kSemeChecksum;
    for (int i = 2; i <= n - 3; i += 2) {
        const int v = lettore.Coppia(i);
        if (v == LettoreTrama::kMancante)
            return false;
        somma ^= v;
    }
    if (somma == 254 || somma == 255)
        somma = 0;
    return somma == lettore.Coppia(n - 2);
}

RispostaOSP ControllaRisposta(const QString& frame)
{
    RispostaOSP r;
    const LettoreTrama lettore(frame);
    const int lunghezza = lettore.Lunghezza();
    if (lunghezza > 4) {
        r.indirizzo = static_cast<qint16>(lettore.BCD(2));
        r.settori = static_cast<qint16>(lettore.Byte(4));
        if (r.settori == 0)
            r.settori = 1;
    }
    const int corpo = lunghezza - 6;
    r.valida = corpo > 0 && corpo % 4 == 0 && r.settori > 0 && corpo == 4 * r.settori && r.settori <= kMaxSettoriRisposta;
    return r;
}

RispostaOSP ControllaRispostaHex(const QString& frame)
{
    RispostaOSP r;
    const LettoreTrama lettore(frame);
    const int lunghezza = lettore.Lunghezza();
    if (lunghezza >= 7) {
        r.indirizzo = static_cast<qint16>(lettore.CoppiaBCD(2));
        // The count is the second digit of its pair; anything else is no count.
        const int cifra = lettore.Cifra(7);
        r.settori = static_cast<qint16>(cifra == LettoreTrama::kMancante ? 99 : cifra);
        if (r.settori == 0)
            r.settori = 1;
    }
    const int corpo = lunghezza - 10;
    r.valida = corpo > 0 && corpo % 8 == 0 && corpo == 8 * r.settori && r.settori <= kMaxSettoriRisposta;
    return r;
}

void DecodificaStato(qint16 link, const QString& frame)
{
    SuddividiRisposta(link, frame, false);
}

void DecodificaStatoHex(qint16 link, const QString& frame)
{
    SuddividiRisposta(link, frame, true);
}

void AccodaNonRisponde(qint16 link, qint16 codice)
{
    AccodaNonRispondeCon(link, codice, false);
}

void AccodaNonRispondeHex(qint16 link, qint16 codice)
{
    AccodaNonRispondeCon(link, codice, true);
}

void AccodaNonRispondeLink(qint16 link, qint16 codice)
{
    const QString tipo = TipoLinkDi(link);
    if (tipo == TipoLink::PAD || tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TBK
        || tipo == TipoLink::TOB || tipo == TipoLink::TER || tipo == TipoLink::MON)
        AccodaNonRispondePAD(link, codice);
    else
        AccodaNonRispondeCon(link, codice, gModoHex != 0);
}

void RipetiComandi(qint16 link)
{
    if (gStatoCollegamenti[link].CodaComandi.Conta != 0)
        return;
    struct Tentativo {
        qint16 KeyPeriferica::*contatore;
        qint16 comando;
        qint16 evento; // the answering event; 0: none is tested
        qint16 log;
    };
    static constexpr Tentativo kTentativi[] = {
        {&KeyPeriferica::Ritenta1, 1, 0, kLogComando1Abbandonato},
        {&KeyPeriferica::Ritenta2, 2, 4, kLogComandoAbbandonato},
        {&KeyPeriferica::Ritenta4, 4, 6, kLogComandoAbbandonato},
        {&KeyPeriferica::Ritenta3, 3, 5, kLogComandoAbbandonato},
        {&KeyPeriferica::Ritenta7, 7, 7, kLogComandoAbbandonato},
    };
    for (qint16 key = 1; key <= gKeys.Conta(); ++key) {
        if (gKeys[key].Link != link || gKeys[key].Rimossa())
            continue;
        for (const Tentativo& t : kTentativi) {
            KeyPeriferica& k = gKeys[key];
            if (t.evento != 0 && EventoAttivo(key, t.evento))
                continue;
            const qint16 contatore = k.*t.contatore;
            if (contatore == 1) {
                k.*t.contatore = 0;
                LogErrore(0, t.log, 0, k.NomeKey);
            } else if (contatore >= 2) {
                PassiLink().NuovoComandoInCoda(key, t.comando, 0, false, QString(), 0);
                gKeys[key].*t.contatore = static_cast<qint16>(contatore - 1);
            }
        }
    }
}

void ResetProtocolloOSP()
{
    AttesaRiapertura().clear();
}

} // namespace velkor
