#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace tools::cipher {

/// AES-CBC with zero padding for the small secrets kept on disk. The stored forms (base64 of
/// whole 16-byte blocks, and the pair form "name=value") are shared by every program, so what
/// one program writes another can read. Nothing authenticates the cipher text: a wrong key
/// decrypts to garbage. Decryption keeps the zero padding; callers strip it.
///
/// Without a key text the machine key is used: 32 characters derived from a random per-user
/// secret kept in a file that only the user can read.
class KSCOMMON_EXPORT AES
{
public:
    /// The process-wide constants of the cipher. The settings layer may replace them; every
    /// program must use the same values or they cannot read each other's stores.
    struct Parameters
    {
        /// 32 upper-case hexadecimal digits; the first 16 characters, as ASCII bytes, are the
        /// CBC initialisation vector.
        QString ivec;
        /// 32 upper-case hexadecimal digits mixed with the user secret into the machine key.
        QString keyMixing;

        static Parameters Defaults();
        bool isValid() const;
    };

    /// Replaces the process-wide parameters; invalid ones are refused and logged.
    static bool SetParameters(const Parameters &parameters);
    static Parameters GetParameters();

    static QString encrypt(const QString &plain);
    static QString decrypt(const QString &text);
    static QString encrypt(const QString &key, const QString &plain);
    static QString decrypt(const QString &key, const QString &text);

    /// Byte forms: `out` is cleared and replaced; it stays empty on failure.
    static QByteArray &encrypt(const QByteArray &plain, QByteArray &out);
    static QByteArray &decrypt(const QByteArray &cipher, QByteArray &out);
    static QByteArray &encrypt(const QString &key, const QByteArray &plain, QByteArray &out);
    static QByteArray &decrypt(const QString &key, const QByteArray &cipher, QByteArray &out);

    static QString encryptPair(const QString &name, const QString &value);
    /// The value stored under `name`, or an empty text.
    static QString decryptPair(const QString &name, const QString &text);

    /// The 32-character machine key, or an empty text when the user secret is unavailable.
    static QString machineKey();

private:
    static bool crypt(const QString &key, const QByteArray &in, QByteArray &out, int encrypt);
    static int getKeyBuffer(const QString &key, QByteArray &buffer);
    static QByteArray ivec();
    static QByteArray machineSecret();
};

} // namespace tools::cipher
