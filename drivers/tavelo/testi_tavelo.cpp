/*
 * Builds the request and answer texts of the line and reads both back. Outgoing texts come from
 * the small builder functions; a receiver finds the end of one with FineRichiestaTavelo and takes
 * it apart with LeggiRichiestaTavelo. In the other direction, received bytes go into
 * LettoreRisposteTavelo through Aggiungi, Prossima is called until it gives nothing, and each line
 * it returns is meant for LeggiRispostaTavelo. Builders and readers share fixed field widths, so a
 * change to one side needs the same change on the other.
 */
#include "drivers/tavelo/testi_tavelo.h"

#include "common/formato.h"

#include <QRegularExpression>

namespace velkor {

namespace {

constexpr char kInizioRisposta = '#';
constexpr char kFineRisposta = '\r';
constexpr int kMaxRigaTavelo = 64;
const QString kCodaRichiesta = QStringLiteral(")XZ");

// The test for empty is needed because all_of is true for an empty range.
bool Cifre(const QString& s) { return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); }); }

} // namespace

QString PollTavelo(const QString& unita) { return QLatin1Char('(') + unita + QStringLiteral("2ak") + kCodaRichiesta; }
QString RiallineaTavelo(const QString& unita) { return QLatin1Char('(') + unita + QStringLiteral("4r700") + kCodaRichiesta; }
QString TacitaTestoTavelo(const QString& unita) { return QLatin1Char('$') + unita + QStringLiteral("Yv\""); }
QString ResettaTestoTavelo(const QString& unita) { return QLatin1Char('$') + unita + QStringLiteral("Qv"); }
QString IdentificaTavelo(const QString& unita) { return QLatin1Char('$') + unita + QStringLiteral("Iv"); }

QString EscludiTestoTavelo(const QString& modulo, const QString& c, const QString& t, int l, int nz)
{
    return QLatin1Char('(') + modulo + QStringLiteral("7S") + c + t + QString::number(l % 10)
        + Format(nz, QStringLiteral("000")) + kCodaRichiesta;
}

QString AnalogiciTestoTavelo(const QString& modulo, int l, int nz)
{
    return QLatin1Char('(') + modulo + QStringLiteral("6AQ") + QString::number(l % 10)
        + Format(nz, QStringLiteral("000")) + kCodaRichiesta;
}

// Moves inizio to the request's first character, or to the end of the bytes if there is none, even
// when it returns -1. For "xx$aabIv" inizio becomes 2 and the result is 8.
qsizetype FineRichiestaTavelo(const QByteArray& byte, qsizetype& inizio)
{
    while (inizio < byte.size() && byte[inizio] != '(' && byte[inizio] != '$')
        ++inizio;
    if (inizio >= byte.size())
        return -1;
    if (byte[inizio] == '(') {
        const qsizetype fine = byte.indexOf(kCodaRichiesta.toLatin1(), inizio);
        return fine < 0 ? -1 : fine + 3;
    }
    // "$" texts: the unit code, then "Qv", "Iv" or "Yv" and a double quote.
    if (byte.size() < inizio + 6)
        return -1;
    // The letter after "$" and the three-character unit code decides the length: "Y" texts have
    // seven bytes because of the closing quote, the others six.
    const char k = byte[inizio + 4];
    if (k == 'Y')
        return byte.size() < inizio + 7 ? -1 : inizio + 7;
    return inizio + 6;
}

std::optional<RichiestaTavelo> LeggiRichiestaTavelo(const QString& testo)
{
    static const QRegularExpression dollaro(QStringLiteral("^\\$(.{3})(Yv\"|Qv|Iv)$"));
    static const QRegularExpression punto(QStringLiteral("^\\((.{3})7S([NY])([SMZ])(\\d)(\\d{3})\\)XZ$"));
    static const QRegularExpression analogici(QStringLiteral("^\\((.{3})6AQ(\\d)(\\d{3})\\)XZ$"));
    static const QRegularExpression unita(QStringLiteral("^\\((.{3})(2ak|4r700)\\)XZ$"));
    QRegularExpressionMatch m = dollaro.match(testo);
    // Cutting to two characters drops the quote, so the kind is "Yv" and not the text as sent.
    if (m.hasMatch())
        return RichiestaTavelo {m.captured(2).left(2), m.captured(1), {}, {}, 0, 0};
    m = punto.match(testo);
    if (m.hasMatch())
        return RichiestaTavelo {QStringLiteral("7S"), m.captured(1), m.captured(2), m.captured(3), m.captured(4).toInt(),
                                m.captured(5).toInt()};
    m = analogici.match(testo);
    if (m.hasMatch())
        return RichiestaTavelo {QStringLiteral("6AQ"), m.captured(1), QStringLiteral("Q"), QString(),
                                m.captured(2).toInt(), m.captured(3).toInt()};
    m = unita.match(testo);
    if (m.hasMatch())
        return RichiestaTavelo {m.captured(2), m.captured(1), {}, {}, 0, 0};
    return std::nullopt;
}

QByteArray CostruisciRispostaTavelo(const RispostaTavelo& r)
{
    QString riga = QLatin1Char(kInizioRisposta) + r.unita + r.tipo;
    if (r.tipo == QLatin1Char('I')) {
        // Pads or cuts to exactly 21 characters, seven slots of three, the only length
        // LeggiRispostaTavelo accepts.
        riga += r.moduli.leftJustified(21, QLatin1Char(' '), true);
    } else if (r.tipo != QLatin1Char('K')) {
        riga += r.modulo + QString::number(r.linea % 10) + Format(r.zona, QStringLiteral("000"))
            + Format(r.codice, QStringLiteral("000")) + r.testo.left(kMaxNomeTavelo);
    }
    return riga.toLatin1() + kFineRisposta;
}

std::optional<RispostaTavelo> LeggiRispostaTavelo(const QString& riga)
{
    if (riga.size() < 4)
        return std::nullopt;
    RispostaTavelo r;
    r.unita = riga.left(3);
    r.tipo = riga[3];
    const QString resto = riga.mid(4);
    switch (r.tipo.toLatin1()) {
    case 'K':
        return resto.isEmpty() ? std::optional(r) : std::nullopt;
    case 'I':
        if (resto.size() != 21)
            return std::nullopt;
        r.moduli = resto;
        return r;
    case 'E': case 'R': case 'P': case 'X': case 'V':
        if (resto.size() < 10 || resto.size() > 10 + kMaxNomeTavelo)
            return std::nullopt;
        if (!Cifre(resto.mid(3, 7)))
            return std::nullopt;
        r.modulo = resto.left(3);
        r.linea = resto.mid(3, 1).toInt();
        r.zona = resto.mid(4, 3).toInt();
        r.codice = resto.mid(7, 3).toInt();
        r.testo = resto.mid(10);
        return r;
    default:
        return std::nullopt;
    }
}

void LettoreRisposteTavelo::Aggiungi(const QByteArray& byte)
{
    // A block that fills the buffer alone replaces all that waited: 100 bytes waiting and 5000
    // arriving keep the newest 4096 and count 1004 as overflowed.
    if (byte.size() >= kMaxAttesaTavelo) {
        m_traboccati += m_buffer.size() + byte.size() - kMaxAttesaTavelo;
        m_buffer = byte.right(kMaxAttesaTavelo);
        return;
    }
    // Room is made at the front before appending: with 4000 waiting and 200 arriving, the oldest
    // 104 go and exactly 4096 remain.
    const qsizetype via = m_buffer.size() + byte.size() - kMaxAttesaTavelo;
    if (via > 0) {
        m_traboccati += via;
        m_buffer.remove(0, via);
    }
    m_buffer.append(byte);
}

std::optional<QString> LettoreRisposteTavelo::Prossima()
{
    for (;;) {
        const qsizetype inizio = m_buffer.indexOf(kInizioRisposta);
        if (inizio < 0) {
            m_scartati += static_cast<int>(m_buffer.size());
            m_buffer.clear();
            return std::nullopt;
        }
        if (inizio > 0) {
            m_scartati += static_cast<int>(inizio);
            m_buffer.remove(0, inizio);
        }
        const qsizetype fine = m_buffer.indexOf(kFineRisposta);
        const qsizetype altro = m_buffer.indexOf(kInizioRisposta, 1);
        // A second "#" before the CR gives up the first line and starts again from the second. In
        // "#aabE#aabK" plus CR, five bytes are dropped and the next pass returns "aabK".
        if (altro > 0 && (fine < 0 || altro < fine)) {
            // A line cut short by the next one.
            m_scartati += static_cast<int>(altro);
            m_buffer.remove(0, altro);
            continue;
        }
        if (fine < 0) {
            // Without a CR, an unfinished line is kept for the next Aggiungi, until it is longer
            // than "#", 64 characters and CR together.
            if (m_buffer.size() > kMaxRigaTavelo + 2) {
                m_scartati += static_cast<int>(m_buffer.size());
                m_buffer.clear();
            }
            return std::nullopt;
        }
        const QByteArray riga = m_buffer.sliced(1, fine - 1);
        // Removed before the length check, so that a line that is too long is also consumed and
        // the loop moves on.
        m_buffer.remove(0, fine + 1);
        if (riga.size() > kMaxRigaTavelo) {
            // The 2 counts the "#" and the CR, which riga no longer holds.
            m_scartati += static_cast<int>(riga.size()) + 2;
            continue;
        }
        return QString::fromLatin1(riga);
    }
}

} // namespace velkor
