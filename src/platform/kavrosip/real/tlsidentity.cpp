#include "real/tlsidentity.h"

#include <cstring>
#include <mutex>
#include <string>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include "KavroSIP/backend.h"

namespace KavroSIP::Real {

namespace {

std::mutex s_identityMutex;
std::string s_certificates; // the certificate, then its intermediates
std::string s_key; // wiped when replaced

void WipeSecret(std::string &secret)
{
    if (!secret.empty())
        OPENSSL_cleanse(&secret[0], secret.size());
    secret.clear();
}

/// Loads the certificate chain and the key onto context; false when either does not parse
/// or the key does not belong to the certificate.
bool LoadIdentity(SSL_CTX *context, const std::string &certificates, const std::string &key)
{
    BIO *chain = BIO_new_mem_buf(certificates.data(), static_cast<int>(certificates.size()));
    BIO *secret = BIO_new_mem_buf(key.data(), static_cast<int>(key.size()));
    X509 *leaf = chain ? PEM_read_bio_X509(chain, nullptr, nullptr, nullptr) : nullptr;
    EVP_PKEY *privateKey =
        secret ? PEM_read_bio_PrivateKey(secret, nullptr, nullptr, nullptr) : nullptr;
    bool loaded = leaf && privateKey && SSL_CTX_use_certificate(context, leaf) == 1 &&
        SSL_CTX_use_PrivateKey(context, privateKey) == 1 && SSL_CTX_check_private_key(context) == 1;
    while (loaded) {
        X509 *intermediate = PEM_read_bio_X509(chain, nullptr, nullptr, nullptr);
        if (!intermediate)
            break;
        loaded = SSL_CTX_add0_chain_cert(context, intermediate) == 1;
        if (!loaded)
            X509_free(intermediate);
    }
    X509_free(leaf);
    EVP_PKEY_free(privateKey);
    BIO_free(chain);
    BIO_free(secret);
    ERR_clear_error(); // the end of the chain reads as an error
    return loaded;
}

} // namespace

bool ApplyTlsIdentity(SSL_CTX *context)
{
    std::lock_guard<std::mutex> lock(s_identityMutex);
    return !s_certificates.empty() && LoadIdentity(context, s_certificates, s_key);
}

} // namespace KavroSIP::Real

namespace KavroSIP {

bool SetTlsIdentity(const char *certificatePem, const char *keyPem)
{
    using namespace Real;
    std::string certificates = certificatePem ? certificatePem : "";
    std::string key = keyPem ? keyPem : "";
    if (!certificates.empty()) {
        // Tried on a context of its own, so that a bad pair changes nothing.
        SSL_CTX *trial = SSL_CTX_new(TLS_method());
        const bool usable = trial && LoadIdentity(trial, certificates, key);
        SSL_CTX_free(trial);
        if (!usable) {
            WipeSecret(key);
            return false;
        }
    } else {
        WipeSecret(key);
    }
    std::lock_guard<std::mutex> lock(s_identityMutex);
    WipeSecret(s_key);
    s_certificates = std::move(certificates);
    s_key = std::move(key);
    return true;
}

} // namespace KavroSIP
