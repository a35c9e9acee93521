#pragma once

#include <QtCore/QString>

#include <functional>

#include "libks/login/baseservicelogin.h"

#include <kschat/records.h>
#include <kschat/types.h>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;

namespace ChatApi {
class Api;
}

namespace ks::login {

class ILoginHost;

/// The service login of the chat back end: makes the client's one chat session, logs it in
/// with the chosen SIP identity and out gracefully (after the session's statistics went), and
/// mirrors the session's progress as the shared login state.
class LIBKS_EXPORT ChatLogin : public BaseServiceLogin
{
    Q_OBJECT

public:
    using SessionFactory = std::function<ks::chat::ISessionPtr()>;

    /// Bounds the wait for the session's statistics before a logout.
    static constexpr int kLogoutTimeoutMs = 5000;

    ChatLogin(SessionFactory createSession, QNetworkAccessManager *network, ILoginHost *host,
        QObject *parent = nullptr);
    ~ChatLogin() override;

    void initialize() override;
    void login(const QString &sipId, const QString &password);
    void logout(bool force);
    void requestPasswordSettings(const QString &productId);

    void SetApiUrl(const QString &url) { m_apiUrl = url; }
    void SetFilesApiUrl(const QString &url) { m_filesApiUrl = url; }
    void SetVcsApiUrl(const QString &url) { m_vcsApiUrl = url; }

    ks::chat::ISessionPtr GetSession() const { return m_session; }

signals:
    void authorized(const QString &account);
    void passwordSettingsReceived(const ks::chat::PasswordSettings &settings);
    void passwordSettingsFailed();

public slots:
    void setProductId(const QString &productId);

private slots:
    void onUnauthorized(int error, const QString &status);
    void onFailed(int error, const QString &status);
    void LogoutImpl(bool force);

private:
    void connectSession();
    void requestGlobalFeatures();

    SessionFactory m_createSession;
    ILoginHost *m_host = nullptr;
    ks::chat::ISessionPtr m_session;
    ChatApi::Api *m_api = nullptr;
    QTimer *m_logoutTimer = nullptr;
    QMetaObject::Connection m_statSentConnection;
    bool m_logoutPending = false;
    QString m_apiUrl;
    QString m_filesApiUrl;
    QString m_vcsApiUrl;
};

} // namespace ks::login
