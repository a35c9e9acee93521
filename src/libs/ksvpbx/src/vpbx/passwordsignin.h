#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include "vpbx/sessionstep.h"

namespace ks::vpbx {

/// Password sign-in with its optional second factor: the password request, its bounded
/// retries, and the second-factor code sent with the token the password reply handed out.
class PasswordSignIn : public SessionStep
{
    Q_OBJECT

public:
    PasswordSignIn(api::API *api, SessionData *data, int maxAttempts, QObject *parent = nullptr);

    /// A new sign-in: the attempts are counted afresh.
    void Restart() { m_attempts = 0; }

public slots:
    /// Entry of AUTHORIZING: sends the password.
    void Authorize();
    /// Entry of CONFIRMING2FA.
    void OnConfirming2Fa();
    void Confirm2FaCode(const QString &confirmation);

signals:
    /// A value the password request needs is missing; the session decides what that means.
    void inputRejected(int error, const QString &status);
    void authSuccessed();
    /// The attempt failed and may be retried.
    void authFailed();
    void insufficientFunds(int error, const QString &status);
    void twoFactorAuthParamsReceived(
        int codeLength, int timegate, const QStringList &smsList, const QStringList &emailList);
    void productIdReceived(const QString &productId);
    /// A second-factor code arrives for a sign-in that had ended: the machine returns to
    /// CONFIRMING2FA.
    void confirm2FaCode();

private slots:
    void OnAuthFinished(const QJsonObject &json);
    void OnAuthFailed(int error, const QString &status);
    void On2FaConfirmCodeFinished(const QJsonObject &json);

private:
    void AnnounceProductId(const QJsonObject &json);
    /// Retries while attempts are left, else ends the sign-in with the error.
    void RetryOrGiveUp(int error, const QString &status);

    const int m_maxAttempts;
    int m_attempts = 0;
};

} // namespace ks::vpbx
