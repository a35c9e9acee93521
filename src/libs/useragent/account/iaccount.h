/*
 * Defines the account as the rest of the program sees it: commands and settings as virtual
 * methods, results and events as signals. Callers hold it through IAccountPtr and need no stack
 * types; CAccount implements it. Commands answer at once with a code, a flag or a pointer, while
 * registration progress, incoming calls and message delivery arrive later through the signals, so
 * connect to them before issuing a command.
 */
#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "useragent/account/accountparams.h"
#include "useragent/call/icall.h"
#include "useragent/callinfo/icallinfo.h"
#include "useragent/callinfo/icallrecordinfo.h"
#include "useragent/iunknown.h"
#include "useragent/media/mediatypes.h"

namespace KUA {

// A forward declaration is enough for a QSharedPointer in a signature; code that uses the core
// itself must include its header.
class ICore;

/// One SIP account of the stack.
class KUA_EXPORT IAccount : public IUnknown
{
    Q_OBJECT

public:
    virtual int Register() = 0;
    virtual int UnRegister() = 0;
    /// Sends a fresh REGISTER while registered: a registrar that restarted knows us again.
    virtual int RefreshRegistration() = 0;
    virtual int Update() = 0;
    // Calls come back as pointers and not as codes, so null is the only way left to report here
    // that no call was placed.
    virtual ICallPtr MakeCall(const QString &target, bool flagA, bool flagB) = 0;
    virtual ICallPtr MakeCallEx(
        const QString &target, const QString &textA, const QString &textB) = 0;
    virtual QSharedPointer<ICore> GetCore() = 0;
    virtual int GetRegState() = 0;
    virtual QString GetRegStatusText() = 0;
    virtual int GetRegStatusCode() = 0;
    virtual quint32 GetStackValue() = 0;
    virtual AccountParams GetParams() = 0;
    virtual bool SetParams(const AccountParams &params) = 0;
    // The text getters return references into the implementation, so an override must return a
    // stored string and not a temporary.
    virtual const QString &GetTag() = 0;
    virtual const QString &GetUserName() = 0;
    virtual const QString &GetPassword() = 0;
    virtual const QString &GetRegistrar() = 0;
    virtual const QString &GetDomain() = 0;
    virtual const QString &GetOutboundProxy() = 0;
    virtual const QString &GetDisplayText() = 0;
    virtual const QString &GetSpareText() = 0;
    virtual quint32 GetRegistrationExpires() = 0;
    virtual quint32 GetSecondTimerValue() = 0;
    virtual quint32 GetThirdTimerValue() = 0;
    virtual void SetTag(const QString &tag) = 0;
    virtual void SetUserName(const QString &value) = 0;
    virtual void SetPassword(const QString &value) = 0;
    virtual void SetRegistrar(const QString &value) = 0;
    virtual void SetDomain(const QString &value) = 0;
    virtual void SetOutboundProxy(const QString &value) = 0;
    virtual void SetDisplayText(const QString &value) = 0;
    virtual void SetSpareText(const QString &value) = 0;
    virtual void SetRegistrationExpires(quint32 value) = 0;
    virtual void SetSecondTimerValue(quint32 value) = 0;
    virtual void SetThirdTimerValue(quint32 value) = 0;
    virtual IDevicePtr GetVideoCaptureDevice() = 0;
    virtual int SetVideoCaptureDevice(const IDevicePtr &device) = 0;
    virtual IDevicePtr GetVideoRenderDevice() = 0;
    virtual int SetVideoRenderDevice(const IDevicePtr &device) = 0;
    // userData is an opaque tag that comes back with smsDeliveryStatus and lets the caller match a
    // status to its message. Whatever it points to must stay valid until then.
    virtual int SendSMS(const QString &number, const QString &text, void *userData) = 0;
    /// The SIP URI to dial for a number, or empty when the number cannot be one.
    virtual QString BuildUri(const QString &number) = 0;
    virtual quint8 GetTransportOption() = 0;
    virtual bool SetTransportOption(quint8 option) = 0;
    virtual quint8 GetAccountOption() = 0;
    virtual bool SetAccountOption(quint8 option) = 0;
    virtual bool SetLocalPortRange(quint32 first, quint32 last) = 0;
    // Returns both ends of the range through the pointers, so the caller supplies storage for
    // each.
    virtual void GetLocalPortRange(quint32 *first, quint32 *last) = 0;
    virtual quint8 GetSecondOption() = 0;
    virtual void SetSecondOption(quint8 option) = 0;
    virtual void SetKeepAliveInterval(quint32 seconds) = 0;
    virtual quint32 GetKeepAliveInterval() = 0;
    virtual bool SubscribeToPresence(const QString &target) = 0;
    virtual bool UnsubscribeFromPresence(const QString &target) = 0;

signals:
    // The stack account is left out of the signals: a receiver connected to several accounts has
    // to tell them apart by the sender.
    void regStateChanged(int state, int code, QString status);
    void registerError(int state, int error, QString status);
    void registerFailed(int state, int error, QString status);
    void unRegisterError(int state, int error, QString status);
    void unRegisterFailed(int state, int error, QString status);
    void registering();
    void registered();
    void unregistering();
    void unregistered();
    // The pointer types carry their namespace so that the recorded signature matches the same type
    // wherever a receiver lives.
    void incomingCall(KUA::ICallPtr call);
    void callNotify(KUA::ICallInfoPtr info);
    void callRecordNotify(KUA::ICallRecordInfoPtr info);
    void smsReceived(QString number, QString text);
    void smsDeliveryStatus(void *userData, QString number, int code, QString status);
    void presenceUpdated(QString number, int presence);
};

using IAccountPtr = QSharedPointer<IAccount>;

} // namespace KUA
