#include "libks/call/call.h"

#include <QtCore/QTimer>

#include "common/contact/icontactcontext.h"
#include "common/logger/logger.h"
#include "kschat/imessage.h"
#include "libks/call/ctimessage.h"
#include "phone/account/iaccount.h"
#include "phone/iphone.h"
#include "phone/membersadd.h"

KS_LOG_CATEGORY("libks.call");

namespace ks::call {

Call::Call(QSharedPointer<ks::phone::IAccount> account, ks::chat::IMessagePtr message)
    : NoMediaCall(&ks_logCategory)
    , m_account(std::move(account))
    , m_message(std::move(message))
    , m_pendingTimer(new QTimer(this))
{
    m_pendingTimer->setSingleShot(true);
    connect(m_pendingTimer, &QTimer::timeout, this, [this] { m_requestPending = false; });
}

Call::~Call() = default;

ks::phone::IPhone *Call::Phone() const
{
    return m_account ? m_account->GetPhone() : nullptr;
}

bool Call::IsOutgoing() const
{
    const auto payload = message::Payload(m_message);
    return payload && payload->IsOutgoing();
}

int Call::SecondCallId() const
{
    const auto payload = message::Payload(m_message);
    return payload ? payload->GetSecondCallId().toInt() : 0;
}

ks::phone::ICall::CallState Call::GetState() const
{
    return m_state;
}

int Call::GetDirection() const
{
    if (!message::Payload(m_message))
        return 0;
    return IsOutgoing() ? 2 : 1;
}

int Call::GetDuration() const
{
    return message::Duration(m_message);
}

ks::phone::ContactContextPtr Call::GetContactContext() const
{
    if (const auto cached = CachedContact())
        return cached;
    if (ks::phone::IPhone *phone = Phone()) {
        const QString id = GetCallID();
        const QList<ks::phone::ICallPtr> calls = phone->GetCalls();
        for (const ks::phone::ICallPtr &call : calls) {
            // The SIP leg of this call, when it reached the client: its context is better.
            const QStringList parts = call->GetSwitchCallID().split(QLatin1Char(':'));
            if (parts.size() >= 2 && parts.constLast() == id)
                return call->GetContactContext();
        }
    }
    const auto payload = message::Payload(m_message);
    if (!payload)
        return {};
    const auto &remote = payload->GetRemote();
    QString address = remote.address;
    address.remove(QStringLiteral("sip:"));
    const QStringList parts = address.split(QLatin1Char('@'));
    const QString number = parts.value(0);
    const QString host = parts.value(1);
    const QString extra = remote.number == number ? QString() : remote.number;
    CacheContact(common::contact::CreateInstance(number, host, QString(), extra));
    return CachedContact();
}

QString Call::GetCallID() const
{
    return QString::number(message::CallId(m_message));
}

int Call::GetTone() const
{
    return int(Tones::NONE);
}

bool Call::WasConnected() const
{
    return m_state >= CONNECTED;
}

bool Call::IsHeld() const
{
    return m_state == HOLD;
}

QObject *Call::GetAccountObject() const
{
    return m_account.data();
}

bool Call::IsRecording() const
{
    return m_recording;
}

QDateTime Call::GetCreateTime() const
{
    const auto payload = message::Payload(m_message);
    return payload ? payload->GetStartTime() : QDateTime();
}

int Call::GetDisconnectCode() const
{
    const auto payload = message::Payload(m_message);
    return payload ? payload->GetExtraValue() : 0;
}

int Call::GetRecordDuration() const
{
    const auto payload = message::Payload(m_message);
    if (!payload || !payload->GetAnswerTime().isValid())
        return 0;
    const QDateTime end =
        payload->GetEndTime().isValid() ? payload->GetEndTime() : QDateTime::currentDateTimeUtc();
    return static_cast<int>(payload->GetAnswerTime().msecsTo(end) / 1000);
}

bool Call::IsRecordRequested() const
{
    return m_recordRequested;
}

QString Call::GetSwitchCallID() const
{
    return {};
}

QString Call::GetContextID() const
{
    const auto payload = message::Payload(m_message);
    return payload ? QString::number(static_cast<quint64>(payload->GetContextId())) : QString();
}

QString Call::GetSessionID() const
{
    const auto payload = message::Payload(m_message);
    return payload ? payload->GetSessionId() : QString();
}

bool Call::IsVideoCall() const
{
    return false;
}

bool Call::IsVideoConference() const
{
    return false;
}

void Call::ClearPendingRequest()
{
    m_requestPending = false;
    m_pendingTimer->stop();
}

void Call::StartPendingRequest()
{
    m_requestPending = true;
    m_pendingTimer->start(RequestGuardMs);
}

void Call::Hold()
{
    if (m_requestPending || m_state == HOLD || m_state == ONHOLD)
        return;
    StartPendingRequest();
    ks::phone::IPhone *phone = Phone();
    if (phone && message::Payload(m_message))
        phone->Hold(GetSessionID(), SecondCallId());
}

void Call::UnHold()
{
    if (m_requestPending || m_state == CONNECTED)
        return;
    StartPendingRequest();
    ks::phone::IPhone *phone = Phone();
    if (phone && message::Payload(m_message))
        phone->Connect(GetSessionID(), int(message::CallId(m_message)), SecondCallId());
    Activate();
}

void Call::Drop(int)
{
    ks::phone::IPhone *phone = Phone();
    if (phone && message::Payload(m_message))
        phone->Hangup(GetSessionID(), int(message::CallId(m_message)));
    DropSilently();
}

void Call::BlindTransfer(const QString &number)
{
    QString target = number;
    if (number.contains(QLatin1Char('@')) && !number.startsWith(QLatin1String("sip:")))
        target = QStringLiteral("sip:") + number;
    ks::phone::IPhone *phone = Phone();
    if (phone && message::Payload(m_message))
        phone->Transfer(GetSessionID(), QStringLiteral("blind"), SecondCallId(), target,
            GetContextID().toULongLong());
}

void Call::Transfer()
{
    ks::phone::IPhone *phone = Phone();
    if (!phone)
        return;
    const ks::phone::ICallPtr current = phone->GetCurrentCall();
    if (current.data() == this) {
        LOG_ERROR() << "Call::Transfer(): can't transfer to self!";
        return;
    }
    TransferTo(current);
}

void Call::TransferTo(ks::phone::ICallPtr call)
{
    if (!call) {
        LOG_ERROR() << "Call::TransferTo(): call is NULL!";
        return;
    }
    LOG_DEBUG() << "Call::TransferTo(): call='" << call->GetCallID() << "'.";
    const auto contact = call->GetContactContext();
    BlindTransfer(contact ? contact->DisplayString() : QString());
}

void Call::StartRecord()
{
    m_recordRequested = true;
    ks::phone::IPhone *phone = Phone();
    if (phone && message::Payload(m_message))
        phone->RecordingStart(GetSessionID(), int(message::CallId(m_message)));
}

bool Call::AddToConference(const QStringList &members)
{
    m_conferencePending = true;
    ks::phone::IPhone *phone = Phone();
    if (!phone) {
        emit addToConferenceFinished(ks::phone::AddToConferenceResponse());
        return false;
    }
    // Success is the service's to say: the response follows its answer.
    ks::phone::AwaitMembersAdd(phone, this, GetSessionID(), [this](bool success) {
        ks::phone::AddToConferenceResponse response;
        response.success = success;
        emit addToConferenceFinished(response);
    });
    phone->AddMembersToCall(GetSessionID(), members);
    return true;
}

bool Call::Hide()
{
    SetHidden();
    return true;
}

void Call::Disconnect()
{
    SetState(DISCONNECTED);
}

void Call::DropSilently()
{
    // A call that has ended already said `finished`: once is what its holders expect.
    Disconnect();
}

void Call::SetState(ks::phone::ICall::CallState state)
{
    ClearPendingRequest();
    if (state == m_state)
        return;
    const CallState previous = m_state;
    m_state = state;
    emit stateChanged();
    if (state == CONNECTED) {
        Activate();
        // A call answered on another device without ringing here first still rang.
        if (!IsOutgoing() && previous < CONNECTED)
            emit ringing();
        emit connected();
    } else if (state != RINGING) {
        EmitStateSignal(state);
    }
}

void Call::UpdateCall()
{
    UpdateCall(m_message);
}

void Call::UpdateCall(const ks::chat::IMessagePtr &updated)
{
    const message::SwitchEvents events = message::Events(updated);
    LOG_DEBUG() << "Call::UpdateCall id=" << message::CallId(updated)
                << " old seq: " << m_lastSequence
                << " new seq:  " << (events.isEmpty() ? -1 : events.lastKey());
    const auto updatedPayload = message::Payload(updated);
    const bool ended = updatedPayload && updatedPayload->GetState() == message::PayloadEnded;
    m_message = updated;
    if (ended) {
        SetState(DISCONNECTED);
        LOG_DEBUG() << "Call ended  :" << GetCallID();
        return;
    }
    ApplyEvents();
}

void Call::ApplyEvents()
{
    const auto payload = message::Payload(m_message);
    if (!payload)
        return;
    const message::SwitchEvents events = payload->GetLegs();
    const bool outgoing = payload->IsOutgoing();
    bool ended = false;
    for (auto it = events.cbegin(); it != events.cend(); ++it) {
        if (it.key() <= m_lastSequence)
            continue;
        m_lastSequence = it.key();
        const int st = payload->GetState();
        const int type = it->type;
        LOG_DEBUG() << "Call " << GetCallID() << " changed " << it.key() << " "
                    << message::EventName(type) << " " << st;
        if (ended && type != message::RecordStart && type != message::RecordStop) {
            LOG_DEBUG() << "Call " << GetCallID()
                        << " ignoring event after disconnected:" << message::EventName(type);
            continue;
        }
        if (st == message::PayloadEnded) {
            SetState(DISCONNECTED);
            ended = true;
            continue;
        }
        switch (type) {
        case message::CallCreate:
            // A second creation means the events are out of step: apply none of the rest.
            if (m_state != NONE)
                return;
            if (outgoing) {
                SetState(DIALING);
                SetState(ALERTING);
            } else {
                SetState(RINGING);
            }
            break;
        case message::CallAnswer:
            if (outgoing && m_state == NONE) {
                SetState(DIALING);
                SetState(ALERTING);
            }
            SetState(CONNECTED);
            break;
        case message::LinkDestroy:
            SetState(HOLD);
            break;
        case message::LinkCreate:
            SetState(CONNECTED);
            break;
        case message::CallDestroy:
            SetState(DISCONNECTED);
            ended = true;
            break;
        case message::RecordStart:
            if (m_state < CONNECTED)
                SetState(CONNECTED);
            m_recording = true;
            emit recordStarted();
            break;
        case message::RecordStop:
            m_recording = false;
            emit recordStopped();
            break;
        case message::CallHold:
            // The hold that turning the call into a conference causes is no hold of the user's.
            if (m_conferencePending) {
                m_conferencePending = false;
                ClearPendingRequest();
            } else if (st == message::PayloadOnHold) {
                SetState(HOLD);
            } else if (st == message::PayloadTalking) {
                SetState(CONNECTED);
            } else {
                ClearPendingRequest();
            }
            break;
        default:
            break;
        }
    }
}

} // namespace ks::call
