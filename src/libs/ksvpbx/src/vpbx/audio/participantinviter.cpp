/*
 * Invites a list of numbers into a conference with one request at a time. start() stores the list
 * and sends the first invitation; after that each finished request calls next(), which moves the
 * cursor and sends the following one, until the list ends or a number fails. A non-empty m_pending
 * marks a running task, so it is cleared before finished() or failed() is emitted, and a slot can
 * call start() again from there.
 */
#include "vpbx/audio/participantinviter.h"

#include "common/logger/logger.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbx/audio/acsprovider.h"
#include "vpbx/vpbx.h"

KS_LOG_CATEGORY("ksvpbx.audio");

namespace ks::vpbx::audio {

ParticipantInviter::ParticipantInviter(VPBX *session, ACSProvider *provider)
    : QObject(provider)
    , m_session(session)
    , m_provider(provider)
{
}

ParticipantInviter::~ParticipantInviter() = default;

bool ParticipantInviter::start(
    const ks::phone::AudioConfIdent &identity, const QStringList &numbers)
{
    if (!m_pending.isEmpty()) {
        LOG_DEBUG() << "Error. This object is already busy with the task";
        return false;
    }
    if (!m_session || numbers.isEmpty())
        return false;
    m_identity = identity;
    m_pending = numbers;
    m_added.clear();
    m_cursor = std::make_unique<Cursor>(Cursor { numbers, 0 });
    // An unsendable first number is told by the return value alone; failed() is not emitted for
    // it.
    if (next() == Next::Sent)
        return true;
    m_pending.clear();
    return false;
}

ParticipantInviter::Next ParticipantInviter::next()
{
    if (!m_cursor || m_cursor->position >= m_cursor->numbers.size())
        return Next::Done;
    if (!m_session)
        return Next::Unsendable;
    // The cursor moves before the request is built: of three numbers with the second unsendable,
    // position ends at 2 and the log reads 1 of 3.
    const QString number = m_cursor->numbers.at(m_cursor->position++);
    api::Request *request = m_session->GetApi()->PostConferenceAdd(
        m_identity.sessionId, m_identity.account, m_identity.extra, m_identity.id, number);
    if (!request)
        return Next::Unsendable;
    m_inFlight = number;
    connect(request, &api::Request::finished, this, &ParticipantInviter::OnNextFinished);
    connect(request, &api::Request::failed, this, &ParticipantInviter::OnNextError);
    // A renewed key replaces m_identity.account, which each request is built with, so later
    // invitations and the identity in finished() carry it.
    m_provider->RenewKeyOnResend(
        request, [this](int code, const QString &text) { OnNextError(code, text); },
        [this](const QString &key) { m_identity.account = key; });
    return Next::Sent;
}

void ParticipantInviter::OnNextFinished()
{
    m_added.append(m_inFlight);
    switch (next()) {
    case Next::Sent:
        return;
    case Next::Done: {
        m_pending.clear();
        ks::phone::AudioConfIdent added = m_identity;
        added.members = m_added;
        emit finished(added);
        return;
    }
    case Next::Unsendable:
        // Only numbers really added may be reported as added.
        m_pending.clear();
        LOG_DEBUG() << "The next member could not be invited; " << m_added.size() << " of "
                    << m_cursor->numbers.size() << " were added.";
        emit failed(0, QStringLiteral("Unable to send request"));
        return;
    }
}

void ParticipantInviter::OnNextError(int code, const QString &text)
{
    LOG_DEBUG() << QStringLiteral("Failed to add member to: %1 (%2)").arg(code).arg(text);
    m_pending.clear();
    emit failed(code, text);
}

} // namespace ks::vpbx::audio
