#pragma once

#include "KavroSIP/export.h"
#include "KavroSIP/factory.h"

namespace KavroSIP {

/// What kvsip_get_interface answers with: 0 and a referenced object in *out, else non-zero.
using EntryPoint = int (*)(const char *iid, void **out);

/// Puts another stack behind kvsip_get_interface (a test's, installed before the stack is
/// made); null brings back the network stack. Answers the previous one, null for the network.
KVSIP_API EntryPoint SetEntryPoint(EntryPoint entry);

/// The network stack's factory, referenced. It answers with the version and the interfaces of
/// identity when one is given (the caller's reference is taken over), else with its own.
KVSIP_API IFactory *CreateNetworkFactory(IFactory *identity);

} // namespace KavroSIP
