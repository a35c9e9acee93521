/*
 * Carries out call-control commands, each of which needs an API key that is fetched on demand and
 * kept in m_apiKey. A command passes through WithKey, which obtains the key if none is held, and
 * then through Watch, which turns the request's outcome into the provider's signals. Two
 * mechanisms replace a stale key: call-back and conference commands repeat themselves once on a
 * key error, and a request resent after re-authorisation is held back until a new key is in its
 * data. The returned bool tells whether work could be started; the result itself arrives by
 * signal.
 */
#include "vpbx/audio/acsprovider.h"

#include <QtCore/QUuid>

#include "common/http/ihttprequestdata.h"
#include "common/logger/logger.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbx/audio/participantinviter.h"
#include "vpbx/errorcode.h"
#include "vpbx/vpbx.h"

KS_LOG_CATEGORY("ksvpbx.audio");

namespace ks::vpbx::audio {

using ks::phone::AudioConfIdent;
using ks::phone::IACSProvider;

// Makes a new id on each call, so a command repeated with a new key gets an id of its own, while a
// request resent after re-authorisation keeps the one in its data.
QString NewCommandId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Codes on which call-back and conference commands drop the held key and try once more; Watch
// checks them only when it was given a renewal handler.
bool IsKeyRenewalCode(int code)
{
    return code == 3105 || code == 3107 || code == ErrorCode::AUTH_TOKEN_EXPIRED;
}

namespace {

/// "cmd_id" and "conf_id" of a conference reply, whether sent as text or as numbers.
AudioConfIdent ConferenceOf(const QJsonObject &json)
{
    AudioConfIdent identity;
    identity.extra = json.value(QLatin1String("cmd_id")).toVariant().toString();
    // Both 12 and "12" give 12. A missing or non-numeric id gives 0, which AddMembers_ takes to
    // mean that there is no conference.
    identity.id = json.value(QLatin1String("conf_id")).toVariant().toInt();
    return identity;
}

} // namespace

ACSProvider::ACSProvider(VPBX *session)
    : m_session(session)
{
    connect(session->GetApi(), &api::API::beforeRetryOnAuthorized, this,
        &ACSProvider::OnBeforeRetryOnAuthorized);
    // An unregistered session drops the key as well, so the next command asks for a new one.
    connect(session, &IVPBX::unregistered, this, &ACSProvider::OnBeforeRetryOnAuthorized);
}

ACSProvider::~ACSProvider() = default;

// Runs the continuation at once when a key is held, otherwise after the key request has finished.
// False means that nothing is under way and no signal was emitted here, so the caller has to
// report it. If the key request itself fails, the command's own failure signal carries the code.
bool ACSProvider::WithKey(const Continuation &continuation, Failure failure)
{
    if (!m_session)
        return false;
    if (!m_apiKey.isEmpty())
        return continuation();
    api::Request *request = m_session->GetApi()->PostApiKeyGenerate();
    if (!request)
        return false;
    // With the provider as context object the connection ends when the provider is destroyed, so
    // the captured pointer is not used after that. The key has to be stored before the
    // continuation runs, because the continuation reads m_apiKey.
    connect(request, &api::Request::finished, this, [this, continuation](const QJsonObject &json) {
        OnApiKeyGenerated(json);
        continuation();
    });
    connect(request, &api::Request::failed, this, [this, failure](int code, const QString &text) {
        OnApiKeyGenerateFailed(code, text);
        emit(this->*failure)(code, text);
    });
    return true;
}

// Prepares a command for its resend after re-authorisation, when the key in its data belongs to
// the earlier authorisation. The sequence is: drop the old key, hold the resend, fetch a new key,
// write it into the request, let it go. The connection stays, so each later re-authorisation of
// the same command repeats it.
void ACSProvider::RenewKeyOnResend(api::Request *command, const FailureHandler &onFailure,
    const std::function<void(const QString &)> &onNewKey)
{
    const QPointer<api::Request> guarded(command);
    connect(command, &api::Request::beforeRetryOnAuthorized, this,
        [this, guarded, onFailure, onNewKey] {
            // The command or the session may be gone by the time the signal or a reply arrives,
            // hence the guarded pointers here and in the handlers below.
            if (!guarded || !m_session)
                return;
            m_apiKey.clear();
            // Has to be called before this handler returns, since the request looks for the
            // deferral right after emitting the signal.
            guarded->DeferResend();
            api::Request *keyRequest = m_session->GetApi()->PostApiKeyGenerate();
            if (!keyRequest) {
                // Removed before the failure is reported, so the held command can neither be sent
                // later nor outlive its report.
                guarded->AbortAndAutoRemove();
                onFailure(0, QStringLiteral("Unable to send request"));
                return;
            }
            connect(keyRequest, &api::Request::finished, this,
                [this, guarded, onNewKey](const QJsonObject &json) {
                    // The new key is kept even when the command has vanished, because later
                    // commands can use it.
                    OnApiKeyGenerated(json);
                    if (!guarded)
                        return;
                    // Only map-like data has a field to replace; for other data the cast gives
                    // null and the body stays as it was.
                    if (const auto data =
                            guarded->Data().dynamicCast<common::http::IHttpRequestDataMap>())
                        data->SetValue(QStringLiteral("api_key"), m_apiKey);
                    if (onNewKey)
                        onNewKey(m_apiKey);
                    // Comes last, once the data holds the new key; otherwise the old key would be
                    // sent again.
                    guarded->ResumeResend();
                });
            connect(keyRequest, &api::Request::failed, this,
                [this, guarded, onFailure](int code, const QString &text) {
                    OnApiKeyGenerateFailed(code, text);
                    if (guarded)
                        guarded->AbortAndAutoRemove();
                    onFailure(code, text);
                });
        });
}

// Connects a sent request to its handlers. A null request returns false with nothing connected or
// emitted, which leaves the report to the caller.
bool ACSProvider::Watch(api::Request *request,
    const std::function<void(const QJsonObject &)> &onFinished, Failure failure,
    const FailureHandler &onRenewal)
{
    if (!request)
        return false;
    connect(request, &api::Request::finished, this, onFinished);
    connect(request, &api::Request::failed, this,
        [this, failure, onRenewal](int code, const QString &text) {
            // A renewal handler takes over the whole failure: the signal stays silent unless the
            // handler or the repeated command reports one.
            if (onRenewal && IsKeyRenewalCode(code)) {
                onRenewal(code, text);
                return;
            }
            emit(this->*failure)(code, text);
        });
    RenewKeyOnResend(request,
        [this, failure](int code, const QString &text) { emit(this->*failure)(code, text); });
    return true;
}

// --- Call-back and conferences ------------------------------------------------------------------

bool ACSProvider::Callback(const QString &from, const QString &to)
{
    return WithKey(
        [this, from, to] { return Callback_(from, to, 0); }, &IACSProvider::callbackFailed);
}

// Attempt 0 carries a renewal handler and attempt 1 does not, which limits the command to one
// repeat. If the service answers 3105, the key is cleared, a new one is fetched and attempt 1 is
// sent; a second 3105 then reaches the caller as callbackFailed.
bool ACSProvider::Callback_(const QString &from, const QString &to, int attempt)
{
    if (!m_session)
        return false;
    FailureHandler renew;
    if (attempt == 0) {
        renew = [this, from, to](int code, const QString &text) {
            // Clearing comes first, since WithKey would otherwise find the refused key and use it
            // again.
            m_apiKey.clear();
            if (!WithKey([this, from, to] { return Callback_(from, to, 1); },
                    &IACSProvider::callbackFailed))
                emit callbackFailed(code, text);
        };
    }
    return Watch(
        m_session->GetApi()->PostCallback(m_apiKey, NewCommandId(), from, to),
        [this, from, to](const QJsonObject &) { emit callbackStarted(from, to); },
        &IACSProvider::callbackFailed, renew);
}

bool ACSProvider::StartConference(const QString &number, const QStringList &members, int attempt)
{
    return WithKey(
        [this, number, members, attempt] { return StartConference_(number, members, attempt); },
        &IACSProvider::conferenceFailed);
}

// Follows the single-repeat scheme of Callback_, with the renewal going back through
// StartConference as attempt 1 to obtain a new key.
bool ACSProvider::StartConference_(const QString &number, const QStringList &members, int attempt)
{
    if (!m_session)
        return false;
    FailureHandler renew;
    if (attempt == 0) {
        renew = [this, number, members](int code, const QString &text) {
            m_apiKey.clear();
            if (!StartConference(number, members, 1))
                emit conferenceFailed(code, text);
        };
    }
    return Watch(
        m_session->GetApi()->PostConferenceCallback(m_apiKey, NewCommandId(), number),
        [this, members](const QJsonObject &json) {
            // The service calls the user back: nobody is invited from here.
            AudioConfIdent identity = ConferenceOf(json);
            // Read when the reply arrives rather than when the command is sent, so a key renewed
            // during a resend is the one recorded.
            identity.account = m_apiKey;
            identity.members = members;
            emit conferenceStarted(identity);
        },
        &IACSProvider::conferenceFailed, renew);
}

bool ACSProvider::AddMembers(
    int conferenceId, const QString &sessionId, const QStringList &members, int attempt)
{
    return WithKey([this, conferenceId, sessionId, members,
                       attempt] { return AddMembers_(conferenceId, sessionId, members, attempt); },
        &IACSProvider::conferenceFailed);
}

// A non-zero id means that the conference exists and people are only invited. With 0 a conference
// is first started from the session, and its members are invited once the reply supplies an id.
bool ACSProvider::AddMembers_(
    int conferenceId, const QString &sessionId, const QStringList &members, int attempt)
{
    if (conferenceId != 0)
        return InviteMembers(conferenceId, sessionId, members);
    if (!m_session)
        return false;
    FailureHandler renew;
    if (attempt == 0) {
        renew = [this, sessionId, members](int code, const QString &text) {
            m_apiKey.clear();
            // Passing 0 loses nothing, as this branch is reached only without a conference id.
            if (!AddMembers(0, sessionId, members, 1))
                emit conferenceFailed(code, text);
        };
    }
    return Watch(
        m_session->GetApi()->PostConferenceStart(m_apiKey, NewCommandId(), sessionId),
        [this, sessionId, members](const QJsonObject &json) {
            AudioConfIdent identity = ConferenceOf(json);
            // Without the conference's id its members would be invited into conference 0.
            if (identity.id == 0) {
                emit conferenceFailed(0, QStringLiteral("No conference id in the reply"));
                return;
            }
            identity.sessionId = sessionId;
            identity.account = m_apiKey;
            // Listeners learn of the conference before the inviter starts, so the start is
            // announced ahead of news about its members.
            emit conferenceStarted(identity);
            StartInviter(identity, members);
        },
        &IACSProvider::conferenceFailed, renew);
}

bool ACSProvider::InviteMembers(
    int conferenceId, const QString &sessionId, const QStringList &members)
{
    if (!m_session)
        return false;
    // No key is asked for here: the conference was made with the one held now.
    AudioConfIdent identity;
    identity.sessionId = sessionId;
    identity.account = m_apiKey;
    identity.id = conferenceId;
    return StartInviter(identity, members);
}

// The inviter belongs to the provider and is released when it reports, in OnInviterFinished or
// OnInviterFailed. One that does not start is released here instead.
bool ACSProvider::StartInviter(const AudioConfIdent &identity, const QStringList &members)
{
    auto *inviter = new ParticipantInviter(m_session, this);
    // Connected before the start, so an outcome reported during start() is not missed.
    connect(inviter, &ParticipantInviter::finished, this, &ACSProvider::OnInviterFinished);
    connect(inviter, &ParticipantInviter::failed, this, &ACSProvider::OnInviterFailed);
    if (!inviter->start(identity, members)) {
        inviter->deleteLater();
        return false;
    }
    return true;
}

// --- Call commands ------------------------------------------------------------------------------

bool ACSProvider::CallOperation(const QString &logLine,
    const std::function<api::Request *(api::API *)> &build, Success success, int callId,
    Failure failure)
{
    // The request is built inside the continuation, after a key has been obtained. No renewal
    // handler is given to Watch, so a key error on these commands is reported as their failure and
    // not repeated.
    return WithKey(
        [this, logLine, build, success, callId, failure] {
            // Logged here rather than on entry, so the line appears when the command is about to
            // go out and not while it waits for a key.
            LOG_DEBUG() << logLine;
            // The session may have gone while the key was being fetched, so it is checked before
            // its API is used.
            return m_session &&
                Watch(
                    build(m_session->GetApi()),
                    [this, success, callId](const QJsonObject &) { emit(this->*success)(callId); },
                    failure);
        },
        failure);
}

// The builder captures the provider and reads m_apiKey when it runs. Copying the key at this point
// would capture an empty string whenever none is held yet.
bool ACSProvider::Hangup(const QString &sessionId, int callId)
{
    return CallOperation(
        QStringLiteral("call/hangup -  session_id: %1 call_id: %2").arg(sessionId).arg(callId),
        [this, sessionId, callId](
            api::API *api) { return api->PostCallHangup(m_apiKey, sessionId, callId); },
        &IACSProvider::hangupSucceeded, callId, &IACSProvider::hangupFailed);
}

bool ACSProvider::Transfer(
    const QString &sessionId, const QString &method, int callId, const QString &number)
{
    // The method is passed on unchanged, and the command id is made only when the request is
    // built.
    return CallOperation(
        QStringLiteral("call/transfer -  session_id: %1 call_id:%2 number:%3")
            .arg(sessionId)
            .arg(callId)
            .arg(number),
        [this, sessionId, method, callId, number](api::API *api) {
            return api->PostCallTransfer(
                m_apiKey, NewCommandId(), sessionId, method, callId, number);
        },
        &IACSProvider::transferSucceeded, callId, &IACSProvider::transferFailed);
}

bool ACSProvider::Hold(const QString &sessionId, int callId)
{
    return CallOperation(
        QStringLiteral("call/hold -  session_id: %1 call_id: %2").arg(sessionId).arg(callId),
        [this, sessionId, callId](
            api::API *api) { return api->PostCallHold(m_apiKey, sessionId, callId); },
        &IACSProvider::holdSucceeded, callId, &IACSProvider::holdFailed);
}

bool ACSProvider::Connect(const QString &sessionId, int callId, int otherCallId)
{
    // Reported with the first call's id.
    return CallOperation(
        QStringLiteral("call/connect -  session_id: %1 call_id: %2 call_id2: %3")
            .arg(sessionId)
            .arg(callId)
            .arg(otherCallId),
        [this, sessionId, callId, otherCallId](api::API *api) {
            return api->PostCallConnect(m_apiKey, sessionId, callId, otherCallId);
        },
        &IACSProvider::connectSucceeded, callId, &IACSProvider::connectFailed);
}

bool ACSProvider::RecordingStart(const QString &sessionId, int callId)
{
    return CallOperation(
        QStringLiteral("call/recordingStart -  session_id: %1 call_id: %2")
            .arg(sessionId)
            .arg(callId),
        [this, sessionId, callId](
            api::API *api) { return api->PostRecordingStart(m_apiKey, sessionId, callId); },
        &IACSProvider::recordingSucceeded, callId, &IACSProvider::recordingFailed);
}

// --- Slots --------------------------------------------------------------------------------------

void ACSProvider::OnApiKeyGenerated(const QJsonObject &json)
{
    // A reply without a textual "api_key" leaves the key empty, which WithKey treats as none held,
    // so the next command asks again.
    m_apiKey = json.value(QLatin1String("api_key")).toString();
}

void ACSProvider::OnApiKeyGenerateFailed(int code, const QString &text)
{
    // Only logs. The lambdas that call this report the failure, because they know which command
    // was waiting for the key.
    LOG_DEBUG() << QStringLiteral("Failed to generate API key: %1 (%2)").arg(code).arg(text);
}

void ACSProvider::OnInviterFinished(const AudioConfIdent &confIdent)
{
    // The signal goes out before the inviter is scheduled for deletion; sender() is null if the
    // slot is called directly and not through a signal.
    emit membersAdded(confIdent);
    if (sender())
        sender()->deleteLater();
}

void ACSProvider::OnInviterFailed(int code, const QString &text)
{
    emit membersAddFailed(code, text);
    if (sender())
        sender()->deleteLater();
}

void ACSProvider::OnBeforeRetryOnAuthorized()
{
    // An empty key is the mark for "none held"; the next WithKey then fetches one under the
    // current authorisation.
    m_apiKey.clear();
}

} // namespace ks::vpbx::audio
