#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>

#include "vpbx/ivpbx.h"
#include "vpbx/sessionstep.h"

class QTimer;

namespace ks::vpbx {

/// Single sign-on: the providers of the product, the sign-on address of the chosen one, and
/// polling for the tokens while the user signs on in the browser.
class SsoSignIn : public SessionStep
{
    Q_OBJECT

public:
    SsoSignIn(api::API *api, SessionData *data, int pollIntervalMs, QObject *parent = nullptr);

public slots:
    /// Entry of SSOGETPROVIDERS.
    void OnSsoGetProviders();
    void SelectSsoProvider(int providerId);
    /// Entry of SSOWAITFORAUTH, and every poll.
    void OnSsoWaitForAuth();

signals:
    void ssoProvidersReceived(const QList<ks::vpbx::IVPBX::SsoProvider> &providers);
    void ssoUrlReceived(const QString &url, const QString &sessionUid);
    void ssoAuthorized();
    void ssoFailed(int error, const QString &status);

private slots:
    void OnSsoProvidersReceived(const QJsonObject &json);
    void OnSsoUrlReceived(const QJsonObject &json);
    void OnSsoGetTokensReceived(const QJsonObject &json);
    void OnSsoGetTokensFailed(int error, const QString &status);

private:
    QTimer *m_pollTimer;
};

} // namespace ks::vpbx
