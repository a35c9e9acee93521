/*
 * Plays the main window's sign-in: Login turns a password into a sign-in or a refusal, and
 * WindowSession holds the service flags and signals their changes. Login uses the session through
 * a raw pointer, so the session must outlive it.
 */
#include "standins/standinwindow.h"

#include <QtCore/QTimer>

namespace standins {

bool WindowSession::isRegistered(Service service) const
{
    switch (service) {
    case Service::Chat:
        return m_chat;
    case Service::Vpbx:
        return m_vpbx;
    case Service::Sip:
        return m_sip;
    }
    return false;
}

void WindowSession::signIn()
{
    m_signedIn = true;
    // The flags are set before the signals below, so handlers already see all three services
    // registered.
    m_chat = m_vpbx = m_sip = true;
    setSigningInFromCache(false);
    emit authorized();
    emit registered();
}

void WindowSession::setSigningInFromCache(bool on)
{
    if (on == m_fromCache)
        return;
    m_fromCache = on;
    emit signingInFromCacheChanged();
}

void WindowSession::signOut()
{
    if (!m_signedIn)
        return;
    // Emitted while the services still count as registered; unregistered follows once the flags
    // are cleared.
    emit unregistering();
    m_signedIn = false;
    m_chat = m_vpbx = m_sip = false;
    emit unregistered();
}

void WindowSession::setServices(bool chat, bool vpbx, bool sip)
{
    m_chat = chat;
    m_vpbx = vpbx;
    m_sip = sip;
    emit serviceStateChanged();
}

void WindowSession::setChatAccess(bool allowed)
{
    m_chatAccess = allowed;
    emit userChanged();
}

Login::Login(WindowSession *session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
}

QString Login::refusal()
{
    return QStringLiteral("Неверный логин или пароль");
}

void Login::loginWithPassword(const QString &, const QString &password)
{
    // As the service does: the answer comes later.
    QTimer::singleShot(0, this, [this, password] {
        // Only the password decides, as the login name is ignored; any other one is refused with
        // 401.
        if (password == QLatin1String("demo"))
            m_session->signIn();
        else
            emit authFailed(401, refusal());
    });
}

void Login::logout(bool, bool)
{
    m_session->signOut();
}

} // namespace standins
