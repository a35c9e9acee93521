#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <functional>

#include "kschat/types.h"

class ProfileSettings;

namespace ks {
class ChatsFoldersVM;
class IClientFacade;
class UserFolders;
} // namespace ks

namespace Models {
class ConversationListProxyModelBase;
class ConversationListSortFilterProxyModel;
class ModelContext;
} // namespace Models

namespace ks::settings {
class MediaSettings;
}

namespace ks::vpbx {
class IVPBX;
}

namespace Glue {

/// What the pages reach of the sign-in, the chat session and the virtual-PBX client, under
/// one set of signals: it re-emits the login's state changes and the session's server
/// events, keeps the current virtual-PBX client's token changes connected and starts the
/// client's SQL storage on the chat library's storage thread once the chat database is open.
/// The client makes one over its context; the static functions read that one and answer
/// false or empty texts while there is none.
class Facade : public QObject
{
    Q_OBJECT

public:
    /// The first facade made is the process's (instance) until it is destroyed. It reads
    /// `context` (null: nothing) at each use.
    explicit Facade(Models::ModelContext *context, QObject *parent = nullptr);
    ~Facade() override;

    /// The client's facade; null while it has made none.
    static Facade *instance();

    static bool isChatRegistered();
    static bool isLoggedIn();
    /// Logs "title text" and shows an error notice.
    static void showErrorNotice(const QString &title, const QString &text);
    /// Shows an information notice; nothing while there is no facade.
    static void showInfoNotice(
        const QString &title, const QString &text, std::function<void()> onClicked = {});
    /// The signed-in chat session; null while there is none.
    static ks::chat::ISessionPtr chatSession();

    /// What the web API client is made with; empty without a session, client or profile.
    static QString apiUrl();
    static QString secondApiUrl();
    static QString authUrl();
    static QString authToken();
    static QString basicAuthUser();
    static QString basicAuthPassword();
    static QString productId();
    static QString userAgent();

    /// The chat library's request client of the signed-in session, one for the client: made
    /// on first use and owned by the facade. Null while there is no facade.
    static ks::IClientFacade *clientAdapter();

    static ProfileSettings *profileSettings();

    /// Relays the sign-in's registered, unregistered, userChanged, chatUnregistered,
    /// chatRegistered and ready, and wires the new chat session at each ready.
    template<class SignIn>
    void followLogin(SignIn *login)
    {
        if (!login)
            return;
        connect(login, &SignIn::registered, this, &Facade::initialized);
        connect(login, &SignIn::unregistered, this, &Facade::unregistered);
        connect(login, &SignIn::chatUnregistered, this, &Facade::chatUnregistered);
        connect(login, &SignIn::chatRegistered, this, &Facade::chatRegistered);
        connect(login, &SignIn::ready, this, &Facade::loginReady);
        connect(login, &SignIn::userChanged, this, &Facade::userChanged);
        // The login makes a new session before each ready; wiring again replaces the old one's.
        connect(login, &SignIn::ready, this, &Facade::wireSession);
    }
    /// Keeps the token changes of each virtual-PBX client the sign-in hands over connected.
    template<class VpbxSignIn>
    void followVpbxLogin(VpbxSignIn *login)
    {
        if (login)
            connect(login, &VpbxSignIn::vpbxSessionReady, this, &Facade::connectVpbx);
    }
    static ks::settings::MediaSettings *mediaSettings();

    /// The main chat list the folders filter; null before the first chat session.
    Models::ConversationListSortFilterProxyModel *mainChatList() const { return m_mainChatList; }
    /// The chat session's folders; null before the first chat session.
    ks::UserFolders *userFolders() const { return m_userFolders; }
    /// The folder tabs of the chat page, made with the facade and set up at each chat
    /// session and authorization.
    ks::ChatsFoldersVM *chatsFoldersVM() const { return m_chatsFoldersVM; }

signals:
    void initialized();
    void eventReceived(const QJsonObject &event);
    void unregistered();
    void userChanged();
    void chatUnregistered();
    void chatRegistered();
    void storageReady();
    void loginReady();
    void authTokenChanged(const QString &token);

private slots:
    void initializeStorage();
    void wireSession();
    void connectVpbx(ks::vpbx::IVPBX *vpbx);
    void setUpFolders();

private:
    ks::chat::ISessionPtr session() const;
    QSharedPointer<ks::vpbx::IVPBX> vpbx() const;
    ks::chat::IProfilePtr profile() const;

    QPointer<Models::ModelContext> m_context;
    ks::IClientFacade *m_clientAdapter = nullptr;
    // What the last wiring connected to the session and its database.
    QList<QMetaObject::Connection> m_sessionConnections;
    Models::ConversationListSortFilterProxyModel *m_mainChatList = nullptr;
    ks::UserFolders *m_userFolders = nullptr;
    ks::ChatsFoldersVM *m_chatsFoldersVM = nullptr;
};

} // namespace Glue
