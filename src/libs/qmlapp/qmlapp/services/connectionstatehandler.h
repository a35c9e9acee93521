#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtPromise/QtPromise>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "qmlapp/services/iwindowsession.h"

class QJSEngine;
class QQmlEngine;

namespace ks::tracker {
class ITrackerService;
}

/// Tells the main window that a service connection (chat, SIP, virtual PBX) was lost after
/// sign-in, and reports each loss to analytics at most once an hour per service, never while
/// the system sleeps or during the user's own logout. GUI thread only.
class ConnectionStateHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool connectionProblem READ connectionProblem NOTIFY connectionProblemChanged)

public:
    enum ConnectionState {
        Disconnected = 0,
        ChatDisconnected = 1,
        SipDisconnected = 2,
        VpbxDisconnected = 3,
        JustSipConnected = 4,
        Connected = 5,
        Unknown = 6,
    };
    Q_ENUM(ConnectionState)

    struct Environment
    {
        IWindowSession *session = nullptr;
        ks::tracker::ITrackerService *tracker = nullptr;
        /// Whether the network is reachable (the launcher's connection check).
        std::function<QtPromise::QPromise<bool>()> checkNetwork;
        /// The system is between a suspend and the following resume.
        std::function<bool()> sleeping;
        /// Now; the system clock unless a test sets its own.
        std::function<QDateTime()> now;
    };

    explicit ConnectionStateHandler(Environment environment, QObject *parent = nullptr);

    /// The instance handed out by the factory registered with the window's types.
    static ConnectionStateHandler *create(QQmlEngine *engine, QJSEngine *);

    bool connectionProblem() const;
    ConnectionState state() const { return m_state; }

public slots:
    /// The system woke from sleep: losses seen soon after are not reported.
    void onWake();

signals:
    void connectionProblemChanged();

private slots:
    void onConnectionStateChanged();
    void onRegister();
    void onUnregister();

private:
    ConnectionState deriveState() const;
    void reportLosses(ConnectionState state);
    void tryToSendErrorEvent(IWindowSession::Service service, const QString &name, QDateTime &last);
    QDateTime now() const;

    Environment m_environment;
    QPointer<IWindowSession> m_session;
    bool m_active = false;
    ConnectionState m_state = Unknown;
    QDateTime m_lastVpbxError;
    QDateTime m_lastSipError;
    QDateTime m_lastChatError;
};
