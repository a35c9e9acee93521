#include "vpbx/passwordsignin.h"

#include <QtCore/QJsonArray>

#include "common/logger/logger.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbx/errorcode.h"
#include "vpbx/sessiondata.h"

KS_LOG_CATEGORY("ksvpbx.session");

namespace ks::vpbx {

namespace {

QStringList Texts(const QJsonValue &array)
{
    QStringList texts;
    for (const QJsonValue &item : array.toArray())
        texts.append(item.toString());
    return texts;
}

} // namespace

PasswordSignIn::PasswordSignIn(api::API *api, SessionData *data, int maxAttempts, QObject *parent)
    : SessionStep(api, data, parent)
    , m_maxAttempts(maxAttempts)
{
}

void PasswordSignIn::Authorize()
{
    LOG_DEBUG() << "Authorize()";
    if (Data().username.isEmpty()) {
        emit inputRejected(0, QStringLiteral("Username cannot be empty"));
        return;
    }
    if (Data().password.isEmpty()) {
        emit inputRejected(0, QStringLiteral("Password cannot be empty"));
        return;
    }
    ++m_attempts;
    if (!Track(Api()->PostAuthVpbx(Data().username, Data().password, Data().app, QString()), this,
            &PasswordSignIn::OnAuthFinished, &PasswordSignIn::OnAuthFailed))
        emit inputRejected(0, QString());
}

void PasswordSignIn::OnAuthFinished(const QJsonObject &json)
{
    LOG_DEBUG() << "Auth response received...";
    if (json.value(QLatin1String("result")).toInt() == ErrorCode::TWO_FACTOR_AUTH_OK) {
        Data().twoFactorToken = json.value(QLatin1String("token")).toString();
        if (!Data().twoFactorToken.isEmpty()) {
            emit twoFactorAuthParamsReceived(json.value(QLatin1String("code_length")).toInt(6),
                json.value(QLatin1String("timegate")).toInt(0),
                Texts(json.value(QLatin1String("sms"))), Texts(json.value(QLatin1String("email"))));
            return;
        }
        LOG_DEBUG() << "Auth failed!";
        RetryOrGiveUp(500, QStringLiteral("Invalid response for auth request!"));
        return;
    }
    AnnounceProductId(json);
    if (Data().StoreTokens(json, SessionData::Missing::Clears)) {
        emit authSuccessed();
        return;
    }
    LOG_DEBUG() << "Auth failed!";
    RetryOrGiveUp(500, QStringLiteral("Invalid response for auth request!"));
}

void PasswordSignIn::OnAuthFailed(int error, const QString &status)
{
    LOG_DEBUG() << "Auth failed!";
    if (error == ErrorCode::INSUFFICIENT_FUNDS) {
        LOG_ERROR() << QStringLiteral("Auth failed (%1/'%2')").arg(error).arg(status);
        emit insufficientFunds(error, status);
        return;
    }
    RetryOrGiveUp(error, status);
}

void PasswordSignIn::RetryOrGiveUp(int error, const QString &status)
{
    if (m_attempts < m_maxAttempts) {
        emit authFailed();
        return;
    }
    LOG_WARN() << "Giving up the password sign-in after " << m_attempts << " attempts.";
    Fail(error, status);
}

void PasswordSignIn::AnnounceProductId(const QJsonObject &json)
{
    const double value = json.value(QLatin1String("product_id")).toDouble();
    // Truncated toward zero; anything beyond 64 bits is no product id.
    if (!(value > -9.2e18 && value < 9.2e18))
        return;
    const qint64 productId = qint64(value);
    if (productId != 0)
        emit productIdReceived(QString::number(productId));
}

void PasswordSignIn::OnConfirming2Fa()
{
    LOG_DEBUG() << "OnConfirming2Fa()";
}

void PasswordSignIn::Confirm2FaCode(const QString &confirmation)
{
    // After a failed code the sign-in has ended; the kept token lets the user try another.
    if (State() == QLatin1String("UNREGISTERED") && !Data().twoFactorToken.isEmpty())
        emit confirm2FaCode();
    if (confirmation.isEmpty()) {
        LOG_ERROR() << "Confirmation code is empty";
        emit failed(0, QStringLiteral("Confirmation code is empty"));
        return;
    }
    if (Data().twoFactorToken.isEmpty()) {
        LOG_ERROR() << "2FA token is empty";
        emit failed(0, QStringLiteral("2FA token is empty"));
        return;
    }
    if (!Track(Api()->PostAuthTwoFactorCode(Data().twoFactorToken, confirmation, Data().app), this,
            &PasswordSignIn::On2FaConfirmCodeFinished, &PasswordSignIn::Fail))
        Fail(0, QString());
}

void PasswordSignIn::On2FaConfirmCodeFinished(const QJsonObject &json)
{
    AnnounceProductId(json);
    if (Data().StoreTokens(json, SessionData::Missing::Clears)) {
        Data().twoFactorToken.clear();
        emit authSuccessed();
        return;
    }
    LOG_DEBUG() << "Auth failed!";
    emit authFailed();
}

} // namespace ks::vpbx
