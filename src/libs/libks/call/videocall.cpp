/*
 * Presents a video meeting invitation as a call that rings and then ends. StartRinging, Answer,
 * Drop and the ringing timer move the state through SetState, which ignores a state already
 * reached and otherwise stores it before emitting any signal. The caller's contact is looked up on
 * request through a function given to the constructor, and EmployeeContactLookup builds such a
 * function over the employees' book.
 */
#include "libks/call/videocall.h"

#include <QtCore/QTimer>

#include <algorithm>

#include "common/contact/icontactcontext.h"
#include "common/logger/logger.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"

KS_LOG_CATEGORY("libks.videocall");

namespace ks::call {

// The account is cut at the first "@": "1234@chat" gives "1234", and a text without "@" is kept
// whole.
VideoCall::VideoCall(
    const QString &fromAccount, const QString &accessKey, ContactLookup lookup, int ringingLimitMs)
    : NoMediaCall(&ks_logCategory)
    , m_account(fromAccount.section(QLatin1Char('@'), 0, 0))
    , m_accessKey(accessKey)
    , m_lookup(std::move(lookup))
    , m_ringingLimitMs(ringingLimitMs)
{
}

VideoCall::~VideoCall() = default;

// With the default limit of 120000 ms, an invitation left alone ends after two minutes.
void VideoCall::StartRinging()
{
    SetState(RINGING);
    // Bound to the call: gone with it, and harmless once the call has ended.
    QTimer::singleShot(m_ringingLimitMs, this, [this] { SetState(DISCONNECTED); });
}

ks::phone::ICall::CallState VideoCall::GetState() const
{
    return m_state;
}

int VideoCall::GetDirection() const
{
    return 1;
}

int VideoCall::GetDuration() const
{
    return 0;
}

ks::phone::ContactContextPtr VideoCall::GetContactContext() const
{
    // A null contact does not count as cached, so the lookup runs again. A contact set by
    // ReplaceContact is found here and wins over the lookup.
    if (const auto cached = CachedContact())
        return cached;
    // No lookup function and a lookup without a value are treated alike: a contact made from the
    // bare account is cached below and stays.
    const std::optional<ks::phone::ContactContextPtr> employee =
        m_lookup ? m_lookup(m_account) : std::nullopt;
    // An employee whose context is not there yet is asked for again next time.
    if (employee)
        CacheContact(*employee);
    else
        CacheContact(common::contact::CreateInstance(m_account, QString(), QString(), QString()));
    return CachedContact();
}

QString VideoCall::GetCallID() const
{
    return QStringLiteral("vkcall_%1").arg(m_accessKey);
}

int VideoCall::GetTone() const
{
    return int(m_tone);
}

bool VideoCall::WasConnected() const
{
    // Relies on the order of the CallState enumerators, as Hide does.
    return m_state >= CONNECTED;
}

bool VideoCall::IsHeld() const
{
    return m_state == HOLD;
}

QObject *VideoCall::GetAccountObject() const
{
    return nullptr;
}

bool VideoCall::IsRecording() const
{
    return false;
}

QDateTime VideoCall::GetCreateTime() const
{
    return {};
}

int VideoCall::GetDisconnectCode() const
{
    return 0;
}

int VideoCall::GetRecordDuration() const
{
    return 0;
}

bool VideoCall::IsRecordRequested() const
{
    return false;
}

QString VideoCall::GetSwitchCallID() const
{
    return {};
}

QString VideoCall::GetContextID() const
{
    return {};
}

QString VideoCall::GetSessionID() const
{
    return {};
}

QString VideoCall::GetUserAgentInfo3() const
{
    return m_accessKey;
}

bool VideoCall::IsVideoCall() const
{
    return true;
}

bool VideoCall::IsVideoConference() const
{
    return true;
}

void VideoCall::Answer(bool video)
{
    // The request goes out before the state changes, so directly connected receivers still find
    // the call in its earlier state; disconnected and finished follow.
    emit answer(m_accessKey, video);
    SetState(DISCONNECTED);
}

void VideoCall::Hold() { }
void VideoCall::UnHold() { }

void VideoCall::Drop(int)
{
    // A call that has ended already said `finished`: once is what its holders expect.
    SetState(DISCONNECTED);
}

void VideoCall::BlindTransfer(const QString &) { }
void VideoCall::Transfer() { }
void VideoCall::TransferTo(ks::phone::ICallPtr) { }
void VideoCall::StartRecord() { }

bool VideoCall::AddToConference(const QStringList &)
{
    return false;
}

bool VideoCall::Hide()
{
    SetHidden();
    // Hiding silences the tone before connection but leaves the state alone, so the ringing limit
    // keeps running. A second Hide finds the tone at NONE and emits nothing.
    if (m_state < CONNECTED && m_tone != Tones::NONE) {
        m_tone = Tones::NONE;
        emit toneChanged();
    }
    return true;
}

void VideoCall::SetState(ks::phone::ICall::CallState state)
{
    // This check lets Drop, Answer and the timer all ask for DISCONNECTED while the signals go out
    // once.
    if (state == m_state)
        return;
    // Stored before the signals, so slots that call GetState() read the new state. The general
    // stateChanged comes before the signal of the particular state.
    m_state = state;
    emit stateChanged();
    if (state == RINGING) {
        emit ringing();
    } else if (state == CONNECTED) {
        // Activation comes first, so slots of connected find the call active.
        Activate();
        emit connected();
    } else {
        EmitStateSignal(state);
    }
}

VideoCall::ContactLookup EmployeeContactLookup(
    std::function<ks::addressbook::AddressBookManager *()> books)
{
    return [books = std::move(books)](
               const QString &account) -> std::optional<ks::phone::ContactContextPtr> {
        // The manager is asked for at every lookup, so an address book that appears later is used
        // without building a new function.
        ks::addressbook::AddressBookManager *manager = books ? books() : nullptr;
        const auto employees = manager ? manager->GetEmployeeAddressBook() : nullptr;
        auto employee = employees ? employees->GetContact(account) : nullptr;
        // The book keys its employees by their directory id; the chat names its account.
        if (!employee && employees) {
            // The list is held in a local so that both iterators belong to the same container
            // during the search.
            const auto all = employees->GetContacts();
            const auto it = std::find_if(all.cbegin(), all.cend(),
                [&account](const auto &contact) { return contact->GetAccount() == account; });
            if (it != all.cend())
                employee = *it;
        }
        if (!employee)
            return std::nullopt;
        // A null result here is still a value, meaning an employee without a context yet, unlike
        // the nullopt above. The manager cannot be null, since the employee came from its book.
        return ks::phone::ContactContextPtr(manager->FindContact(employee->GetInternalNumber()));
    };
}

} // namespace ks::call
