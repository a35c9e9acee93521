#include "handlerversions.h"

namespace KavroSIP {

HandlerVersions AskHandlerVersions(IAccount::IEventHandler *handler)
{
    // The handler's own reference counting answers 0; the reference is dropped at once.
    auto version = [handler](const char *iid) {
        IReference *found = handler ? handler->QueryInterface(iid) : nullptr;
        if (found)
            found->Release();
        return found;
    };
    HandlerVersions versions;
    versions.v2 = static_cast<IAccount::IEventHandler2 *>(version(IAccount::IEventHandler2::IID));
    versions.v3 = static_cast<IAccount::IEventHandler3 *>(version(IAccount::IEventHandler3::IID));
    versions.v4 = static_cast<IAccount::IEventHandler4 *>(version(IAccount::IEventHandler4::IID));
    return versions;
}

} // namespace KavroSIP
