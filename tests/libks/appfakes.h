/*
 * Lets a test set what the application's services answer and read back what was asked of them,
 * through public fields, counters and lists. Changing a field is silent; signals come from the few
 * methods that emit them, and those run the connected slots before returning when the connection
 * is direct. The free function SignedInSession works differently: it logs a library-made chat
 * session in to the simulated service and waits for it to come online.
 */
#pragma once

// Stand-ins of the services the hub and the application object are given. They add no
// signals of their own, so they need no meta-object code.

#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtTest/QSignalSpy>

#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "libks/app/iloginservice.h"
#include "libks/app/isettingsmanager.h"
#include "libks/app/iupdateservice.h"
#include "libks/tracker/itrackerservice.h"
#include "settings/profilesettings/profilesettings.h"

namespace apptest {

// The fields are independent of each other: HandleSsoRedirect() records the address but leaves
// waitingForSso as it was, and isReady does not follow the registrations.
class FakeLogin : public ks::app::ILoginService
{
public:
    using ILoginService::ILoginService;

    bool IsReady() const override { return isReady; }
    // All three are needed: with sip and chat set but vpbx not, the login is not registered.
    bool IsRegistered() const override { return sip && chat && vpbx; }
    bool IsSipRegistered() const override { return sip; }
    bool IsChatRegistered() const override { return chat; }
    bool IsVpbxRegistered() const override { return vpbx; }
    bool IsAutoLogin() const override { return autoLogin; }
    QString CurrentAccount() const override { return account; }
    QString SipIdentity() const override { return sipIdentity; }
    QString UserLogin() const override { return userLogin; }
    QString UserId() const override { return userId; }
    QString ProductId() const override { return productId; }
    QString AuthApiUrl() const override { return authApiUrl; }
    QSharedPointer<ks::chat::ISession> GetChatSession() const override { return session; }
    ks::phone::IACSFactory *GetCallControlFactory() const override { return callControl; }
    bool IsWaitingForSsoRedirect() const override { return waitingForSso; }
    void HandleSsoRedirect(const QUrl &url) override { redirects.append(url); }
    void LoginWithSso(const QString &productId) override { ssoLogins.append(productId); }

    /// Marks every login registered and says so.
    void Register()
    {
        // The flags are set before the signal, so a slot that asks IsRegistered() already gets
        // true. Account, session and isReady are left for the test to fill in.
        sip = chat = vpbx = true;
        emit registered();
    }

    bool isReady = false;
    bool sip = false;
    bool chat = false;
    bool vpbx = false;
    bool autoLogin = false;
    bool waitingForSso = false;
    QString account;
    QString sipIdentity;
    QString userLogin;
    QString userId;
    QString productId;
    QString authApiUrl;
    QSharedPointer<ks::chat::ISession> session;
    // Borrowed, not owned: the test keeps the factory alive while the fake is in use.
    ks::phone::IACSFactory *callControl = nullptr;
    QList<QUrl> redirects;
    QStringList ssoLogins;
};

/// Reports at once that no downloaded update waits, unless told to hold.
class FakeUpdateService : public ks::app::IUpdateService
{
public:
    explicit FakeUpdateService(bool hold = false)
        : m_hold(hold)
    {
    }
    // The answer is emitted inside this call, so the caller has to be connected beforehand and
    // ready to go on before the call returns. When holding, the check is only counted and the
    // answer waits for Release().
    void CheckAutoUpdate() override
    {
        ++autoChecks;
        if (!m_hold)
            emit localUpdateNotAvailable();
    }
    void CheckUpdate() override { ++userChecks; }
    // The callbacks are stored and not called here; a test calls them to show a notice. Before
    // this they are empty, and calling an empty std::function throws.
    void SetNotices(std::function<void(const QString &, const QString &)> info,
        std::function<void(const QString &)> error) override
    {
        showInfo = std::move(info);
        showError = std::move(error);
    }
    // Emits whether or not the service was told to hold, once per call.
    void Release() { emit localUpdateNotAvailable(); }

    std::function<void(const QString &, const QString &)> showInfo;
    std::function<void(const QString &)> showError;

    int autoChecks = 0;
    int userChecks = 0;

private:
    bool m_hold;
};

// Does not own the profile settings, and returns null when made without them.
class FakeSettingsManager : public ks::app::ISettingsManager
{
public:
    explicit FakeSettingsManager(ProfileSettings *profile = nullptr)
        : m_profile(profile)
    {
    }
    void UpdateUserAgent() override { ++userAgentUpdates; }
    ProfileSettings *GetProfileSettings() const override { return m_profile; }

    int userAgentUpdates = 0;

private:
    ProfileSettings *m_profile;
};

// Everything goes into one list, so a test can check the order of events, statistics, login,
// logout and quit together.
class FakeTracker : public ks::tracker::ITrackerService
{
public:
    void SendEvent(const QString &category, const QString &action, const QString &label) override
    {
        // No separator stands before the label: category "call", action "start" and label "x" give
        // "call/startx".
        events.append(category + QLatin1Char('/') + action + label);
    }
    /// Recorded as "stat/<type>", the record itself in stats.
    void PushStat(const QString &type, const QJsonObject &data, bool flush) override
    {
        events.append(QStringLiteral("stat/") + type + (flush ? QStringLiteral("!") : QString()));
        stats.append(data);
    }
    void OnLogin() override { events.append(QStringLiteral("login")); }
    void OnLogout() override { events.append(QStringLiteral("logout")); }
    void OnQuit() override { events.append(QStringLiteral("quit")); }

    QStringList events;
    // Filled by PushStat() alone, so its indexes do not match those of events.
    QList<QJsonObject> stats;
};

/// The account SignedInSession signs in with.
inline ks::chat::test::AccountRecord AliceAccount()
{
    ks::chat::test::AccountRecord account;
    account.sipId = QStringLiteral("alice@sip.invalid");
    account.password = QStringLiteral("alice-secret");
    account.user.account = QStringLiteral("u-alice");
    account.user.userId = 1;
    return account;
}

/// A chat session of a freshly reset simulated service, online as the account; null when
/// it does not come online.
inline ks::chat::ISessionPtr SignedInSession(
    const QString &cacheFolder, const ks::chat::test::AccountRecord &account = AliceAccount())
{
    ks::chat::test::Controller controller;
    controller.Reset();
    // The account has to exist in the service before Login() names it.
    controller.AddAccount(account);
    auto session = ks::chat::CreateSession(controller.GetService(), nullptr);
    session->SetProfileCacheFolder(cacheFolder);
    session->SetAccount(account.user.account);
    // Attached before Login(), so that an online signal sent during that call is not missed.
    QSignalSpy online(session.data(), &ks::chat::ISession::online);
    session->Login(account.sipId, account.password);
    // QSignalSpy::wait() waits for a new emission. If the signal had already come, waiting would
    // use up the five seconds and fail, hence the look at the spy first.
    if (online.isEmpty() && !online.wait(5000))
        return nullptr;
    return session;
}

} // namespace apptest
