#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

#include "webapi/apiclient/apienvironment.h"
#include "webapi/apievents/eventnotifier.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

class Api;
class Downloader;
class Uploader;

/// What a screen uses to talk to the web API: the endpoints, the server events, audio file
/// downloads and uploads, all kept in step with the chat session of the environment. `ready`
/// says whether there are credentials, so that models fetch only then.
///
/// In QML the page sets `environment` ("Client { environment: ApiEnvironment }"); until then
/// the client has no session and is not ready.
class KSWEBAPI_EXPORT Client : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(ChatApi::ApiEnvironment *environment READ environment WRITE setEnvironment NOTIFY
            environmentChanged)

public:
    explicit Client(QObject *parent = nullptr);
    explicit Client(ApiEnvironment *environment, QObject *parent = nullptr);
    ~Client() override;

    Api *api() const { return m_api; }
    Downloader *downloader() const { return m_downloader; }
    Uploader *uploader() const { return m_uploader; }
    bool isReady() const { return m_ready; }

    ApiEnvironment *environment() const { return m_environment; }
    /// Follows the new environment's session from now on and takes its values at once.
    void setEnvironment(ApiEnvironment *environment);

    /// Calls `handler` for the server events of the `types` until `context` is destroyed or
    /// subscribes again.
    void subscribe(
        QObject *context, const QList<int> &types, const EventNotifier::Handler &handler);

    /// Takes the session's credentials and addresses, empty ones included.
    Q_INVOKABLE void updateSession();

public slots:
    /// Registers this workstation with the service; its reply's credentials become those of
    /// the endpoints. A failed registration changes nothing.
    void registerDevice(const QString &login, const QString &password, const QString &deviceId,
        const QString &deviceName);
    void registerDevice(const QString &login, const QString &password, const QString &deviceId);

signals:
    void readyChanged(bool ready);
    void environmentChanged();

private slots:
    void reset();

private:
    void setReady(bool ready);

    Api *m_api = nullptr;
    EventNotifier m_notifier;
    bool m_ready = false;
    Downloader *m_downloader = nullptr;
    Uploader *m_uploader = nullptr;
    QPointer<ApiEnvironment> m_environment;
};

} // namespace ChatApi
