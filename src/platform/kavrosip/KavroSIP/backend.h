#pragma once

#include <string>

#include "KavroSIP/export.h"

namespace KavroSIP {

/// PEM certificates of authorities the network back end trusts for TLS besides the system's
/// (the operator's own); cores created from now on use them. Null or empty: none.
KVSIP_API void SetExtraCaCertificates(const char *pem);
KVSIP_API std::string ExtraCaCertificates();

/// The certificate (PEM: ours first, then any intermediates) and private key (PEM) with which
/// the network back end's TLS listener proves itself to peers that connect to it; cores
/// created from now on use them. Without them a core takes no TLS connections (it still
/// reaches out over TLS, and its registrar reaches it over that connection only). False, and
/// nothing changes, when they do not parse or the key is not the certificate's. A null or
/// empty certificate removes them. The key is kept in memory only, and wiped when replaced.
KVSIP_API bool SetTlsIdentity(const char *certificatePem, const char *keyPem);

} // namespace KavroSIP
