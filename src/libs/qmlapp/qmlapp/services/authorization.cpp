/*
 * Answers permission questions from a stored permissions object. The store is refreshed when the
 * client, its readiness or the profile source changes, and when the connected profile announces
 * new permissions. Each refresh ends in update(), whose signal makes bindings read the flags
 * again. The profile comes through a source function, given to the constructor or built from the
 * client context.
 */
#include "qmlapp/services/authorization.h"

#include "kschat/ipermissions.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/login/login.h"
#include "qmlapp/heldcontext.h"
#include "webapi/apiclient/client.h"

namespace QmlApp {

Authorization::Authorization(QObject *parent)
    : QObject(parent)
{
}

Authorization::Authorization(ProfileSource profile, QObject *parent)
    : QObject(parent)
    , m_profileSource(std::move(profile))
{
}

Authorization::~Authorization() = default;

void Authorization::attachContext(const ClientContext *context)
{
    // A source given to the constructor wins, and a second attach changes nothing.
    if (m_profileSource)
        return;
    const HeldContext client(context);
    // The lambda keeps its own held context and looks the session up at each call, so a session
    // that starts after attaching is still found.
    m_profileSource = [client]() -> ks::chat::IProfilePtr {
        auto *login = client->login();
        const auto session = login ? login->GetChatSession() : nullptr;
        return session ? session->GetProfile() : nullptr;
    };
    // A client given before the page was complete was read without a profile source.
    if (m_client)
        updateProfile();
}

ks::chat::IProfilePtr Authorization::profile() const
{
    if (!m_client || !m_client->isReady() || !m_profileSource)
        return nullptr;
    return m_profileSource();
}

void Authorization::setClient(ChatApi::Client *client)
{
    if (client == m_client)
        return;
    // Both old links go before the new client is stored; otherwise the former client's
    // readyChanged would still run updateProfile().
    if (m_client) {
        if (m_connectedProfile)
            disconnect(m_connectedProfile.data(), nullptr, this, nullptr);
        m_connectedProfile.clear();
        disconnect(m_client.data(), &ChatApi::Client::readyChanged, this, nullptr);
    }
    m_client = client;
    if (m_client)
        connect(
            m_client.data(), &ChatApi::Client::readyChanged, this, &Authorization::updateProfile);
    emit clientChanged(client);
    updateProfile();
}

void Authorization::updateProfile()
{
    if (const auto current = profile()) {
        // This runs again on each readyChanged; without the unique connection one change of
        // permissions would call update() several times.
        connect(current.data(), &ks::chat::IProfile::permissionsChanged, this,
            &Authorization::update, Qt::UniqueConnection);
        m_connectedProfile = current.data();
    }
    update();
}

void Authorization::update()
{
    if (const auto current = profile())
        m_permissions = current->GetPermissions();
    emit permissionsUpdated();
}

bool Authorization::has(const char *permission) const
{
    // Until a first read succeeds there is no permissions object, so the flags start as false.
    return m_permissions && m_permissions->HasPermission(QString::fromLatin1(permission));
}

bool Authorization::conferenceRoomsAccess() const
{
    return has("conference_rooms_access");
}

bool Authorization::paidServiceAccess() const
{
    return has("paid_services_access");
}

bool Authorization::autoAttendantAccess() const
{
    return has("memberscard_autosecretary_manage");
}

bool Authorization::voiceMessagesSettingsAccess() const
{
    return has("voicemessages_settings_access");
}

} // namespace QmlApp
