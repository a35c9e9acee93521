#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

/// The sign-in as the main window's handlers see it: the three service logins, the access
/// rights and the signed-in user's status. The client's is a LoginWindowSession over the
/// login object; tests and the demo give their own.
class IWindowSession : public QObject
{
    Q_OBJECT

public:
    enum class Service { Chat, Vpbx, Sip };
    Q_ENUM(Service)

    /// The chat user status that means "do not disturb".
    static constexpr int DoNotDisturbStatus = 8;

    using QObject::QObject;

    virtual bool isRegistered(Service service) const = 0;
    /// The service has been registered since the last completed logout.
    virtual bool wasRegistered(Service service) const = 0;
    /// A logout the user asked for is under way.
    virtual bool isLogoutByUser() const = 0;
    /// The account chosen at sign-in; empty before.
    virtual QString account() const = 0;
    /// The SIP identity the chat and SIP logins use; empty before any sign-in.
    virtual QString sipId() const = 0;
    virtual bool chatAccessAllowed() const = 0;
    virtual bool smsAccessAllowed() const = 0;
    /// The chat user's own status code (8: do not disturb); 0 without a session.
    virtual int userStatus() const = 0;
    /// When do-not-disturb ends; invalid when it has no end.
    virtual QDateTime doNotDisturbUntil() const = 0;

    virtual void logout(bool byUser, bool unauthorize) = 0;
    /// The start signs in by itself from the stored sign-in and has not been answered yet:
    /// the window need not offer the sign-in form meanwhile. False by default.
    virtual bool signingInFromCache() const { return false; }

signals:
    void ready();
    void authorized();
    void registered();
    void unauthorized();
    void unregistering();
    void unregistered();
    void userChanged();
    /// One of the three service logins changed state.
    void serviceStateChanged();
    /// The signed-in user's status or its do-not-disturb end changed.
    void statusChanged();
    void signingInFromCacheChanged();
};
