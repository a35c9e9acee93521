/*
 * Stands between the account and the users of the login. Requests go in as the login and logout
 * signals, which the account's slots take; most account signals go straight out again.
 * Registration errors are the exception: they are counted down, and the counter is refilled when
 * registering starts, succeeds or recovers, so only errors with none of these in between add up to
 * a failure.
 */
#include "phone/login/siplogin.h"

#include "common/logger/logger.h"
#include "common/tools/sipid.h"
#include "phone/account/iaccount.h"

KS_LOG_CATEGORY("ksphone.login")

namespace ks::phone::login {

SIPLogin::SIPLogin(IAccount *account)
    : m_account(account)
{
    // Our own slots first, so that receivers of the relays see the updated flag.
    connect(account, &IAccount::registering, this, &SIPLogin::OnRegistering);
    connect(account, &IAccount::registered, this, &SIPLogin::OnRegistered);
    connect(account, &IAccount::unregistered, this, &SIPLogin::OnUnregistered);
    connect(account, &IAccount::initializing, this, &ILogin::initializing);
    connect(account, &IAccount::registering, this, &ILogin::registering);
    connect(account, &IAccount::registered, this, &ILogin::registered);
    connect(account, &IAccount::unregistering, this, &ILogin::unregistering);
    connect(account, &IAccount::unregistered, this, &ILogin::unregistered);
    connect(account, &IAccount::registerFailed, this, &ILogin::registerFailed);
    connect(account, &IAccount::authFailed, this, &ILogin::authFailed);
    // Not relayed directly: OnRegisterError decides when an error is passed on as registerFailed.
    connect(account, &IAccount::registerError, this, &SIPLogin::OnRegisterError);
    connect(account, &IAccount::registerLost, this, &SIPLogin::OnRegisterLost);
    connect(account, &IAccount::registerRecovered, this, &SIPLogin::OnRegisterRecovered);
    connect(this, &SIPLogin::login, account, &IAccount::Login);
    connect(this, &SIPLogin::logout, account, &IAccount::Logout);
}

QString SIPLogin::UserID() const
{
    const QString sipId = m_account->GetSipID();
    QString user, host, scheme, postDial, extra;
    // An id that does not parse is returned as it stands.
    if (!tools::sip::SipId::ParseURIEx(sipId, user, host, scheme, postDial, extra))
        return sipId;
    if (host.isEmpty()) {
        LOG_ERROR() << "parsing error: host is empty! sipid='" << sipId << "'.";
        return sipId;
    }
    // Scheme, post-dial and extra parts are dropped: user 100 and host pbx give 100@pbx.
    return user + QLatin1Char('@') + host;
}

QString SIPLogin::GetPassword() const
{
    return m_account->GetPassword();
}

bool SIPLogin::IsRegistered() const
{
    return m_registered;
}

bool SIPLogin::GetAccountOption() const
{
    return m_account->GetAccountOption();
}

void SIPLogin::EnableAccountOption()
{
    m_account->EnableAccountOption();
}

void SIPLogin::Login(const QString &sipId, const QString &password)
{
    // The registered flag does not change here; it follows the account's registered and
    // unregistered signals.
    emit login(sipId, password);
}

void SIPLogin::Logout()
{
    emit logout();
}

void SIPLogin::RefreshRegistration()
{
    if (m_registered)
        m_account->RefreshRegistration();
}

void SIPLogin::OnRegistering()
{
    m_attempts = RegistrationAttempts;
}

void SIPLogin::OnRegistered()
{
    m_attempts = RegistrationAttempts;
    m_registered = true;
}

void SIPLogin::OnUnregistered()
{
    m_registered = false;
}

void SIPLogin::OnRegisterError(int error, const QString &status)
{
    LOG_WARN() << "registration error " << error << ", status='" << status << "'.";
    // Starting from 3, the first two errors leave 2 and 1 and return; the third leaves 0 and falls
    // through to the failure.
    --m_attempts;
    if (m_attempts != 0) {
        LOG_DEBUG() << "trying to register...";
        return;
    }
    LOG_NOTICE() << "attempts limit is reached.";
    emit registerFailed(error, status);
    Logout();
}

void SIPLogin::OnRegisterLost()
{
    // The registered flag stays set, so RefreshRegistration still reaches the account.
    LOG_NOTICE() << "registration lost";
}

void SIPLogin::OnRegisterRecovered()
{
    LOG_NOTICE() << "registration recovered";
    m_attempts = RegistrationAttempts;
}

} // namespace ks::phone::login
