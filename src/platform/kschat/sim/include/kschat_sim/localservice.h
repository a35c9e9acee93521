#pragma once

#include "kschat/service.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <memory>

namespace ks::chat {

struct ServiceState;
struct ServicePush;

/// The simulated chat service: keeps accounts, users, contacts, rooms and chats in memory
/// and answers after a scripted latency, or with a scripted failure. Tests run it in
/// process; the stand-in program serves it over a WebSocket.
class LocalService : public Service
{
    Q_OBJECT

public:
    explicit LocalService(QObject *parent = nullptr);
    ~LocalService() override;

    /// The process-wide instance the tests' controllers script by default (lives on the
    /// thread that first asks for it, normally the GUI thread).
    static LocalService *Instance();

    void Request(const QString &token, const QString &method, const QJsonObject &params,
        QObject *context, ReplyHandler handler) override;

    ServiceState &State() { return *m_state; }
    const ServiceState &State() const { return *m_state; }
    void Reset();
    /// The address new join links start with: the clients' join address (their chat API
    /// address followed by "join/"), so that a link posted in a chat joins when followed.
    void SetJoinLinkBase(const QString &base);
    /// Unreachable, it answers every request with 503 and says it is not connected.
    void SetReachable(bool reachable);
    bool IsConnected() const override { return m_reachable; }
    void SetLatency(const QString &method, int milliseconds);
    void FailNext(const QString &method, int error, const QString &text, int times);
    void ClearFailures() { m_failures.clear(); }
    int RequestCount(const QString &method) const { return m_counts.value(method); }
    int AnswerCount(const QString &method) const { return m_answered.value(method); }
    void DropConnection(const QString &account, int error, const QString &text);
    /// Ends one connection (a signed-in token) as if the network had dropped it.
    void DropToken(const QString &token, int error, const QString &text);
    int ConnectionCount(const QString &account) const;
    /// Sends the update to the account, or to every connected account when it is empty.
    void Push(const QString &account, const QJsonObject &update);
    /// The account's last connection ended (its client quit or lost the network): it shows
    /// offline to everybody, seen now.
    void AccountLeft(const QString &account);
    /// A connection of the account resumed: the status it had before it left comes back.
    void AccountBack(const QString &account);

    /// Everything the service keeps (accounts, directory, chats, messages, files, call
    /// histories, folders), as JSON; the connections are not kept.
    QJsonObject SaveState() const;
    /// Replaces the kept state with a saved one; false (and nothing changed) when it is not
    /// a state this service wrote.
    bool LoadState(const QJsonObject &saved);

signals:
    /// A request changed what the service keeps (or may have): a host saves its state.
    void stateChanged();

private:
    /// The status codes of accounts that left, for their return.
    QHash<QString, int> m_leftStatus;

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

    std::unique_ptr<ServiceState> m_state;
    QHash<QString, int> m_latency;
    QHash<QString, QList<Failure>> m_failures;
    QHash<QString, int> m_counts;
    QHash<QString, int> m_answered;
    bool m_reachable = true;
};

} // namespace ks::chat
