#pragma once

#include "kschat/service.h"
#include "service/servicestate.h"

namespace ks::chat {

/// One request of a connected account.
struct ServiceCall
{
    ServiceState &state;
    QString token;
    QString account;
    QJsonObject params;
    QList<ServicePush> &pushes;
};

/// Answers the account, profile, directory and look-up requests; false for other methods.
bool HandleProfileRequest(const QString &method, ServiceCall &call, ServiceReply &reply);
bool HandleDirectoryRequest(const QString &method, ServiceCall &call, ServiceReply &reply);
/// Answers the chat administration requests, checking the acting member's role.
bool HandleChatRequest(const QString &method, ServiceCall &call, ServiceReply &reply);
/// Answers the message search ("messages.search").
bool HandleSearchRequest(const QString &method, ServiceCall &call, ServiceReply &reply);

/// The profile of an account as "profile.get" answers it.
QJsonObject ProfileJson(const ServiceState &state, const QString &account);

inline ServiceReply Ok(const QJsonValue &data = QJsonValue())
{
    return ServiceReply { ErrorNone, QString(), data };
}

inline ServiceReply Fail(int error, const QString &text)
{
    return ServiceReply { error, text, QJsonValue() };
}

} // namespace ks::chat
