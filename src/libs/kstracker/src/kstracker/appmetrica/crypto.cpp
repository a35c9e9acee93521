#include "kstracker/appmetrica/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "common/tools/qcompressor.h"

namespace ks::tracker::appmetrica {

namespace {

constexpr int kBlockSize = 16;

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};

} // namespace

QString OpenSslErrorText()
{
    QStringList texts;
    while (const unsigned long code = ERR_get_error()) {
        char buffer[256] = {};
        ERR_error_string_n(code, buffer, sizeof buffer);
        texts.append(QString::fromLatin1(buffer));
    }
    return texts.isEmpty() ? QStringLiteral("unknown OpenSSL error")
                           : texts.join(QLatin1String("; "));
}

bool DecryptStartupBody(
    const QByteArray &body, const QByteArray &key, QByteArray &plain, QString &error)
{
    if (body.size() < 2 * kBlockSize) {
        error = QStringLiteral("startup encrypted body is too short");
        return false;
    }
    if (key.size() != kBlockSize) {
        error = QStringLiteral("startup key is not 16 bytes");
        return false;
    }
    ERR_clear_error();
    const auto *iv = reinterpret_cast<const unsigned char *>(body.constData());
    const auto *cipherText = iv + kBlockSize;
    const int cipherSize = int(body.size()) - kBlockSize;

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    QByteArray decrypted(cipherSize + kBlockSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(decrypted.data());
    int written = 0;
    int last = 0;
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
            reinterpret_cast<const unsigned char *>(key.constData()), iv) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &written, cipherText, cipherSize) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1) {
        error = OpenSslErrorText();
        return false;
    }
    decrypted.truncate(written + last);

    if (!tools::QCompressor::gzipDecompress(decrypted, plain)) {
        error = QStringLiteral("startup gzip decompression failed");
        return false;
    }
    return true;
}

} // namespace ks::tracker::appmetrica
