#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

#include "kstracker/kstracker_export.h"

struct evp_pkey_st;

namespace ks::tracker::appmetrica {

/// Packs a serialized report for upload: gzip, then AES-128-CBC under a fresh key and IV,
/// preceded by that key and IV encrypted with the service's RSA public key (PKCS#1 v1.5).
/// The public key is decoded once, here, and reused for every report.
class KSTRACKER_EXPORT ReportEncryptor
{
public:
    /// `publicKeyBase64`: base64 of a DER SubjectPublicKeyInfo RSA key.
    explicit ReportEncryptor(const QString &publicKeyBase64);
    ~ReportEncryptor();
    ReportEncryptor(const ReportEncryptor &) = delete;
    ReportEncryptor &operator=(const ReportEncryptor &) = delete;

    bool HasKey() const { return m_key != nullptr; }
    /// Size in bytes of the RSA block that opens every body; 0 without a key.
    int KeySize() const;

    bool EncryptReport(const QByteArray &serialized, QByteArray &body, QString &error) const;

private:
    struct KeyFree
    {
        void operator()(evp_pkey_st *key) const;
    };

    std::unique_ptr<evp_pkey_st, KeyFree> m_key;
    QString m_keyError;
};

} // namespace ks::tracker::appmetrica
