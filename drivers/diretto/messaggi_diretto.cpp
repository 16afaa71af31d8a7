/*
 * Turns console command texts into queue entries, queue entries into key frames, and received
 * status messages into interpreter calls. AccodaComando fills the queue; later PreparaComando
 * takes one entry, sets the address answer and the expected poll address, builds the frame and
 * marks it ready in StatoComando for the link engine. In the other direction the engine checks a
 * complete message with VerificaChecksum before it calls InterpretaStato. All of them work on the
 * one MessaggiDiretto of the port and touch no serial line.
 */
#include "drivers/diretto/messaggi_diretto.h"

namespace velkor {

namespace {

QString EsaByte(quint8 b) { return QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper(); }

// For display characters, which are ASCII; the digit keys in queue entries are the plain values 0
// to 9.
bool Cifra(quint8 c) { return c >= '0' && c <= '9'; }

// 2, 3 or 4 bytes, each a digit key or key 11 (the partition byte included):
// a code being typed, which does not end the pause after a bypass.
bool VoceCortaDiCifre(const QByteArray& voce)
{
    if (voce.size() < 2 || voce.size() > 4)
        return false;
    for (const char c : voce) {
        const quint8 b = static_cast<quint8>(c);
        if (b >= 10 && b != 11)
            return false;
    }
    return true;
}

// Keys from the frame's third byte up to its checksum, digit keys masked.
QString TastiMascherati(const QByteArray& tasti)
{
    QString s;
    for (const char c : tasti) {
        const quint8 b = static_cast<quint8>(c);
        s += b < 10 ? QStringLiteral("** ") : EsaByte(b);
    }
    return s;
}

} // namespace

QString EsaDiretto(const QByteArray& byte)
{
    QString s;
    for (const char c : byte)
        s += EsaByte(static_cast<quint8>(c));
    return s;
}

// Header, count and checksum stay readable: the frame D0 03 04 0B 1E becomes "D0 03 ** 0B 1E ".
// Fewer than three bytes leave no room for keys, so they are printed whole.
QString EsaTramaMascherata(const QByteArray& trama)
{
    if (trama.size() < 3)
        return EsaDiretto(trama);
    return EsaDiretto(trama.first(2)) + TastiMascherati(trama.sliced(2, trama.size() - 3)) + EsaDiretto(trama.last(1));
}

bool AccodaComando(MessaggiDiretto& p, const QString& comando, QString* errore)
{
    auto rifiuta = [&](const QString& perche) {
        if (errore)
            *errore = perche;
        return false;
    };
    if (comando.size() < 4)
        return rifiuta(QStringLiteral("command of %1 characters, at least 4 expected").arg(comando.size()));
    const int k = comando[2].unicode();
    if (k > 7)
        return rifiuta(QString());
    QByteArray voce;
    // The last character is left out of the keys. In a text of six characters, the third being
    // code 0 and the next two codes 1 and 2, the entry becomes {1, 2, 1}: two keys, then partition
    // 1.
    for (qsizetype i = 3; i < comando.size() - 1; ++i)
        voce.append(static_cast<char>(comando[i].unicode() & 0xFF));
    voce.append(static_cast<char>(k + 1));
    if (voce.size() > kMaxVoceTastiera)
        return rifiuta(QStringLiteral("command of %1 keys, at most %2 fit a frame").arg(voce.size() - 1).arg(kMaxVoceTastiera - 1));
    p.CodaTastiera.push_back(voce);
    // PassoDSR starts a queued entry only while this count is positive, and RiceviByte sets it to
    // 0 once a confirmed frame leaves the queue empty.
    p.ComandiDaInviare = static_cast<int>(p.CodaTastiera.size()) + 2;
    return true;
}

bool VerificaChecksum(const MessaggiDiretto& p)
{
    int somma = 0;
    for (int i = 0; i < kLunghezzaMsgStato; ++i)
        somma += p.MsgStato[i];
    return somma % 256 == 0;
}

bool InterpretaStato(MessaggiDiretto& p, const InterpretaMessaggioFn& interpreta, const RigaDebugFn& debug)
{
    const auto& m = p.MsgStato;
    int settore = 0;
    // The lowest addressed partition wins if several bits are set. With base 15, partition 1 is
    // keypad 16, bit 0 of byte 3, and partition 8 is keypad 23, bit 7 of the same byte.
    for (int s = 1; s <= kMaxSettoriDiretto && settore == 0; ++s) {
        const int a = p.BaseIndirizzo + s;
        if (a >= 0 && a < 32 && (m[1 + a / 8] & (1 << (a % 8))) != 0)
            settore = s;
    }
    if (settore == 0)
        return false;
    // The display decides how the number is read. Without a digit at 18 the low part is 0; with
    // digits at both 18 and 20, the one at 18 goes into the upper half of the high part: '2' with
    // low bits 3 gives 0x23.
    int basso = m[5];
    int alto = m[6] & 0x0F;
    if (!Cifra(m[18]))
        basso = 0;
    else if (Cifra(m[20]))
        alto |= (m[18] - '0') * 16;
    const std::array<quint8, 4> sommario {m[8], m[7], static_cast<quint8>(alto), static_cast<quint8>(basso)};
    // A change only decides about the debug line; the interpreter gets each valid message,
    // repeated ones too.
    const bool cambiato = sommario != p.UltimoStato[settore];
    if (cambiato)
        p.UltimoStato[settore] = sommario;
    if (interpreta)
        interpreta(settore, 0, m[8], m[7], alto, basso, 0, 0);
    if (!p.TastoInviato[settore]) {
        p.TastoInviato[settore] = true;
        QByteArray saluto;
        saluto.append(static_cast<char>(kTastoSaluto));
        saluto.append(static_cast<char>(settore));
        p.CodaTastiera.push_back(saluto);
    }
    if (debug && cambiato) {
        QByteArray riga;
        for (const int b : {254, settore, int(m[8]), int(m[7]), alto, basso, 255, 0})
            riga.append(static_cast<char>(b));
        debug(EsaDiretto(riga));
    }
    return true;
}

// The queue must not be empty. The entry leaves it here, so from now on it lives only in Tasti and
// then in Trama.
void PrelevaComando(MessaggiDiretto& p)
{
    const QByteArray voce = p.CodaTastiera.front();
    p.CodaTastiera.pop_front();
    const qsizetype n = voce.size();
    p.Tasti = voce;
    const int k = n > 4 ? static_cast<quint8>(voce[4]) : -1;
    // An entry of five or six keys whose fifth is 6 or 11 counts as a bypass. A second one while
    // DopoBypass still runs, or another entry that is not a short code, sets Pausa, which makes
    // PassoDSR wait before this entry is sent.
    if ((n == 6 || n == 7) && (k == 6 || k == 11)) {
        if (p.DopoBypass > 0)
            p.Pausa = kPausaDopoBypass;
        p.DopoBypass = 1;
    } else if (p.DopoBypass != 0 && !VoceCortaDiCifre(voce)) {
        p.DopoBypass = 0;
        p.Pausa = kPausaDopoBypass;
    }
    // The partition byte is taken off the keys: {10, 3} gives Settore 3, Indirizzo 18 with base
    // 15, and the single key 10.
    if (n > 1 && n < 20) {
        p.Settore = static_cast<quint8>(voce[n - 1]);
        p.Indirizzo = p.BaseIndirizzo + p.Settore;
        p.Tasti.chop(1);
    }
}

void PreparaIndirizzo(MessaggiDiretto& p, const RigaDebugFn& debug)
{
    p.RispostaIndirizzo = RispostaIndirizzoDi(p.Indirizzo);
    p.AttesoQ2 = p.Indirizzo;
    if (debug)
        debug(QStringLiteral("Atteso Q2 : ") + EsaByte(static_cast<quint8>(p.Indirizzo)).trimmed());
}

// Address 19 gives 255, 255, 247: two full bytes, then the mask for 19 mod 8 = 3. Clamping to
// 0..31 keeps the answer within four bytes.
QByteArray RispostaIndirizzoDi(int indirizzo)
{
    const int a = qBound(0, indirizzo, 31);
    QByteArray r(a / 8, static_cast<char>(255));
    r.append(static_cast<char>(Maschere[a % 8]));
    return r;
}

void CostruisciTrama(MessaggiDiretto& p)
{
    const int s = qBound(0, p.Settore, kMaxSettoriDiretto);
    // The number advances once per frame built, not per transmission, so a repeated frame keeps
    // its header. Partitions start at 2, so their first frame carries 3.
    p.Sequenza[s] = (p.Sequenza[s] + 1) % 4;
    p.Intestazione = (p.Indirizzo + ((p.Sequenza[s] & 1) ? 64 : 0) + ((p.Sequenza[s] & 2) ? 128 : 0)) & 0xFF;
    p.Trama.clear();
    p.Trama.append(static_cast<char>(p.Intestazione));
    p.Trama.append(static_cast<char>(p.Tasti.size() + 1));
    p.Trama.append(p.Tasti);
    int somma = 0;
    for (const char c : p.Trama)
        somma += static_cast<quint8>(c);
    // Keypad 16 with sequence 3 and key 10 gives 208, 2, 10, which add up to 220, so the checksum
    // is 36. The outer modulo turns 256 into 0 when the sum is already a multiple.
    p.Trama.append(static_cast<char>((256 - somma % 256) % 256));
}

void PreparaComando(MessaggiDiretto& p, const QString& codiceUtente, int settoreDebug, const RigaDebugFn& debug)
{
    p.StatoComando = 2;
    // Queued entries go first; the debug command waits until the queue is empty. Its text is not
    // read, only whether there is one: the keys are the user code followed by key 1.
    if (p.CodaTastiera.empty() && !p.ComandoDebug.isEmpty()) {
        p.Settore = settoreDebug >= 1 && settoreDebug <= kMaxSettoriDiretto ? settoreDebug : 1;
        p.Indirizzo = p.BaseIndirizzo + p.Settore;
        p.Tasti.clear();
        for (const QChar c : codiceUtente)
            p.Tasti.append(static_cast<char>(c.unicode() - '0'));
        p.Tasti.append(static_cast<char>(1));
        if (debug)
            debug(QStringLiteral("Comando da tastiera : ") + TastiMascherati(p.Tasti));
        p.ComandoDebug.clear();
    } else if (!p.CodaTastiera.empty()) {
        PrelevaComando(p);
    }
    PreparaIndirizzo(p, debug);
    CostruisciTrama(p);
    p.StatoComando = 3;
    if (debug) {
        debug(QStringLiteral("Comando : ") + EsaTramaMascherata(p.Trama));
        debug(QStringLiteral("Indirizzo Console : ") + EsaDiretto(p.RispostaIndirizzo));
    }
}

} // namespace velkor
