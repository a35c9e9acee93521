#include "support/httpcertificates.h"

#include <QtCore/QtGlobal>

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace kstest {

namespace {

struct OpenSslDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
    void operator()(X509 *certificate) const { X509_free(certificate); }
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, OpenSslDeleter>;
using Certificate = std::unique_ptr<X509, OpenSslDeleter>;
using Bio = std::unique_ptr<BIO, OpenSslDeleter>;

void require(bool ok, const char *what)
{
    if (!ok)
        qFatal("Test certificates: %s failed", what);
}

Key makeKey()
{
    // Elliptic-curve keys keep the per-run generation quick.
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    require(key != nullptr, "key generation");
    return key;
}

void addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, value);
    require(X509_add_ext(certificate, extension, -1) == 1, value);
    X509_EXTENSION_free(extension);
}

void setRandomSerial(X509 *certificate)
{
    unsigned char bytes[16];
    require(RAND_bytes(bytes, sizeof bytes) == 1, "serial number");
    bytes[0] &= 0x7f; // keep it positive
    BIGNUM *number = BN_bin2bn(bytes, sizeof bytes, nullptr);
    require(
        number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate)), "serial number");
    BN_free(number);
}

enum class Kind { Authority, Server };

/// A certificate for `key`, signed by `issuer` with `issuerKey`, or self-signed when they are null.
Certificate makeCertificate(
    Kind kind, EVP_PKEY *key, const char *commonName, X509 *issuer, EVP_PKEY *issuerKey)
{
    Certificate certificate(X509_new());
    X509 *cert = certificate.get();
    require(X509_set_version(cert, 2) == 1, "version");
    setRandomSerial(cert);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
    require(X509_set_pubkey(cert, key) == 1, "public key");

    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(
        name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("kstest"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    X509 *signer = issuer ? issuer : cert;
    require(X509_set_issuer_name(cert, X509_get_subject_name(signer)) == 1, "issuer");

    addExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (kind == Kind::Authority) {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        if (issuer)
            addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    }
    require(X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return certificate;
}

QByteArray takeBio(BIO *bio)
{
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(length));
}

QSslCertificate toQt(X509 *certificate)
{
    Bio bio(BIO_new(BIO_s_mem()));
    require(PEM_write_bio_X509(bio.get(), certificate) == 1, "certificate export");
    return QSslCertificate(takeBio(bio.get()), QSsl::Pem);
}

QSslKey toQt(EVP_PKEY *key)
{
    Bio bio(BIO_new(BIO_s_mem()));
    require(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "key export");
    return QSslKey(takeBio(bio.get()), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
}

} // namespace

const HttpCertificates &HttpCertificates::instance()
{
    static const HttpCertificates certificates;
    return certificates;
}

HttpCertificates::HttpCertificates()
{
    const Key authorityKey = makeKey();
    const Certificate authority =
        makeCertificate(Kind::Authority, authorityKey.get(), "kstest authority", nullptr, nullptr);

    const Key serverKey = makeKey();
    const Certificate server = makeCertificate(
        Kind::Server, serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get());

    const Key strayKey = makeKey();
    const Certificate stray =
        makeCertificate(Kind::Server, strayKey.get(), "127.0.0.1", nullptr, nullptr);

    m_authority = toQt(authority.get());
    m_signedServer = { toQt(server.get()), toQt(serverKey.get()) };
    m_selfSignedServer = { toQt(stray.get()), toQt(strayKey.get()) };
    require(
        !m_authority.isNull() && !m_signedServer.key.isNull() && !m_selfSignedServer.key.isNull(),
        "loading into Qt");
}

} // namespace kstest
