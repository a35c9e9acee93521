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
/// Answers the request client's folder and file requests.
bool HandleFolderRequest(const QString &method, ServiceCall &call, ServiceReply &reply);
bool HandleDownloadRequest(const QString &method, ServiceCall &call, ServiceReply &reply);

/// Answers the call history requests of the account.
bool HandleCallRequest(const QString &method, ServiceCall &call, ServiceReply &reply);
/// Files the call message into the account's history (a later state of a known call
/// replaces it) and queues the pushes; returns the stored message.
QJsonObject StoreServiceCall(
    ServiceState &state, const QString &account, QJsonObject message, QList<ServicePush> &pushes);
/// Removes the call with that server id; false when there is none.
bool RemoveServiceCall(
    ServiceState &state, const QString &account, const QString &sid, QList<ServicePush> &pushes);
/// Unseen missed calls of the account.
int MissedCallCount(const ServiceCallHistory &history);
/// Answers the message search ("messages.search").
bool HandleSearchRequest(const QString &method, ServiceCall &call, ServiceReply &reply);

/// The profile of an account as "profile.get" answers it.
QJsonObject ProfileJson(const ServiceState &state, const QString &account);

/// Answers with the table's handler of the method; false when the table has none.
template<typename Table>
bool AnswerFrom(const Table &table, const QString &method, ServiceCall &call, ServiceReply &reply)
{
    const auto it = table.constFind(method);
    if (it == table.constEnd())
        return false;
    reply = (*it)(call);
    return true;
}

/// The string under key, empty when there is none.
inline QString Str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

inline ServiceReply Ok(const QJsonValue &data = QJsonValue())
{
    return ServiceReply { ErrorNone, QString(), data };
}

inline ServiceReply Fail(int error, const QString &text)
{
    return ServiceReply { error, text, QJsonValue() };
}

} // namespace ks::chat
