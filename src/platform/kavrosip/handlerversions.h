#pragma once

#include "KavroSIP/account.h"

#include <KavroSIP/export.h>

namespace KavroSIP {

/// The later callback versions an account handler admits to; null for those it does not.
struct KVSIP_API HandlerVersions
{
    IAccount::IEventHandler2 *v2 = nullptr;
    IAccount::IEventHandler3 *v3 = nullptr;
    IAccount::IEventHandler4 *v4 = nullptr;
};

/// Asks handler by identifier, as both back ends do whenever a handler is set.
KVSIP_API HandlerVersions AskHandlerVersions(IAccount::IEventHandler *handler);

} // namespace KavroSIP
