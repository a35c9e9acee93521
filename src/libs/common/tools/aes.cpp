#include "common/tools/aes.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QReadWriteLock>
#include <QtCore/QScopeGuard>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "common/logger/logger.h"
#include "desktop/usersecret.h"

KS_LOG_CATEGORY("common.cipher");

namespace tools::cipher {

namespace {

constexpr int kBlockSize = 16;
constexpr int kMachineKeyLength = 32;

struct SharedState
{
    QReadWriteLock parametersLock;
    AES::Parameters parameters = AES::Parameters::Defaults();
    // The secret file is read once per path: tests and programs that move HOME still get theirs.
    QMutex secretsLock;
    QHash<QString, QByteArray> secrets;
};

SharedState &shared()
{
    static SharedState state;
    return state;
}

bool isHexConstant(const QString &text)
{
    if (text.size() != 32)
        return false;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

qsizetype roundedToBlocks(qsizetype size)
{
    return (size + kBlockSize - 1) / kBlockSize * kBlockSize;
}

} // namespace

AES::Parameters AES::Parameters::Defaults()
{
    return { QStringLiteral("963A85D160A684E9F8AAC39A69DC52BD"),
        QStringLiteral("E4C874907D63AB315BBDDC760FD17195") };
}

bool AES::Parameters::isValid() const
{
    return isHexConstant(ivec) && isHexConstant(keyMixing);
}

bool AES::SetParameters(const Parameters &parameters)
{
    if (!parameters.isValid()) {
        LOG_ERROR() << "Cipher parameters refused: each needs 32 upper-case hexadecimal digits";
        return false;
    }
    QWriteLocker locker(&shared().parametersLock);
    shared().parameters = parameters;
    return true;
}

AES::Parameters AES::GetParameters()
{
    QReadLocker locker(&shared().parametersLock);
    return shared().parameters;
}

QString AES::encrypt(const QString &plain)
{
    const QString key = machineKey();
    return key.isEmpty() ? QString() : encrypt(key, plain);
}

QString AES::decrypt(const QString &text)
{
    const QString key = machineKey();
    return key.isEmpty() ? QString() : decrypt(key, text);
}

QString AES::encrypt(const QString &key, const QString &plain)
{
    QByteArray out;
    encrypt(key, plain.toUtf8(), out);
    return QString::fromLatin1(out.toBase64());
}

QString AES::decrypt(const QString &key, const QString &text)
{
    if (text.isEmpty())
        return {};
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        LOG_ERROR() << "Cipher text refused: it is not base64";
        return {};
    }
    QByteArray out;
    decrypt(key, *decoded, out);
    return QString::fromUtf8(out);
}

QByteArray &AES::encrypt(const QByteArray &plain, QByteArray &out)
{
    out.clear();
    const QString key = machineKey();
    return key.isEmpty() ? out : encrypt(key, plain, out);
}

QByteArray &AES::decrypt(const QByteArray &cipher, QByteArray &out)
{
    out.clear();
    const QString key = machineKey();
    return key.isEmpty() ? out : decrypt(key, cipher, out);
}

QByteArray &AES::encrypt(const QString &key, const QByteArray &plain, QByteArray &out)
{
    out.clear();
    if (plain.isEmpty())
        return out;
    QByteArray padded = plain;
    padded.append(roundedToBlocks(plain.size()) - plain.size(), '\0');
    crypt(key, padded, out, 1);
    return out;
}

QByteArray &AES::decrypt(const QString &key, const QByteArray &cipher, QByteArray &out)
{
    out.clear();
    if (cipher.isEmpty())
        return out;
    if (cipher.size() % kBlockSize != 0) {
        LOG_ERROR() << "Cipher text refused: " << cipher.size()
                    << " bytes are not a whole number of blocks";
        return out;
    }
    crypt(key, cipher, out, 0);
    return out;
}

QString AES::encryptPair(const QString &name, const QString &value)
{
    // One pass, so that a name holding "%2" cannot swallow the value's place.
    return encrypt(QStringLiteral("%1=%2").arg(name, value));
}

QString AES::decryptPair(const QString &name, const QString &text)
{
    const QString plain = decrypt(text);
    const QString prefix = QStringLiteral("%1=").arg(name);
    return plain.startsWith(prefix) ? plain.mid(prefix.size()) : QString();
}

QString AES::machineKey()
{
    const QByteArray secret = machineSecret();
    if (secret.isEmpty())
        return {};
    QByteArray mixed = GetParameters().keyMixing.toLatin1();
    for (int i = 0; i < mixed.size(); ++i)
        mixed[i] = char(mixed[i] ^ secret[i % secret.size()]);
    const QString key = QString::fromLatin1(mixed.toBase64().left(kMachineKeyLength));
    OPENSSL_cleanse(mixed.data(), size_t(mixed.size()));
    return key;
}

bool AES::crypt(const QString &key, const QByteArray &in, QByteArray &out, int encrypt)
{
    out.clear();
    QByteArray keyBuffer;
    const int bits = getKeyBuffer(key, keyBuffer);
    const auto cleanse =
        qScopeGuard([&keyBuffer] { OPENSSL_cleanse(keyBuffer.data(), size_t(keyBuffer.size())); });
    if (key.isEmpty() || bits > 256) {
        LOG_ERROR() << "Cipher key refused: it must hold 1 to 32 bytes";
        return false;
    }
    if (in.size() > INT_MAX - kBlockSize) {
        LOG_ERROR() << "Cipher input refused: " << in.size() << " bytes are too many";
        return false;
    }

    const EVP_CIPHER *cipher = bits == 128 ? EVP_aes_128_cbc()
        : bits == 192                      ? EVP_aes_192_cbc()
                                           : EVP_aes_256_cbc();
    // Every run starts from the same vector: equal texts under equal keys give equal stores.
    const QByteArray vector = ivec();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto bytes = [](const QByteArray &array) {
        return reinterpret_cast<const unsigned char *>(array.constData());
    };
    QByteArray result(in.size() + kBlockSize, '\0');
    auto *target = reinterpret_cast<unsigned char *>(result.data());
    int written = 0;
    int finished = 0;
    bool ok = context &&
        EVP_CipherInit_ex(
            context.get(), cipher, nullptr, bytes(keyBuffer), bytes(vector), encrypt ? 1 : 0) == 1;
    ok = ok && EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1;
    ok = ok && EVP_CipherUpdate(context.get(), target, &written, bytes(in), int(in.size())) == 1;
    ok = ok && EVP_CipherFinal_ex(context.get(), target + written, &finished) == 1;
    if (!ok) {
        LOG_ERROR() << "AES-CBC failed";
        return false;
    }
    result.truncate(written + finished);
    out = result;
    return true;
}

int AES::getKeyBuffer(const QString &key, QByteArray &buffer)
{
    buffer = key.toUtf8();
    const int bits = buffer.size() <= 16 ? 128
        : buffer.size() <= 24            ? 192
        : buffer.size() <= 32            ? 256
                                         : 512;
    if (bits <= 256)
        buffer.append(bits / 8 - buffer.size(), '\0');
    return bits;
}

QByteArray AES::ivec()
{
    return GetParameters().ivec.left(kBlockSize).toLatin1();
}

QByteArray AES::machineSecret()
{
    const QString path = desktop::UserSecret::FilePath();
    {
        QMutexLocker locker(&shared().secretsLock);
        const auto found = shared().secrets.constFind(path);
        if (found != shared().secrets.constEnd())
            return *found;
    }
    QString error;
    const QByteArray secret = desktop::UserSecret::Get(&error);
    if (secret.isEmpty()) {
        LOG_ERROR() << "Machine key unavailable: " << error;
        return {};
    }
    QMutexLocker locker(&shared().secretsLock);
    shared().secrets.insert(path, secret);
    return secret;
}

} // namespace tools::cipher
