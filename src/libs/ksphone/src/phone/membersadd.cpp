/*
 * Listens for the membersAddFinished of one session, hands its outcome to a callback and drops the
 * connection.
 */
#include "phone/membersadd.h"

#include <memory>

#include "phone/iphone.h"

namespace ks::phone {

void AwaitMembersAdd(IPhone *phone, QObject *context, const QString &sessionId,
    std::function<void(bool success)> finished)
{
    if (!phone || !context || !finished)
        return;
    // Shared, because the lambda must hold the connection before connect has returned it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(phone, &IPhone::membersAddFinished, context,
        [sessionId, connection, finished = std::move(finished)](
            const QString &session, bool success) {
            if (session != sessionId)
                return;
            // Disconnecting may destroy this lambda and its captures, so the callback is copied
            // out first.
            const auto done = finished;
            QObject::disconnect(*connection);
            done(success);
        });
}

} // namespace ks::phone
