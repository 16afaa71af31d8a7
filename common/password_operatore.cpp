/*
 * Makes and checks the stored form of operator passwords. HashPasswordOperatore writes method,
 * iteration count, salt and key into one text, and LeggiHash is the single parser that decides
 * whether a stored text has that form. VerificaPasswordOperatore derives a key again from the
 * typed password with the stored salt and count, and turns to the older scrambled form only for
 * texts that do not begin with the method name.
 */
#include "common/password_operatore.h"

#include "common/confronto_costante.h"
#include "common/cripta.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace velkor {

namespace {

const QString kMetodo = QStringLiteral("pbkdf2-sha256");
constexpr int kByteSale = 16;
constexpr int kByteChiave = 32;
// A stored count outside this range is not a hash of ours.
constexpr int kIterazioniMassime = 10000000;

// Case folding happens here so that hashing and checking cannot differ in it; changing it would
// invalidate the stored hashes.
QByteArray Deriva(const QString& password, const QByteArray& sale, int iterazioni)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toCaseFolded().toUtf8(), sale,
                                              iterazioni, kByteChiave);
}

struct HashLetto {
    int iterazioni = 0;
    QByteArray sale;
    QByteArray chiave;
};

// Fills h step by step, so its fields count only when the result is true.
bool LeggiHash(const QString& memorizzata, HashLetto& h)
{
    const QStringList parti = memorizzata.split(QLatin1Char('$'));
    if (parti.size() != 4 || parti[0] != kMetodo)
        return false;
    bool ok = false;
    h.iterazioni = parti[1].toInt(&ok);
    // The upper limit also bounds the time that one login can spend deriving a key.
    if (!ok || h.iterazioni < kIterazioniMinimePasswordOperatore || h.iterazioni > kIterazioniMassime)
        return false;
    const auto sale = QByteArray::fromBase64Encoding(parti[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto chiave = QByteArray::fromBase64Encoding(parti[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The salt may have any length but zero, while the key must have exactly the length that
    // Deriva produces, since the two are compared whole.
    if (!sale || !chiave || sale.decoded.isEmpty() || chiave.decoded.size() != kByteChiave)
        return false;
    h.sale = sale.decoded;
    h.chiave = chiave.decoded;
    return true;
}

} // namespace

QString HashPasswordOperatore(const QString& password, int iterazioni)
{
    iterazioni = std::max(iterazioni, kIterazioniMinimePasswordOperatore);
    const QString pulita = password.trimmed();
    if (pulita.isEmpty())
        return QString();
    QByteArray sale(kByteSale, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sale.data()), kByteSale / 4);
    const QByteArray chiave = Deriva(pulita, sale, iterazioni);
    // With 100000 iterations the text has 90 characters: 13 for the method, 6 for the count, 24
    // for the salt, 44 for the key and 3 separators.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kMetodo)
        .arg(iterazioni)
        .arg(QString::fromLatin1(sale.toBase64()), QString::fromLatin1(chiave.toBase64()));
}

bool PasswordHashata(const QString& memorizzata)
{
    HashLetto h;
    return LeggiHash(memorizzata, h);
}

bool VerificaPasswordOperatore(const QString& digitata, const QString& memorizzata)
{
    if (digitata.isEmpty() || memorizzata.isEmpty())
        return false;
    HashLetto h;
    if (LeggiHash(memorizzata, h))
        return UgualiATempoCostante(Deriva(digitata, h.sale, h.iterazioni), h.chiave);
    if (memorizzata.startsWith(kMetodo))
        return false; // a damaged hash is no old password
    const QString chiara = DecriptaTesto(memorizzata).trimmed();
    return !chiara.isEmpty() && chiara.compare(digitata, Qt::CaseInsensitive) == 0;
}

} // namespace velkor
