/*
 * Lets clients handle calls, accounts, devices and tones without depending on the class that does
 * the work. Requests go in through the pure virtual methods, and changes to the calls come back
 * through the four signals, which are declared here so that a client can connect through the
 * interface alone.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include "useragent/account/iaccount.h"
#include "useragent/call/icall.h"
#include "useragent/iunknown.h"
#include "useragent/media/mediatypes.h"

namespace KUA {

/// The accounts' calls, the one active call, the audio devices and the call tones.
class KUA_EXPORT ICallManager : public IUnknown
{
    Q_OBJECT

public:
    virtual ICallPtr GetActiveCall() = 0;
    // Returned by value, so a caller walks its own copy of the list, which later additions and
    // removals do not touch.
    virtual QList<ICallPtr> GetCalls() = 0;
    virtual QList<ICallPtr> GetEndedCalls() = 0;
    virtual bool ActivateCall(const ICallPtr &call) = 0;
    virtual ICallPtr MakeCall(const IAccountPtr &account, const QString &target, bool flag) = 0;
    // Starts from an existing call instead of an account, so the caller need not name one.
    virtual ICallPtr MakeCallFrom(const ICallPtr &call, const QString &target) = 0;
    virtual QList<IAccountPtr> GetAccounts() = 0;
    virtual bool AddAccount(const IAccountPtr &account) = 0;
    virtual bool RemoveAccount(const IAccountPtr &account) = 0;
    virtual IAudioInputDevicePtr GetAudioInputDevice() = 0;
    virtual int SetAudioInputDevice(const IDevicePtr &device) = 0;
    virtual IAudioOutputDevicePtr GetAudioOutputDevice() = 0;
    virtual int SetAudioOutputDevice(const IDevicePtr &device) = 0;
    virtual IAudioOutputDevicePtr GetSecondaryAudioOutputDevice() = 0;
    virtual int SetSecondaryAudioOutputDevice(const IDevicePtr &device) = 0;
    virtual quint32 GetTone(int index) = 0;
    virtual quint32 SetTone(int index, quint32 tone) = 0;
    virtual int GetEndedCallsLimit() = 0;
    virtual int SetEndedCallsLimit(int limit) = 0;
    virtual int GetMaximumCalls() = 0;
    virtual int SetMaximumCalls(int maximum) = 0;
    virtual int GetDisconnectDelay() = 0;
    virtual int SetDisconnectDelay(int milliseconds) = 0;

signals:
    // Being listed and being active are reported separately: created and removed concern the
    // first, activated and deactivated the second.
    void callCreated(KUA::ICallPtr call);
    void callRemoved(KUA::ICallPtr call);
    void callDeactivated(KUA::ICallPtr call);
    void callActivated(KUA::ICallPtr call);
};

using ICallManagerPtr = QSharedPointer<ICallManager>;

} // namespace KUA
