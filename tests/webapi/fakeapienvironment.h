/*
 * Answers the client objects' questions about session, identity and network manager from plain
 * members. The getters read these members at each call, so what a test sets through setSession()
 * or setIdentity() counts from the next read on.
 */
#pragma once

// The application's side of the client objects in tests: a chat session whose values the test
// sets, and the signals the session glue sends.

#include <QtNetwork/QNetworkAccessManager>

#include "webapi/apiclient/apienvironment.h"

namespace webapitest {

class FakeApiEnvironment : public ChatApi::ApiEnvironment
{
public:
    struct Session
    {
        QString account;
        QString hash;
        QString apiUrl;
        QString authUrl;
    };

    // The manager is only borrowed: the caller keeps it alive as long as this object hands it out.
    // Without a session, account, hash and both URLs are empty strings.
    explicit FakeApiEnvironment(QNetworkAccessManager *manager, const Session &session = {})
        : m_manager(manager)
        , m_session(session)
    {
    }

    // Replaces all four values at once; a field left out of the new session becomes empty.
    void setSession(const Session &session) { m_session = session; }
    void setIdentity(const QString &userAgent, const QString &productId)
    {
        m_userAgent = userAgent;
        m_productId = productId;
    }

    QString chatAccount() const override { return m_session.account; }
    QString chatHash() const override { return m_session.hash; }
    QString chatApiUrl() const override { return m_session.apiUrl; }
    QString authApiUrl() const override { return m_session.authUrl; }
    QString userAgent() const override { return m_userAgent; }
    QString productId() const override { return m_productId; }
    QNetworkAccessManager *networkAccessManager() const override { return m_manager; }

private:
    QNetworkAccessManager *m_manager;
    Session m_session;
    QString m_userAgent;
    QString m_productId;
};

} // namespace webapitest
