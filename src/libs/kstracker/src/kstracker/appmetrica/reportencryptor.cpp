#include "kstracker/appmetrica/reportencryptor.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "common/tools/qcompressor.h"
#include "kstracker/appmetrica/crypto.h"

namespace ks::tracker::appmetrica {

namespace {

constexpr int kAesKeySize = 16;
constexpr int kBlockSize = 16;

template<typename T, void (*Free)(T *)>
struct Deleter
{
    void operator()(T *p) const { Free(p); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;

bool EncryptSessionKey(EVP_PKEY *key, const unsigned char *secret, QByteArray &out)
{
    KeyContext context(EVP_PKEY_CTX_new(key, nullptr));
    size_t size = size_t(EVP_PKEY_get_size(key));
    out.resize(qsizetype(size));
    if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char *>(out.data()), &size,
            secret, 2 * kAesKeySize) <= 0 ||
        size == 0)
        return false;
    out.truncate(qsizetype(size));
    return true;
}

bool EncryptPayload(
    const QByteArray &plain, const unsigned char *key, const unsigned char *iv, QByteArray &out)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    out.resize(plain.size() + kBlockSize);
    auto *buffer = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int last = 0;
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, iv) != 1 ||
        EVP_EncryptUpdate(context.get(), buffer, &written,
            reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), buffer + written, &last) != 1)
        return false;
    out.truncate(written + last);
    return true;
}

} // namespace

void ReportEncryptor::KeyFree::operator()(evp_pkey_st *key) const
{
    EVP_PKEY_free(key);
}

ReportEncryptor::ReportEncryptor(const QString &publicKeyBase64)
{
    const QByteArray der = QByteArray::fromBase64(publicKeyBase64.toLatin1());
    if (der.isEmpty())
        return;
    ERR_clear_error();
    const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
    m_key.reset(d2i_PUBKEY(nullptr, &cursor, long(der.size())));
    if (m_key && EVP_PKEY_get_base_id(m_key.get()) != EVP_PKEY_RSA) {
        m_key.reset();
        m_keyError = QStringLiteral("report public key is not an RSA key");
    } else if (!m_key) {
        m_keyError = OpenSslErrorText();
    }
}

ReportEncryptor::~ReportEncryptor() = default;

int ReportEncryptor::KeySize() const
{
    return m_key ? EVP_PKEY_get_size(m_key.get()) : 0;
}

bool ReportEncryptor::EncryptReport(
    const QByteArray &serialized, QByteArray &body, QString &error) const
{
    QByteArray compressed;
    if (!tools::QCompressor::gzipCompress(serialized, compressed, -1)) {
        error = QStringLiteral("report gzip compression failed");
        return false;
    }
    ERR_clear_error();
    // The AES key followed by the IV: the block the service decrypts with its private key.
    unsigned char secret[2 * kAesKeySize];
    if (RAND_bytes(secret, kAesKeySize) != 1 || RAND_bytes(secret + kAesKeySize, kBlockSize) != 1) {
        error = OpenSslErrorText();
        return false;
    }
    if (!m_key) {
        error = m_keyError.isEmpty() ? QStringLiteral("report public key is missing") : m_keyError;
        return false;
    }
    QByteArray sessionKey;
    QByteArray payload;
    const bool ok = EncryptSessionKey(m_key.get(), secret, sessionKey) &&
        EncryptPayload(compressed, secret, secret + kAesKeySize, payload);
    OPENSSL_cleanse(secret, sizeof secret);
    if (!ok) {
        error = OpenSslErrorText();
        return false;
    }
    body = sessionKey + payload;
    return true;
}

} // namespace ks::tracker::appmetrica
