/*
 * Test doubles whose answers come from public fields and whose calls are recorded in public lists.
 * A test sets the session's fields directly, or uses its two helpers when the code under test must
 * also hear a signal; afterwards it reads the lists to see what was asked for.
 */
#pragma once

// Stand-ins of what the main window's handlers follow: a sign-in whose state a test sets
// and announces, and a tracker that remembers what it was sent.

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include "libks/tracker/itrackerservice.h"
#include "qmlapp/services/iwindowsession.h"

namespace windowfakes {

class Session : public IWindowSession
{
    Q_OBJECT

public:
    using IWindowSession::IWindowSession;

    bool isRegistered(Service service) const override
    {
        return registeredServices.contains(service);
    }
    bool wasRegistered(Service service) const override { return everRegistered.contains(service); }
    bool isLogoutByUser() const override { return logoutByUser; }
    QString account() const override { return chosenAccount; }
    QString sipId() const override { return sip; }
    bool chatAccessAllowed() const override { return chatAccess; }
    bool smsAccessAllowed() const override { return smsAccess; }
    int userStatus() const override { return status; }
    QDateTime doNotDisturbUntil() const override { return dndUntil; }
    // Only records the call, as "1/0" for logout(true, false). The registered services stay as
    // they are and no signal goes out, so a test that needs the signed-out state must set it
    // itself.
    void logout(bool byUser, bool unauthorize) override
    {
        logouts.append(QStringLiteral("%1/%2").arg(byUser).arg(unauthorize));
    }
    bool signingInFromCache() const override { return fromCache; }

    /// All three services registered, as after a sign-in; announces it.
    void signIn()
    {
        // Both lists are filled before the signals, so a directly connected slot that queries the
        // session already sees the new state.
        registeredServices = { Service::Chat, Service::Vpbx, Service::Sip };
        everRegistered = registeredServices;
        emit authorized();
        emit registered();
    }
    /// Sets which services are registered and announces the change.
    void setRegistered(QList<Service> services)
    {
        registeredServices = services;
        // Past services only accumulate here: after signIn() and setRegistered({}),
        // isRegistered(Chat) is false while wasRegistered(Chat) is still true.
        for (Service service : services)
            if (!everRegistered.contains(service))
                everRegistered.append(service);
        emit serviceStateChanged();
    }

    QList<Service> registeredServices;
    QList<Service> everRegistered;
    bool logoutByUser = false;
    QString chosenAccount = QStringLiteral("account-1");
    QString sip = QStringLiteral("1001@pbx.kavro.net");
    bool chatAccess = true;
    bool smsAccess = true;
    int status = 3;
    QDateTime dndUntil;
    QStringList logouts;
    bool fromCache = false;
};

class Tracker : public ks::tracker::ITrackerService
{
    Q_OBJECT

public:
    using ks::tracker::ITrackerService::ITrackerService;

    void SendEvent(const QString &category, const QString &action, const QString &label) override
    {
        // An empty label still leaves its separator, giving "category|action|".
        events.append(category + QLatin1Char('|') + action + QLatin1Char('|') + label);
    }
    void PushStat(const QString &type, const QJsonObject &data, bool) override
    {
        // Types and data are appended together, so stats[i] belongs to statData[i]; the last
        // argument is not kept.
        stats.append(type);
        statData.append(data);
    }
    void OnLogin() override { }
    void OnLogout() override { }
    void OnQuit() override { }

    QStringList events;
    QStringList stats;
    QList<QJsonObject> statData;
};

} // namespace windowfakes
