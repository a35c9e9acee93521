/*
 * Runs the one-time-code sign-in as two separate entries, RequestConfirmation() and ConfirmCode(),
 * which share the session data. Each checks its inputs, hands a request to Track() with a pair of
 * handlers, and ends in a success signal or in Fail(). Nothing here leads from the first to the
 * second: the code must be in Data().confirmationCode before ConfirmCode() runs.
 */
#include "vpbx/codesignin.h"

#include "common/logger/logger.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbx/sessiondata.h"

KS_LOG_CATEGORY("ksvpbx.session");

namespace ks::vpbx {

void CodeSignIn::RequestConfirmation()
{
    LOG_DEBUG() << "RequestConfirmation()";
    if (Data().username.isEmpty()) {
        OnRequestConfirmationFailed(0, QStringLiteral("Username cannot be empty"));
        return;
    }
    api::Request *request = Api()->PostAuthCodeStep1(Data().username);
    // A false from Track() goes through the same failure handler, with code 0 and no text, so the
    // step still ends in an outcome.
    if (!Track(request, this, &CodeSignIn::OnRequestConfirmationFinished,
            &CodeSignIn::OnRequestConfirmationFailed)) {
        OnRequestConfirmationFailed(0, QString());
        return;
    }
    // Each request sends the user a message: never twice on its own.
    request->SetAttemptCountOnNetworkProblem(0);
}

void CodeSignIn::OnRequestConfirmationFinished()
{
    LOG_DEBUG() << "Request confirmation response received...";
    emit authCodeRequested();
}

void CodeSignIn::OnRequestConfirmationFailed(int error, const QString &status)
{
    LOG_DEBUG() << "Request confirmation failed!";
    Fail(error, status);
}

void CodeSignIn::ConfirmCode()
{
    LOG_DEBUG() << "ConfirmCode()";
    if (Data().username.isEmpty()) {
        OnConfirmCodeFailed(0, QStringLiteral("Username cannot be empty"));
        return;
    }
    if (Data().confirmationCode.isEmpty()) {
        OnConfirmCodeFailed(0, QStringLiteral("Confirmation code is empty"));
        return;
    }
    if (!Track(Api()->PostAuthCodeStep2(
                   Data().username, Data().confirmationCode, Data().app, QString()),
            this, &CodeSignIn::OnConfirmCodeFinished, &CodeSignIn::OnConfirmCodeFailed))
        OnConfirmCodeFailed(0, QString());
}

void CodeSignIn::OnConfirmCodeFinished(const QJsonObject &json)
{
    LOG_DEBUG() << "Confirm code responce received...";
    // An answer that StoreTokens() rejects fails the step although the request itself succeeded;
    // the 500 is set here, not read from the response.
    if (Data().StoreTokens(json, SessionData::Missing::Clears)) {
        emit authCodeConfirmed();
        return;
    }
    OnConfirmCodeFailed(500, QStringLiteral("Invalid response for confirm code request!"));
}

void CodeSignIn::OnConfirmCodeFailed(int error, const QString &status)
{
    LOG_DEBUG() << "Confirm code failed!";
    Fail(error, status);
}

} // namespace ks::vpbx
