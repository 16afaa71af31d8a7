/*
 * Seals and opens byte arrays with AES-256-GCM and draws random bytes, all through libcrypto. Both
 * directions check the key and nonce sizes, then run one chain of calls on a fresh context, where
 * the first failure stops the rest. No state is kept between calls, so the caller must supply a
 * new nonce for each sealing.
 */
#include "common/cifra_gcm.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace velkor {

namespace {

// A cipher context of libcrypto, freed on every path.
struct ContestoCifra {
    ContestoCifra()
        : ctx(EVP_CIPHER_CTX_new())
    {
    }
    ~ContestoCifra() { EVP_CIPHER_CTX_free(ctx); }
    // A copy would hold the same pointer and free the context twice.
    ContestoCifra(const ContestoCifra&) = delete;
    ContestoCifra& operator=(const ContestoCifra&) = delete;
    EVP_CIPHER_CTX* ctx;
};

const unsigned char* Byte(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

// data() detaches a shared array first, so writing through this pointer does not change other
// copies.
unsigned char* Byte(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}

// libcrypto takes the key and nonce as bare pointers without lengths; a shorter array would be
// read past its end.
bool ChiaveENonceValidi(const QByteArray& chiave, const QByteArray& nonce)
{
    return chiave.size() == kLunghezzaChiaveGcm && nonce.size() == kLunghezzaNonceGcm;
}

} // namespace

QByteArray SigillaGcm(const QByteArray& chiave, const QByteArray& nonce, const QByteArray& chiaro)
{
    if (!ChiaveENonceValidi(chiave, nonce))
        return {};
    ContestoCifra c;
    // GCM adds no padding: 5 plain bytes give 5 + 16 = 21. Even an empty text seals to 16 bytes,
    // so an empty result can only mean failure.
    QByteArray uscita(chiaro.size() + kLunghezzaTagGcm, Qt::Uninitialized);
    int n = 0;
    int fine = 0;
    // The order matters: cipher, nonce length, then key and nonce; the tag exists only after the
    // final step.
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kLunghezzaNonceGcm, nullptr) != 1
        || EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, Byte(chiave), Byte(nonce)) != 1
        || EVP_EncryptUpdate(c.ctx, Byte(uscita), &n, Byte(chiaro), static_cast<int>(chiaro.size())) != 1
        || EVP_EncryptFinal_ex(c.ctx, Byte(uscita) + n, &fine) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kLunghezzaTagGcm, Byte(uscita) + chiaro.size()) != 1)
        return {};
    return uscita;
}

bool DissigillaGcm(const QByteArray& chiave, const QByteArray& nonce, const QByteArray& sigillato, QByteArray& chiaro)
{
    const qsizetype lunghezza = sigillato.size() - kLunghezzaTagGcm;
    // Exactly 16 bytes is valid: a tag over an empty text.
    if (lunghezza < 0 || !ChiaveENonceValidi(chiave, nonce))
        return false;
    ContestoCifra c;
    QByteArray tag = sigillato.right(kLunghezzaTagGcm);
    QByteArray uscita(lunghezza, Qt::Uninitialized);
    int n = 0;
    int fine = 0;
    // The tag must be set before the final call, which does the comparison.
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kLunghezzaNonceGcm, nullptr) != 1
        || EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, Byte(chiave), Byte(nonce)) != 1
        || EVP_DecryptUpdate(c.ctx, Byte(uscita), &n, Byte(sigillato), static_cast<int>(lunghezza)) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kLunghezzaTagGcm, Byte(tag)) != 1
        || EVP_DecryptFinal_ex(c.ctx, Byte(uscita) + n, &fine) != 1)
        return false;
    // Reached only once the tag has matched, so unverified text does not get to the caller.
    chiaro = uscita;
    return true;
}

QByteArray ByteCasuali(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    if (n <= 0 || RAND_bytes(Byte(b), n) != 1)
        return {};
    return b;
}

} // namespace velkor
