#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

#include "kschat/types.h"
#include "qmlapp/clientcontext.h"
#include "webapi/apiclient/client.h"

namespace QmlApp {

/// Which managed features the signed-in user may use, from the permissions of the chat
/// profile, read once the page's web API client is ready. Every flag asks afresh.
class Authorization : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(ChatApi::Client *client READ client WRITE setClient NOTIFY clientChanged)
    Q_PROPERTY(bool conferenceRoomsAccess READ conferenceRoomsAccess NOTIFY permissionsUpdated)
    Q_PROPERTY(bool paidServiceAccess READ paidServiceAccess NOTIFY permissionsUpdated)
    Q_PROPERTY(bool autoAttendantAccess READ autoAttendantAccess NOTIFY permissionsUpdated)
    Q_PROPERTY(
        bool voiceMessagesSettingsAccess READ voiceMessagesSettingsAccess NOTIFY permissionsUpdated)

public:
    /// The profile of the signed-in chat session; null without one.
    using ProfileSource = std::function<ks::chat::IProfilePtr()>;

    explicit Authorization(QObject *parent = nullptr);
    Authorization(ProfileSource profile, QObject *parent = nullptr);
    ~Authorization() override;

    void attachContext(const ClientContext *context) override;

    ChatApi::Client *client() const { return m_client.data(); }
    bool conferenceRoomsAccess() const;
    bool paidServiceAccess() const;
    bool autoAttendantAccess() const;
    bool voiceMessagesSettingsAccess() const;

public slots:
    void setClient(ChatApi::Client *client);

signals:
    void permissionsUpdated();
    void clientChanged(ChatApi::Client *client);

private slots:
    void update();
    void updateProfile();

protected:
    /// Whether the profile's permissions hold the one named.
    virtual bool has(const char *permission) const;

private:
    ks::chat::IProfilePtr profile() const;

    ProfileSource m_profileSource;
    QPointer<ChatApi::Client> m_client;
    ks::chat::IPermissionsPtr m_permissions;
    QPointer<QObject> m_connectedProfile;
};

} // namespace QmlApp
