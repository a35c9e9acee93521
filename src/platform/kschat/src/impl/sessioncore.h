/*
 * Ties the state of a sign-in to the objects it fills and to the store that keeps them. Those
 * objects are given the core itself, which as a Link lets them send requests, ask whether the
 * session is online and mark sets for saving. Outcomes are announced by signals of the owning
 * session, not by signals of the core.
 */
#pragma once

#include "impl/contactlist.h"
#include "impl/conversationlist.h"
#include "impl/link.h"
#include "impl/profile.h"
#include "impl/yellowpages.h"
#include "kschat/client.h"
#include "kschat/db/storage.h"
#include "kschat/records.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

namespace ks::chat::session {
class Session;
}

namespace ks::chat::impl {

/// The working part of a session: connection state, the session's objects, pushes and
/// the local store.
class SessionCore final : public Link
{
    Q_OBJECT

public:
    // Starting lasts from Login until all sets are applied, so a token can already exist while
    // IsOnline is still false. A failure, a sign-out or a lost connection leads back to Offline.
    enum class State { Offline, Starting, Online };

    SessionCore(session::Session *owner, Service *service);
    ~SessionCore() override;

    // Link
    void Send(const QString &method, const QJsonObject &params, QObject *context,
        Service::ReplyHandler handler) override;
    ISessionPtr Self() const override;
    QString AvatarsPath() const override;
    bool IsOnline() const override { return m_state == State::Online; }
    void MarkDirty(int tables) override;

    // Configuration
    QString apiUrl, filesApiUrl, vcsApiUrl, productName, productVersion, productId, authToken;
    void SetProfileCacheFolder(const QString &folder);
    QString ProfileCacheFolder() const { return m_profileFolder; }
    void SetAccount(const QString &account);
    QString Account() const { return m_account; }
    void ResetAccount();

    // Connection
    void Login(const QString &sipId, const QString &password);
    void Logout(bool force);
    State GetState() const { return m_state; }
    // Empty until the login reply arrives and again after a sign-out or a failed sign-in.
    QString Token() const { return m_token; }
    QString BasicUser() const { return m_basicUser; }
    QString BasicPassword() const { return m_basicPassword; }
    QString DeviceId() const { return m_deviceId; }

    // Objects
    Service *GetService() const { return m_service; }
    db::Storage *Storage() const { return m_storage.get(); }
    Client *GetClient() const { return m_client.get(); }
    QSharedPointer<Profile> GetProfile() const { return m_profile; }
    QSharedPointer<ContactList> GetContactList() const { return m_contacts; }
    QSharedPointer<YellowPages> GetYellowPages() const { return m_yellowPages; }
    ConversationList *Conversations() const { return m_conversations.get(); }

    // Status of the user
    void SetStatus(int code, qint64 durationSeconds, const QString &text);

private:
    bool StoreUsable() const;
    void OpenStore(const QString &path);
    void OnStoreOpened();
    void ApplyCache(const QJsonObject &cache);
    QString StorePath() const;
    void OnLoggedIn(const QJsonObject &login);
    void Synchronize();
    void OnSynchronized(const QJsonObject &profile, const QJsonArray &users,
        const QJsonArray &contacts, const QJsonArray &rooms);
    void PrepareUsers(const QJsonArray &users, qsizetype from, const std::function<void()> &then);
    void OnSetsApplied(const QJsonArray &rooms);
    void FailLogin(int error, const QString &text);
    void GoOffline();
    void OnPushed(const QString &account, const QJsonObject &update);
    void OnConnectionLost(const QString &token, int error, const QString &text);
    void WriteDirty();

    // Used without a null check, so the owner must outlive the core.
    session::Session *m_owner;
    // Turns null by itself if the service is destroyed first, hence the checks before each use.
    QPointer<Service> m_service;
    // Declared ahead of the client, the conversations and the shared objects. Members are
    // destroyed in reverse order, so the core lets go of those before the storage.
    std::unique_ptr<db::Storage> m_storage;
    std::unique_ptr<Client> m_client;
    std::unique_ptr<ConversationList> m_conversations;
    QSharedPointer<Profile> m_profile;
    QSharedPointer<ContactList> m_contacts;
    QSharedPointer<YellowPages> m_yellowPages;
    State m_state = State::Offline;
    QString m_profileFolder;
    QString m_account; // as the caller set it
    QString m_chatAccount; // as the service gave it
    QString m_sipId;
    QString m_token;
    QString m_basicUser;
    QString m_basicPassword;
    QString m_deviceId;
    QString m_storedAccount; // the chat account the open store belongs to
    // True once the sets have been filled from the open store; opening another store resets it.
    bool m_cacheLoaded = false;
    // Raised by each sign-in, sign-out, failure and loss of connection. Delayed work compares its
    // copy with this to learn whether it is stale.
    quint64 m_loginSerial = 0;
    quint64 m_applyingSerial = 0; // the sign-in whose synchronization is being taken in
    // Bits of the sets changed since the last write. Only WriteDirty clears them.
    int m_dirty = 0;
    QTimer m_dirtyTimer;
};

} // namespace ks::chat::impl
