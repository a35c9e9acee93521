/*
 * Supplies neutral answers and empty operations for calls without media, so that a deriving call
 * overrides just what it needs. The base itself keeps the activation flag, the hidden flag, the
 * contact and whether the end was announced. A deriving call keeps its own state and passes it to
 * EmitStateSignal, which turns it into the matching signal.
 */
#include "libks/call/nomediacall.h"

#include "common/logger/logger.h"

namespace ks::call {

// The pointer is kept and followed at each log line, so the messages appear under the deriving
// file's category.
NoMediaCall::NoMediaCall(const char *const *logCategory)
    : m_logCategory(logCategory)
{
}

NoMediaCall::~NoMediaCall() = default;

bool NoMediaCall::IsActive() const
{
    return m_active;
}

int NoMediaCall::GetUserAgentNumber() const
{
    return 0;
}

QString NoMediaCall::GetDialedDTMF() const
{
    return {};
}

QString NoMediaCall::GetReceivedDTMF() const
{
    return {};
}

bool NoMediaCall::IsMuted() const
{
    return false;
}

bool NoMediaCall::IsCameraOn() const
{
    return false;
}

QString NoMediaCall::GetUserAgentInfo() const
{
    return {};
}

QString NoMediaCall::GetUserAgentInfo2() const
{
    return {};
}

QString NoMediaCall::GetUserAgentInfo3() const
{
    return {};
}

QString NoMediaCall::GetAudioConferenceID() const
{
    return {};
}

QString NoMediaCall::GetVideoConferenceID() const
{
    return {};
}

bool NoMediaCall::IsReservedFlag() const
{
    return false;
}

QObject *NoMediaCall::GetReservedObject() const
{
    return nullptr;
}

QStringList NoMediaCall::GetReservedListA() const
{
    return {};
}

QStringList NoMediaCall::GetReservedListB() const
{
    return {};
}

void NoMediaCall::ReservedActionA() { }
void NoMediaCall::ReservedActionB() { }
void NoMediaCall::ReservedActionC() { }
void NoMediaCall::ReservedActionD() { }

void NoMediaCall::ReplaceContact(ks::phone::ContactContextPtr contact)
{
    // A null or unchanged contact is refused with a log entry and no stateChanged, so listeners
    // hear of real replacements.
    if (!contact || contact == m_contact) {
        KS_LOG_TO(*m_logCategory, common::logger::Error) << "ReplaceContact(): bad contact!";
        return;
    }
    m_contact = contact;
    emit stateChanged();
}

int NoMediaCall::GetQuality() const
{
    // A constant, as there is no media stream to measure.
    return 100;
}

void NoMediaCall::Activate()
{
    if (m_active)
        return;
    KS_LOG_TO(*m_logCategory, common::logger::Debug) << "activating...";
    // Slots of activating still see IsActive() false and slots of activated see it true; a call
    // already active emits neither.
    emit activating();
    m_active = true;
    KS_LOG_TO(*m_logCategory, common::logger::Debug) << "activated.";
    emit activated();
}

void NoMediaCall::Deactivate()
{
    if (!m_active)
        return;
    KS_LOG_TO(*m_logCategory, common::logger::Debug) << "deactivating...";
    // The mirror of Activate: during deactivating the call still counts as active, and the flag
    // falls before deactivated.
    emit deactivating();
    m_active = false;
    KS_LOG_TO(*m_logCategory, common::logger::Debug) << "deactivated.";
    emit deactivated();
}

void NoMediaCall::Accept() { }
// A call that can be answered overrides this, as VideoCall does.
void NoMediaCall::Answer(bool) { }
void NoMediaCall::Mute() { }
void NoMediaCall::UnMute() { }
void NoMediaCall::StartVideo() { }
void NoMediaCall::StopVideo() { }
void NoMediaCall::Dial(QChar) { }
void NoMediaCall::Dial(const QString &) { }
void NoMediaCall::SetRepeate(bool) { }

void NoMediaCall::EmitStateSignal(CallState state)
{
    switch (state) {
    case OFFERED:
        emit offered();
        break;
    case DIALING:
        emit dialing();
        break;
    case PROCEEDING:
        emit proceeding();
        break;
    case ALERTING:
        emit alerting();
        break;
    case CONNECTING:
        emit connecting();
        break;
    case ANSWERING:
        emit answering();
        break;
    case HOLD:
        emit holding();
        break;
    case ONHOLD:
        emit onhold();
        break;
    case DISCONNECTING:
        emit disconnecting();
        break;
    case DISCONNECTED:
        emit disconnected();
        // The flag is set before the signal, so a slot that leads back here cannot cause a second
        // finished. The disconnected signal has no such guard and goes out on each pass.
        if (!m_finished) {
            m_finished = true;
            emit finished();
        }
        break;
    // Ringing and connected end up here without a signal; VideoCall emits those two itself.
    default:
        break;
    }
}

bool NoMediaCall::IsHidden()
{
    return m_hidden;
}

} // namespace ks::call
