#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

#include "libks/libks_export.h"

class AppSettings;
class QTimer;

namespace ks::app {

class ILoginService;

/// Turns call-to commands into the client's actions: calls, SMS and faxes once the user is
/// signed in, single sign-on from product links. A command that comes before the sign-in
/// waits (the newest one only) until the login registers, or is dropped after 45 s.
class LIBKS_EXPORT CallToHandler : public QObject
{
    Q_OBJECT

public:
    CallToHandler(ILoginService *login, AppSettings *appSettings, QObject *parent = nullptr);
    ~CallToHandler() override;

    /// Whether a fax may go to the number; without one, no fax is sent.
    void SetFaxAllowed(std::function<bool(const QString &)> allowed);
    void SetPendingTimeout(int milliseconds);

    /// False when the text is not a call-to command; true otherwise, whatever came of it.
    bool OnCallToCommand(const QString &text);
    QString PendingCommand() const { return m_pendingCommand; }

public slots:
    /// Replays the pending command if the login is registered by now.
    void ActivatePendingCommand();

signals:
    void makeCall(const QString &number, bool video = false);
    void sendSMS(const QString &number);
    void sendFAX(const QString &number);
    /// The window should come to the front.
    void showApplication();

private slots:
    void OnPendingCommandTimeout();

private:
    void OnProductLink(const QString &host, const QString &productId, const QUrl &url);
    void StartSso(const QString &productId);

    QPointer<ILoginService> m_login;
    AppSettings *m_appSettings;
    std::function<bool(const QString &)> m_faxAllowed;
    QString m_pendingCommand;
    std::unique_ptr<QTimer> m_pendingTimer;
};

} // namespace ks::app
