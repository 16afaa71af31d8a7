/*
 * Builds and reads the recorder's messages byte by byte; the only state is the buffer inside
 * Framing. Outgoing messages get their header from Messaggio. Received bytes enter Framing and
 * Elabora cuts them into messages for the handler. BloccoImmagine takes the picture block out of
 * such a message, and the other picture functions read camera, time and JPEG data from that block.
 * The remaining functions turn protocol codes into text.
 */
#include "video/vrx/protocollo_vrx.h"

#include <QLocale>
#include <algorithm>
#include <array>

namespace velkor::vrx {

namespace {

// Indexed by message type, so an entry's place matters as much as its value.
constexpr std::array<quint32, 46> kLunghezzeTipi = {
    0,   98,  56, 600, 32, 44, 24, 32, 28, 56, 28,  28,  496, 156, 40, 28,
    92,  28,  28, 80,  26, 26, 26, 26, 26, 26, 26,  28,  36,  28,  100, 128,
    28,  56,  28, 96,  28, 92, 60, 60, 60, 28, 28, 620, 616, 28};

// How many of the last bytes of `buffer` are the first bytes of the sync
// word (never the whole of it).
int InizioSyncInCoda(const QByteArray& buffer, const QByteArray& sync)
{
    // The longest match is tried first: a buffer ending in FA CE D0 gives 3, one ending in FA
    // alone gives 1.
    for (qsizetype n = std::min(sync.size() - 1, buffer.size()); n > 0; --n)
        if (buffer.endsWith(sync.left(n)))
            return static_cast<int>(n);
    return 0;
}

} // namespace

QByteArray ParolaSync()
{
    return QByteArray::fromHex("FACED0FF");
}

quint32 LunghezzaTipo(quint32 tipo)
{
    return tipo < kLunghezzeTipi.size() ? kLunghezzeTipi[tipo] : 0;
}

void AggiungiParola(QByteArray& dati, quint32 parola)
{
    // The cast keeps the low eight bits, so no mask is needed: 8234 goes out as 00 00 20 2A.
    dati.append(static_cast<char>(parola >> 24));
    dati.append(static_cast<char>(parola >> 16));
    dati.append(static_cast<char>(parola >> 8));
    dati.append(static_cast<char>(parola));
}

quint32 LeggiParola(const QByteArray& dati, int offset)
{
    // A caller cannot tell this 0 from a real zero word, so it must check the size itself where
    // that matters.
    if (offset < 0 || offset + 4 > dati.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(dati.constData() + offset);
    // Read as unsigned bytes, since a signed one above 127 would spread its sign over the higher
    // bits. Going byte by byte also works at an unaligned offset.
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

QString LeggiTesto(const QByteArray& dati, int offset, int n)
{
    if (offset < 0 || offset >= dati.size())
        return {};
    QByteArray campo = dati.mid(offset, n);
    // A field filled to its end has no zero byte and is taken whole.
    const int zero = campo.indexOf('\0');
    if (zero >= 0)
        campo.truncate(zero);
    return QString::fromLatin1(campo);
}

QByteArray Messaggio(quint32 tipo, quint32 connessione, quint32 parola4, const QByteArray& payload)
{
    QByteArray m = ParolaSync();
    // The length word comes from the table and not from the payload, whose size is not compared
    // with it: the caller must supply the fields that belong to the type.
    AggiungiParola(m, LunghezzaTipo(tipo));
    AggiungiParola(m, connessione);
    AggiungiParola(m, 0);
    AggiungiParola(m, parola4);
    AggiungiParola(m, 0);
    AggiungiParola(m, tipo);
    m.append(payload);
    return m;
}

QByteArray CampoTesto(const QByteArray& testo, int n)
{
    // With n = 6, "abc" becomes the three letters, a zero byte and two blanks. A text of 6 bytes
    // or more fills the field and leaves no room for the zero.
    QByteArray campo = testo.left(n);
    if (campo.size() < n)
        campo.append('\0');
    while (campo.size() < n)
        campo.append(' ');
    return campo;
}

QByteArray MessaggioConnessione(quint32 connessione, bool playback, const QByteArray& utente,
                                const QByteArray& credenziale)
{
    QByteArray p;
    // The payload is two words and two fixed fields, 4 + 4 + 30 + 36 = 74 bytes. An empty
    // credential still takes its 36 bytes, a zero and 35 blanks.
    AggiungiParola(p, kPortaVRX);
    AggiungiParola(p, playback ? 1 : 0);
    p.append(CampoTesto(utente, 30));
    p.append(CampoTesto(credenziale, 36));
    return Messaggio(1, connessione, 3, p);
}

Intestazione LeggiIntestazione(const QByteArray& m)
{
    Intestazione h;
    // The sync word at offset 0 is taken for granted, so the message must begin with it. Words
    // beyond the bytes held read as 0.
    h.lunghezza = LeggiParola(m, 4);
    h.connessione = LeggiParola(m, 8);
    h.parola3 = LeggiParola(m, 12);
    h.parola4 = LeggiParola(m, 16);
    h.parola5 = LeggiParola(m, 20);
    h.tipo = LeggiParola(m, 24);
    return h;
}

Framing::Esito Framing::Elabora(const Gestore& gestore, const Errore& errore, int massimo)
{
    const QByteArray sync = ParolaSync();
    Esito esito;
    for (;;) {
        const int inizio = m_buffer.indexOf(sync);
        if (inizio < 0) {
            // No message begins here; the last bytes may be the first of
            // the next one's sync word, cut by a read: they wait for the
            // rest, everything before them goes.
            m_buffer.remove(0, m_buffer.size() - InizioSyncInCoda(m_buffer, sync));
            return esito;
        }
        // Puts the sync word at offset 0, where LeggiIntestazione expects it.
        m_buffer.remove(0, inizio);
        if (m_buffer.size() < kLunghezzaIntestazione)
            return esito;
        const Intestazione h = LeggiIntestazione(m_buffer);
        // Decided before the length is converted to int, which a word such as FFFFFFFF would turn
        // negative.
        const bool troppoLungo = h.lunghezza > kLunghezzaMassima;
        const bool troppoCorto = h.lunghezza < 4;
        // A message shorter than its header (the length table's 28) is whole
        // with its header; every other waits for the rest.
        const int occupa = troppoLungo ? 0 : static_cast<int>(h.lunghezza) - 4;
        // The message ends 4 bytes before its length word says, counted from the sync word: a
        // length of 620 waits for 616 bytes.
        if (!troppoLungo && !troppoCorto && m_buffer.size() < occupa)
            return esito;
        // Tested only once a message is ready, so limite means work is left for the next pass; a
        // message still incomplete does not set it.
        if (esito.gestiti >= massimo) {
            esito.limite = true;
            return esito;
        }
        ++esito.gestiti;
        if (troppoLungo) {
            // The text names the cap, not the length word: a stream of
            // such words makes one repeated entry.
            errore(QStringLiteral("Len  : above %1, buffer dropped").arg(kLunghezzaMassima));
            // Nothing held can be trusted to mark a boundary, so framing starts again at the next
            // sync word received.
            m_buffer.clear();
            return esito;
        }
        if (troppoCorto) {
            errore(QStringLiteral("Len  : %1 too short, message dropped").arg(h.lunghezza));
            // Only the sync word goes, so the search resumes right behind it and a good message
            // following closely is still found.
            m_buffer.remove(0, 4);
            continue;
        }
        const int quanti = std::max(occupa, 4);
        const QByteArray messaggio = m_buffer.left(quanti);
        m_buffer.remove(0, quanti);
        // The message is a separate array already taken off the buffer, so the handler may call
        // Svuota: the loop then finds no sync word and returns.
        gestore(messaggio);
    }
}

void Framing::AggiungiDatagramma(const QByteArray& dati, const Errore& errore)
{
    const QByteArray sync = ParolaSync();
    if (dati.startsWith(sync) && !m_buffer.isEmpty()) {
        // Only the first bytes of a sync word, ending the last datagram,
        // are no message yet: dropped without a word.
        if (m_buffer.startsWith(sync))
            errore(QStringLiteral("UDP : rest of a message never came, message dropped"));
        // Must come before the append, or the new datagram's first bytes would be taken for the
        // missing end of the old message.
        m_buffer.clear();
    }
    m_buffer.append(dati);
}

QByteArray BloccoImmagine(const QByteArray& m)
{
    // The 32 is the 28-byte header plus the 4 bytes by which the length word exceeds the message:
    // a length of 1032 gives a block of 1000 bytes, fewer if fewer are held.
    const quint32 lunghezza = LeggiParola(m, 4);
    if (lunghezza < 32)
        return {};
    return m.mid(kLunghezzaIntestazione, static_cast<int>(lunghezza) - 32);
}

int CameraImmagine(const QByteArray& blocco)
{
    // Cast to unsigned, so that camera 200 does not come out negative.
    return blocco.size() >= 53 ? static_cast<uchar>(blocco.at(52)) : 0;
}

QByteArray JpegImmagine(const QByteArray& blocco)
{
    // The search begins behind the time words and the camera byte, so that bytes there that look
    // like the marker are not taken for it.
    const int soi = blocco.indexOf(QByteArray::fromHex("FFD8FF"), 53);
    return soi >= 0 ? blocco.mid(soi) : blocco;
}

QString TestoOra(quint32 alta, quint32 bassa)
{
    // The day count and the rest are split by hand so that the extra hour can carry over. With
    // 86399 and the hour flag set, 23:59:59 becomes 00:59:59 of 2 January 1970.
    qint64 giorni = bassa / 86400;
    qint64 resto = bassa % 86400;
    int ore = static_cast<int>(resto / 3600);
    const int minuti = static_cast<int>(resto % 3600 / 60);
    const int secondi = static_cast<int>(resto % 60);
    if ((alta & 0xFFF) != 0) {
        ++ore;
        if (ore == 24) {
            ore = 0;
            ++giorni;
        }
    }
    const QDate data = QDate(1970, 1, 1).addDays(giorni);
    return QStringLiteral("%1:%2:%3 %4")
        .arg(ore, 2, 10, QLatin1Char('0'))
        .arg(minuti, 2, 10, QLatin1Char('0'))
        .arg(secondi, 2, 10, QLatin1Char('0'))
        .arg(QLocale().toString(data, QLocale::ShortFormat));
}

QString TestoOraImmagine(const QByteArray& blocco)
{
    // A block too short for these words reads as zeros and gives midnight of 1 January 1970.
    return TestoOra(LeggiParola(blocco, 44), LeggiParola(blocco, 48));
}

QString NomeTipo(quint32 tipo)
{
    switch (tipo) {
    case 0: return QStringLiteral("INVALID_MESSAGE_TYPE");
    case 2: return QStringLiteral("TCP_SRV_CONNECT_REJECT");
    case 3:
    // Type 66 lies beyond the length table but is logged under the same name as type 3.
    case 66: return QStringLiteral("TCP_SRV_CONNECT_REPLY");
    case 7: return QStringLiteral("TCP_SRV_NUDGE");
    case 8: return QStringLiteral("TCP_SRV_DISCONNECT");
    case 10: return QStringLiteral("UDP_SRV_IMG_CONTROL_REPLY");
    case 12: return QStringLiteral("UDP_SRV_SYSTEM_STATUS");
    case 16: return QStringLiteral("UDP_SRV_TELEMETRY_STATUS");
    case 19: return QStringLiteral("UDP_SRV_HELLO");
    case 21: return QStringLiteral("UDP_SRV_MCI_REPLY");
    case 22: return QStringLiteral("UDP_SRV_MSG_FAIL");
    case 24: return QStringLiteral("UDP_SRV_EVENT_FILTER_REPLY");
    case 26: return QStringLiteral("UDP_SRV_EVENTS_REPLY");
    case 28: return QStringLiteral("UDP_SRV_ADMIN_REPLY");
    case 30: return QStringLiteral("UDP_SRV_USER_INFO_REPLY");
    case 32: return QStringLiteral("UDP_SRV_ADD_USER_REPLY");
    case 34: return QStringLiteral("UDP_SRV_DELETE_USER_REPLY");
    case 36: return QStringLiteral("UDP_SRV_CHANGE_PASSWORD_REPLY");
    case 38: return QStringLiteral("UDP_SRV_UPDATE_ACCESS_RIGHTS_REPLY");
    case 41: return QStringLiteral("UDP_SRV_CHANGE_OWN_PASSWORD_REPLY");
    case 43: return QStringLiteral("UDP_SRV_EMAIL_REPLY");
    case 45: return QStringLiteral("UDP_SRV_CHANGE_EMAIL_REPLY");
    default: return QStringLiteral("unknown");
    }
}

QString NomeRifiuto(quint32 motivo)
{
    // The reason is the index, from 0 for REJECT_BUSY to 8, so the order must stay as it is.
    static const char* const nomi[] = {"REJECT_BUSY",
                                       "REJECT_INVALID_USER_ID",
                                       "REJECT_AUTHENTIFICATION_REQUIRED",
                                       "REJECT_AUTHENTIFICATION_INVALID",
                                       "REJECT_UNAUTHORISED",
                                       "REJECT_OTHER",
                                       "REJECT_PASSWORD_CHANGE_REQUIRED",
                                       "REJECT_OUT_OF_MEMORY",
                                       "REJECT_CORRUPT_USERS_FILES"};
    if (motivo < std::size(nomi))
        return QString::fromLatin1(nomi[motivo]);
    return QStringLiteral("Rejected = Unrecognized case %1").arg(motivo);
}

QString TestoVelocita(int codice)
{
    // The empty entry at 5 keeps the later codes in place: 6 is double speed.
    static const char* const testi[] = {"Stop",          "Single frame", "1/8 speed", "1/4 speed",
                                        "Half speed",    "",             "Double speed", "x4 speed",
                                        "x8 speed",      "x16 speed",    "x32 speed",    "x64 speed"};
    // The code is signed, so both ends are checked before it is used as an index.
    if (codice >= 0 && codice < static_cast<int>(std::size(testi)))
        return QString::fromLatin1(testi[codice]);
    return {};
}

} // namespace velkor::vrx
