#pragma once

typedef struct ssl_ctx_st SSL_CTX;

namespace KavroSIP::Real {

/// Puts the process's TLS identity (KavroSIP::SetTlsIdentity) on a core's context; false
/// when none is set, and then the context has no certificate.
bool ApplyTlsIdentity(SSL_CTX *context);

} // namespace KavroSIP::Real
