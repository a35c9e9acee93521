#pragma once

#include "kschat/service.h"
#include "service/servicestate.h"

#include <QtCore/QHash>

namespace ks::chat {

/// The in-process chat service: keeps accounts, users, contacts, rooms and chats in memory
/// and answers after a scripted latency, or with a scripted failure.
class LocalService : public Service
{
    Q_OBJECT

public:
    explicit LocalService(QObject *parent = nullptr);

    void Request(const QString &token, const QString &method, const QJsonObject &params,
        QObject *context, ReplyHandler handler) override;

    ServiceState &State() { return m_state; }
    void Reset();
    void SetReachable(bool reachable) { m_reachable = reachable; }
    void SetLatency(const QString &method, int milliseconds);
    void FailNext(const QString &method, int error, const QString &text, int times);
    void ClearFailures() { m_failures.clear(); }
    int RequestCount(const QString &method) const { return m_counts.value(method); }
    int AnswerCount(const QString &method) const { return m_answered.value(method); }
    void DropConnection(const QString &account, int error, const QString &text);
    int ConnectionCount(const QString &account) const;
    /// Sends the update to the account, or to every connected account when it is empty.
    void Push(const QString &account, const QJsonObject &update);

private:
    struct Failure
    {
        int error = 0;
        QString text;
        int times = 0;
    };

    void Dispatch(const QString &token, const QString &method, const QJsonObject &params,
        QPointer<QObject> context, ReplyHandler handler);
    ServiceReply Answer(const QString &token, const QString &method, const QJsonObject &params,
        QList<ServicePush> &pushes);
    ServiceReply Login(const QJsonObject &params, QList<ServicePush> &pushes);
    ServiceReply Logout(const QString &token, QList<ServicePush> &pushes);
    bool TakeFailure(const QString &method, ServiceReply &reply);
    int LatencyOf(const QString &method) const;

    ServiceState m_state;
    QHash<QString, int> m_latency;
    QHash<QString, QList<Failure>> m_failures;
    QHash<QString, int> m_counts;
    QHash<QString, int> m_answered;
    bool m_reachable = true;
};

} // namespace ks::chat
