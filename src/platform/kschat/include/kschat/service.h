#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QObject>

#include <functional>

namespace ks::chat {

/// The answer of the chat service to one request: error 0 with data, or an error code with
/// its text.
struct KSCHAT_EXPORT ServiceReply
{
    int error = 0;
    QString text;
    QJsonValue data;

    bool ok() const { return error == 0; }
};

/// Common error codes of the service.
enum ServiceError : int {
    ErrorNone = 0,
    ErrorBadRequest = 400,
    ErrorUnauthorized = 401,
    ErrorForbidden = 403,
    ErrorNotFound = 404,
    ErrorUnavailable = 503,
    ErrorTimeout = 504,
};

/// The seam between the library and the chat back end: JSON requests with one reply each,
/// and pushed updates. The library reaches the back end through nothing else.
class KSCHAT_EXPORT Service : public QObject
{
    Q_OBJECT

public:
    using ReplyHandler = std::function<void(const ServiceReply &)>;

    explicit Service(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~Service() override = default;

    /// Sends a request; token is the one the "login" reply gave (empty for "login").
    /// handler runs once on context's thread, and never once context is gone.
    virtual void Request(const QString &token, const QString &method, const QJsonObject &params,
        QObject *context, ReplyHandler handler) = 0;
    /// Whether the back end is reachable now; requests made meanwhile wait for it or their
    /// time-out. A back end that is always at hand keeps the default.
    virtual bool IsConnected() const { return true; }

signals:
    /// The connection to the back end came or went.
    void connectedChanged(bool connected);
    /// An update for every connection of the account. update["kind"] names it.
    void pushed(const QString &account, const QJsonObject &update);
    /// The connection behind the token is gone.
    void connectionLost(const QString &token, int error, const QString &text);
};

} // namespace ks::chat
