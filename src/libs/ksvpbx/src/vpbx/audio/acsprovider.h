#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

#include <functional>

#include "phone/iacsprovider.h"

namespace ks::vpbx {

class VPBX;

namespace api {
class API;
class Request;
} // namespace api

namespace audio {

/// Call control for the telephony engine over the session's web API: call-back, conferences
/// and their members, hang-up, hold, connect, transfer and recording. Every command carries
/// an API key, fetched once and kept until the service stops taking it, the session
/// re-authorises or signs out.
class ACSProvider : public ks::phone::IACSProvider
{
    Q_OBJECT

public:
    explicit ACSProvider(VPBX *session);
    ~ACSProvider() override;

    bool Callback(const QString &from, const QString &to) override;
    /// A conference that starts by calling the user back at `number`.
    bool StartConference(const QString &number, const QStringList &members, int attempt) override;
    /// Turns the call into a conference (`conferenceId` 0) and invites the members, or invites
    /// them into the conference that runs.
    bool AddMembers(int conferenceId, const QString &sessionId, const QStringList &members,
        int attempt) override;
    /// Invites the members into a running conference, with the key held now.
    bool InviteMembers(
        int conferenceId, const QString &sessionId, const QStringList &members) override;
    bool Hangup(const QString &sessionId, int callId) override;
    bool Transfer(const QString &sessionId, const QString &method, int callId,
        const QString &number) override;
    bool Hold(const QString &sessionId, int callId) override;
    bool Connect(const QString &sessionId, int callId, int otherCallId) override;
    bool RecordingStart(const QString &sessionId, int callId) override;

    using FailureHandler = std::function<void(int, const QString &)>;
    /// Gives a command that the service refused for its token a new key before it is sent
    /// again: the old key belonged to the refused token. `onNewKey` learns the key.
    void RenewKeyOnResend(api::Request *command, const FailureHandler &onFailure,
        const std::function<void(const QString &)> &onNewKey = {});

private slots:
    void OnApiKeyGenerated(const QJsonObject &json);
    void OnApiKeyGenerateFailed(int code, const QString &text);
    void OnInviterFinished(const ks::phone::AudioConfIdent &confIdent);
    void OnInviterFailed(int code, const QString &text);
    void OnBeforeRetryOnAuthorized();

private:
    using Failure = void (ks::phone::IACSProvider::*)(int, QString);
    using Success = void (ks::phone::IACSProvider::*)(int);
    using Continuation = std::function<bool()>;

    /// Runs the continuation once a key is held, asking for one first when needed.
    bool WithKey(const Continuation &continuation, Failure failure);
    /// Reports the command's outcome: `onFinished` on success, `failure` otherwise, with
    /// `onRenewal` taking a failure that means the key is no longer valid, when given.
    bool Watch(api::Request *request, const std::function<void(const QJsonObject &)> &onFinished,
        Failure failure, const FailureHandler &onRenewal = {});
    /// A call command: the log line, then the request once a key is held; `success` carries
    /// the call id.
    bool CallOperation(const QString &logLine,
        const std::function<api::Request *(api::API *)> &build, Success success, int callId,
        Failure failure);
    bool Callback_(const QString &from, const QString &to, int attempt);
    bool StartConference_(const QString &number, const QStringList &members, int attempt);
    bool AddMembers_(
        int conferenceId, const QString &sessionId, const QStringList &members, int attempt);
    bool StartInviter(const ks::phone::AudioConfIdent &identity, const QStringList &members);

    QPointer<VPBX> m_session;
    QString m_apiKey;
};

/// A new command id: a random UUID without braces.
QString NewCommandId();
/// Whether a failed command means its API key is no longer valid.
bool IsKeyRenewalCode(int code);

} // namespace audio
} // namespace ks::vpbx
