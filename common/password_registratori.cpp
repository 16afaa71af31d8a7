/*
 * Enciphers and deciphers recorder passwords under one key per installation, kept as hexadecimal
 * text in a setting. A save takes its key from ChiavePasswordRegistratoriPerSalvare, which may
 * create it, and passes it to CifraPasswordRegistratore. A read uses ChiavePasswordRegistratori,
 * which never creates one, and DecifraPasswordRegistratore. The marker at the start of a stored
 * value tells the enciphered form from clear text.
 */
#include "common/password_registratori.h"

#include "common/cifra_gcm.h"
#include "common/errore.h"
#include "common/impostazioni_riservate.h"
#include "common/registro_errori.h"

#include <cctype>

namespace velkor {

namespace {

const QString kVoceChiave = QStringLiteral("Video/ChiavePasswordRegistratori");

QByteArray ChiaveDaTesto(const QString& testo)
{
    const QByteArray esadecimale = testo.trimmed().toLatin1();
    if (esadecimale.size() != 2 * kLunghezzaChiaveGcm)
        return {};
    // QByteArray::fromHex skips characters that are not hexadecimal, so without this check a
    // mistyped digit would give a shorter key instead of an error.
    for (const char c : esadecimale)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    return QByteArray::fromHex(esadecimale);
}

} // namespace

bool PasswordCifrata(const QString& salvata)
{
    return salvata.startsWith(kMarcaPasswordCifrata);
}

QByteArray ChiavePasswordRegistratori(const QString& cartella)
{
    const QVariant valore = LeggiImpostazioneRiservata(cartella, kVoceChiave);
    if (valore.isNull())
        return {};
    const QByteArray chiave = ChiaveDaTesto(valore.toString());
    if (chiave.isEmpty())
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("error ChiavePasswordRegistratori: setting is not 64 hexadecimal digits"));
    return chiave;
}

QByteArray ChiavePasswordRegistratoriPerSalvare(const QString& cartella)
{
    // Only a missing setting leads to a new key. Replacing one that is present but malformed would
    // end the chance of repairing it and reading the passwords enciphered under it.
    if (!LeggiImpostazioneRiservata(cartella, kVoceChiave).isNull()) {
        const QByteArray chiave = ChiavePasswordRegistratori(cartella);
        if (chiave.isEmpty())
            throw Errore(NumErrore::Generico, QStringLiteral("the recorder password key setting is not a key"));
        return chiave;
    }
    const QByteArray nuova = ByteCasuali(kLunghezzaChiaveGcm);
    // The key is returned only once it has been written; otherwise passwords could be stored under
    // a key that is lost when the program ends.
    if (nuova.isEmpty()
        || !ScriviImpostazioneRiservata(cartella, kVoceChiave, QString::fromLatin1(nuova.toHex())))
        throw Errore(NumErrore::ErrorePercorso, QStringLiteral("the recorder password key cannot be written"));
    LogErrore(0, 0, 0, QStringLiteral("ChiavePasswordRegistratori: new key written to ") + kFileImpostazioni);
    return nuova;
}

QString CifraPasswordRegistratore(const QByteArray& chiave, const QString& chiaro)
{
    if (chiaro.isEmpty())
        return {};
    // GCM must not use a nonce twice with the same key, so each call draws a new one and equal
    // passwords get different stored texts.
    const QByteArray nonce = ByteCasuali(kLunghezzaNonceGcm);
    const QByteArray sigillato = nonce.isEmpty() ? QByteArray() : SigillaGcm(chiave, nonce, chiaro.toUtf8());
    if (sigillato.isEmpty())
        throw Errore(NumErrore::Generico, QStringLiteral("the recorder password cannot be enciphered"));
    return kMarcaPasswordCifrata + QString::fromLatin1((nonce + sigillato).toBase64());
}

std::optional<QString> DecifraPasswordRegistratore(const QByteArray& chiave, const QString& salvata)
{
    if (!PasswordCifrata(salvata))
        return salvata;
    const QByteArray dati = QByteArray::fromBase64(salvata.mid(kMarcaPasswordCifrata.size()).toLatin1());
    QByteArray chiaro;
    // The size is checked first so that both the nonce and the tag are present before the data is
    // split. The empty optional means failure, which callers must keep apart from an empty
    // password.
    if (dati.size() < kLunghezzaNonceGcm + kLunghezzaTagGcm
        || !DissigillaGcm(chiave, dati.left(kLunghezzaNonceGcm), dati.mid(kLunghezzaNonceGcm), chiaro))
        return std::nullopt;
    return QString::fromUtf8(chiaro);
}

} // namespace velkor
