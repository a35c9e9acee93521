#include "libks/login/siplogin.h"

#include <phone/login/ilogin.h>

namespace ks::login {

using ks::phone::ILogin;

SipLogin::SipLogin(EngineLoginSource engineLogin, QObject *parent)
    : BaseServiceLogin(parent)
    , m_engineLoginSource(std::move(engineLogin))
{
}

SipLogin::~SipLogin() = default;

void SipLogin::initialize()
{
    if (m_engineLogin || !m_engineLoginSource)
        return;
    m_engineLogin = m_engineLoginSource();
    if (!m_engineLogin)
        return;
    ILogin *engine = m_engineLogin.data();
    connect(engine, &ILogin::registering, this, [this] { setState(kRegistering); });
    connect(engine, &ILogin::registered, this, [this] { setState(kRegistered); });
    connect(engine, &ILogin::unregistered, this, [this] { setState(kUnregistered); });
    connect(engine, &ILogin::authFailed, this, &SipLogin::onAuthFailed);
    connect(engine, &ILogin::registerFailed, this, &SipLogin::onRegisterFailed);
    // An engine that is already idle said so before we listened.
    if (GetState() == kInitializing && !engine->IsRegistered())
        setState(kUnregistered);
}

void SipLogin::login(const QString &sipId, const QString &password)
{
    m_sipId = sipId;
    m_password = password;
    if (m_engineLogin)
        m_engineLogin->Login(sipId, password);
}

void SipLogin::logout()
{
    if (GetState() != kUnregistered && m_engineLogin)
        m_engineLogin->Logout();
}

void SipLogin::refreshRegistration()
{
    if (GetState() == kRegistered && m_engineLogin)
        m_engineLogin->RefreshRegistration();
}

void SipLogin::onAuthFailed(int error, const QString &status)
{
    setState(kUnregistered);
    emit unauthorized(error, status);
}

void SipLogin::onRegisterFailed(int error, const QString &status)
{
    setState(kUnregistered);
    emit failed(error, status);
}

} // namespace ks::login
