#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <webapi/kswebapi_export.h>

class QNetworkAccessManager;

namespace ChatApi {

/// What every client object takes from the application: the chat session's credentials and
/// addresses, the events the session reports, and the shared network access manager. The
/// application's session glue implements it; it lives on the GUI thread.
class KSWEBAPI_EXPORT ApiEnvironment : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ApiEnvironment() override = default;

    /// The chat session's account; empty without a session.
    virtual QString chatAccount() const = 0;
    /// The password hash of the chat session's credentials; empty without a session.
    virtual QString chatHash() const = 0;
    /// The web API's base address the chat session holds; empty without a session.
    virtual QString chatApiUrl() const = 0;
    /// The sign-on service's address; empty without a virtual-PBX session.
    virtual QString authApiUrl() const = 0;
    /// What the requests tell the service about the client; empty without a session.
    virtual QString userAgent() const = 0;
    virtual QString productId() const = 0;
    /// Shared by every client object, owned by the application.
    virtual QNetworkAccessManager *networkAccessManager() const = 0;

signals:
    /// The sign-in completed: the session's values may have changed.
    void initialized();
    /// The user signed out.
    void unregistered();
    /// One event the chat session reported, as its JSON object.
    void eventReceived(const QJsonObject &event);
};

} // namespace ChatApi
