/*
 * Keeps the settings of one SIP account in a local record and stands between the application and
 * the stack account made from it. The inline setters write the record and mark it changed without
 * touching the stack; sending the record clears the mark. Events travel the other way: the stack
 * calls the member handler, and the private slots receive what its signals carry. CCall uses
 * StackAccount() both to place calls and to check that an incoming call belongs to this account.
 */
#pragma once

#include <QtCore/QWeakPointer>

#include "KavroSIP/account.h"
#include "useragent/account/caccounteventhandler.h"
#include "useragent/account/iaccount.h"

namespace KUA {

/// One SIP account of the stack behind the account interface. The stack account is
/// created at the first Register or Update.
class KUA_EXPORT CAccount : public IAccount
{
    Q_OBJECT

public:
    CAccount(const QSharedPointer<ICore> &core, const AccountParams &params);
    ~CAccount() override;

    // Has to be called once the object is owned by a shared pointer, since the constructor cannot
    // know that pointer. The reference is weak, so the account does not keep itself alive.
    void SetSelf(const QWeakPointer<IAccount> &self) { m_self = self; }
    /// The stack account, or null before it is created.
    KavroSIP::IAccount *StackAccount() const { return m_stackAccount; }

    int Register() override;
    int UnRegister() override;
    int RefreshRegistration() override;
    int Update() override;
    ICallPtr MakeCall(const QString &target, bool flagA, bool flagB) override;
    ICallPtr MakeCallEx(const QString &target, const QString &textA, const QString &textB) override;
    QSharedPointer<ICore> GetCore() override;
    int GetRegState() override;
    QString GetRegStatusText() override;
    int GetRegStatusCode() override;
    quint32 GetStackValue() override;
    // Returned by value, so later setter calls do not change a record the caller already took.
    AccountParams GetParams() override;
    bool SetParams(const AccountParams &params) override;
    const QString &GetTag() override { return m_tag; }
    // This getter and the text getters below return references into m_params: a later setter call
    // changes what a kept reference shows, so copy the text if the old value matters.
    const QString &GetUserName() override { return m_params.userName; }
    const QString &GetPassword() override { return m_params.password; }
    const QString &GetRegistrar() override { return m_params.registrar; }
    const QString &GetDomain() override { return m_params.domain; }
    const QString &GetOutboundProxy() override { return m_params.outboundProxy; }
    const QString &GetDisplayText() override { return m_params.displayText; }
    const QString &GetSpareText() override { return m_params.spareText; }
    quint32 GetRegistrationExpires() override { return m_params.registrationExpires; }
    quint32 GetSecondTimerValue() override { return m_params.secondTimerValue; }
    quint32 GetThirdTimerValue() override { return m_params.thirdTimerValue; }
    // The tag lies outside m_params, so changing it leaves no pending change for the stack.
    void SetTag(const QString &tag) override { m_tag = tag; }
    // Goes through Set, as do the setters below that name a field of m_params: the new value waits
    // in the record until it is sent.
    void SetUserName(const QString &value) override { Set(m_params.userName, value); }
    void SetPassword(const QString &value) override { Set(m_params.password, value); }
    void SetRegistrar(const QString &value) override { Set(m_params.registrar, value); }
    void SetDomain(const QString &value) override { Set(m_params.domain, value); }
    void SetOutboundProxy(const QString &value) override { Set(m_params.outboundProxy, value); }
    void SetDisplayText(const QString &value) override { Set(m_params.displayText, value); }
    void SetSpareText(const QString &value) override { Set(m_params.spareText, value); }
    void SetRegistrationExpires(quint32 value) override
    {
        Set(m_params.registrationExpires, value);
    }
    void SetSecondTimerValue(quint32 value) override { Set(m_params.secondTimerValue, value); }
    void SetThirdTimerValue(quint32 value) override { Set(m_params.thirdTimerValue, value); }
    IDevicePtr GetVideoCaptureDevice() override;
    int SetVideoCaptureDevice(const IDevicePtr &device) override;
    IDevicePtr GetVideoRenderDevice() override;
    int SetVideoRenderDevice(const IDevicePtr &device) override;
    int SendSMS(const QString &number, const QString &text, void *userData) override;
    QString BuildUri(const QString &number) override;
    quint8 GetTransportOption() override;
    bool SetTransportOption(quint8 option) override;
    quint8 GetAccountOption() override;
    bool SetAccountOption(quint8 option) override;
    bool SetLocalPortRange(quint32 first, quint32 last) override;
    void GetLocalPortRange(quint32 *first, quint32 *last) override;
    quint8 GetSecondOption() override { return m_params.secondOption; }
    void SetSecondOption(quint8 option) override { Set(m_params.secondOption, option); }
    void SetKeepAliveInterval(quint32 seconds) override
    {
        Set(m_params.keepAliveInterval, seconds);
    }
    quint32 GetKeepAliveInterval() override { return m_params.keepAliveInterval; }
    bool SubscribeToPresence(const QString &target) override;
    bool UnsubscribeFromPresence(const QString &target) override;

private slots:
    // The slots mirror the handler's signals argument for argument. State, code and text come with
    // the event, so a slot need not ask the stack account for values that may have moved on.
    void OnRegStateChanged(KavroSIPAdapter::IAccount account, int state, int code, QString status);
    void OnRegisterError(KavroSIPAdapter::IAccount account, int state, int error, QString status);
    void OnRegisterFailed(KavroSIPAdapter::IAccount account, int state, int error, QString status);
    void OnUnRegisterError(KavroSIPAdapter::IAccount account, int state, int error, QString status);
    void OnUnRegisterFailed(
        KavroSIPAdapter::IAccount account, int state, int error, QString status);
    void OnIncomingCall(KavroSIPAdapter::IAccount account, KavroSIPAdapter::ICall call);
    void OnCallNotify(KavroSIPAdapter::IAccount account, KavroSIPAdapter::ICallInfo info);
    void OnCallRecordNotify(
        KavroSIPAdapter::IAccount account, KavroSIPAdapter::ICallRecordInfo info);
    void OnSMSReceived(KavroSIPAdapter::IAccount account, QString number, QString text);
    void OnSMSDeliveryStatus(KavroSIPAdapter::IAccount account, void *userData, QString number,
        int code, QString status);
    void OnPresenceUpdated(KavroSIPAdapter::IAccount account, QString number, int state);

private:
    // Writes the field and raises the pending flag only on a real change. With registrationExpires
    // at 3600, setting 3600 again leaves m_dirty as it was, while setting 600 stores the value and
    // makes m_dirty 1. A setter that bypasses this leaves its change unmarked.
    template<class T>
    void Set(T &field, const T &value)
    {
        if (field != value) {
            field = value;
            m_dirty = 1;
        }
    }
    bool CreateStackAccount();
    /// Sends the record to the stack account; clears the pending-change flag.
    int SendRecord();
    /// An option the account applies live: the flag keeps a pending change it finds.
    template<class Interface, class Apply>
    bool SetLiveOption(quint8 &field, quint8 value, Apply apply);
    IDevicePtr WrapVideoDevice(KavroSIP::IReference *device, bool capture);
    int SetVideoDevice(const IDevicePtr &device, bool capture);

    QWeakPointer<IAccount> m_self;
    // A strong reference: the core lives at least as long as this account, so a strong reference
    // from the core back to the account would keep both alive.
    QSharedPointer<ICore> m_core;
    // A bare pointer, null until the stack account exists; CCall refuses to place an outgoing call
    // while it is null.
    KavroSIP::IAccount *m_stackAccount = nullptr;
    // Held by value, so it dies with the account. The stack gets a plain pointer to it and its
    // reference operations count nothing, so the stack must have let go of it before this member
    // is destroyed.
    KavroSIPAdapter::CAccountEventHandler m_handler;
    AccountParams m_params;
    QString m_tag;
    // Nonzero while m_params holds changes the stack account has not been given.
    quint8 m_dirty = 0;
};

} // namespace KUA
