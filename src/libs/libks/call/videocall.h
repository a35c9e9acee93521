#pragma once

#include <functional>
#include <optional>

#include "libks/call/nomediacall.h"

namespace ks::addressbook {
class AddressBookManager;
}

namespace ks::call {

/// A colleague's invitation to a video meeting, ringing like a telephone call. It carries
/// no media: answering asks for the meeting to be opened (`answer`) and ends the call; an
/// invitation nobody answers ends by itself. GUI thread only.
class LIBKS_EXPORT VideoCall : public NoMediaCall
{
    Q_OBJECT

public:
    /// How long an invitation rings.
    static constexpr int RingingLimitMs = 120000;

    /// The caller's contact from the employees' book: no value when the caller is no
    /// employee; a value (null when the book has no context for the employee's internal
    /// number yet) when they are.
    using ContactLookup =
        std::function<std::optional<ks::phone::ContactContextPtr>(const QString &account)>;

    /// `fromAccount` is the caller's chat account; its part before "@" is kept.
    VideoCall(const QString &fromAccount, const QString &accessKey, ContactLookup lookup = {},
        int ringingLimitMs = RingingLimitMs);
    ~VideoCall() override;

    /// The caller's account, without its domain.
    QString GetAccount() const { return m_account; }
    QString GetAccessKey() const { return m_accessKey; }
    /// Rings until answered, dropped, or the ringing limit passes.
    void StartRinging();

    CallState GetState() const override;
    int GetDirection() const override;
    int GetDuration() const override;
    ks::phone::ContactContextPtr GetContactContext() const override;
    /// "vkcall_" and the access key.
    QString GetCallID() const override;
    int GetTone() const override;
    bool WasConnected() const override;
    bool IsHeld() const override;
    /// Null: a video call belongs to no telephony account.
    QObject *GetAccountObject() const override;
    bool IsRecording() const override;
    QDateTime GetCreateTime() const override;
    int GetDisconnectCode() const override;
    int GetRecordDuration() const override;
    bool IsRecordRequested() const override;
    QString GetSwitchCallID() const override;
    QString GetContextID() const override;
    QString GetSessionID() const override;
    /// The access key.
    QString GetUserAgentInfo3() const override;
    bool IsVideoCall() const override;
    bool IsVideoConference() const override;

public slots:
    /// Asks for the meeting to be joined, then ends the call.
    void Answer(bool video) override;
    void Hold() override;
    void UnHold() override;
    void Drop(int code = 0) override;
    void BlindTransfer(const QString &number) override;
    void Transfer() override;
    void TransferTo(ks::phone::ICallPtr call) override;
    void StartRecord() override;
    bool AddToConference(const QStringList &members) override;
    bool Hide() override;

signals:
    void answer(const QString &accessKey, bool videoOn);

private slots:
    void SetState(ks::phone::ICall::CallState state);

private:
    QString m_account;
    QString m_accessKey;
    ContactLookup m_lookup;
    int m_ringingLimitMs;
    CallState m_state = NONE;
    Tones m_tone = Tones::RINGING;
};

/// The look-up of a video call's caller in the employees' book of the address book that
/// `books` gives when asked (null: no address book yet, nobody is an employee): by contact
/// id, else by chat account; the caller's context is the book's for the internal number.
LIBKS_EXPORT VideoCall::ContactLookup EmployeeContactLookup(
    std::function<ks::addressbook::AddressBookManager *()> books);

} // namespace ks::call
