/*
 * Keeps the state and login type of one service and announces their changes. The derived logins
 * drive it through setState, which ignores a repeated state, stores the new one, emits
 * stateChanged and then updates its one-time flags.
 */
#include "libks/login/baseservicelogin.h"

#include <QtCore/QMetaEnum>

#include "common/logger/logger.h"
#include "libks/login/authdata.h"
#include "libks/login/ssoprovider.h"

#include <kschat/records.h>

KS_LOG_CATEGORY("libks.login");

namespace ks::login {

BaseServiceLogin::BaseServiceLogin(QObject *parent)
    : QObject(parent)
{
    RegisterMetaTypes();
}

BaseServiceLogin::~BaseServiceLogin() = default;

QString BaseServiceLogin::GetStateName() const
{
    return QString::fromLatin1(QMetaEnum::fromType<LoginState>().valueToKey(m_state));
}

// Registration by name lets queued signals carry these types as arguments.
void BaseServiceLogin::RegisterMetaTypes()
{
    qRegisterMetaType<AuthData>("ks::login::AuthData");
    qRegisterMetaType<SsoProvider>("ks::login::SsoProvider");
    qRegisterMetaType<AuthDataList>("AuthDataList");
    qRegisterMetaType<QList<SsoProvider>>("QList<ks::login::SsoProvider>");
    qRegisterMetaType<LoginState>("ks::login::BaseServiceLogin::LoginState");
    qRegisterMetaType<LoginType>("ks::login::BaseServiceLogin::LoginType");
    qRegisterMetaType<ks::chat::PasswordSettings>("ks::chat::PasswordSettings");
}

void BaseServiceLogin::setState(LoginState state)
{
    if (state == m_state)
        return;
    const QMetaEnum names = QMetaEnum::fromType<LoginState>();
    LOG_DEBUG() << "app.login " << metaObject()->className() << " " << names.valueToKey(m_state)
                << " -> " << names.valueToKey(state);
    m_state = state;
    emit stateChanged(state);
    // Comes after the signal, so a slot connected directly to stateChanged still sees the earlier
    // WasRegistered(). In the same way initialized() follows the first
    // stateChanged(kUnregistered), when direct slots have already handled that state.
    if (state == kRegistered) {
        m_wasRegistered = true;
    } else if (state == kUnregistered && !m_initializedSent) {
        m_initializedSent = true;
        emit initialized();
    }
}

void BaseServiceLogin::setLoginType(LoginType type)
{
    if (type == m_loginType)
        return;
    m_loginType = type;
    emit loginTypeChanged(type);
}

} // namespace ks::login
