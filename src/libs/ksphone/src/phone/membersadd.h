#pragma once

#include <functional>

#include "phone/ksphoneexport.h"

class QObject;
class QString;

namespace ks::phone {

class IPhone;

/// Calls `finished` once, with the service's answer to the phone's next AddMembersToCall for
/// the call of `sessionId` (true: the members were invited). Nothing is called once `context`
/// is gone. Connect before asking: a refusal may be told at once.
KSPHONE_EXPORT void AwaitMembersAdd(IPhone *phone, QObject *context, const QString &sessionId,
    std::function<void(bool success)> finished);

} // namespace ks::phone
