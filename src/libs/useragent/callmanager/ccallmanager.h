/*
 * Follows the accounts it is given and the calls on them by means of signals. AppendCall lists a
 * call and connects its signals, after which the call's progress arrives in the OnCall slots. Most
 * of those slots carry no call argument, so Sender() has to tell which call is meant. The call
 * lists, the active call and the tone table are state common to the public methods and the slots,
 * so a change to one slot has to leave them consistent for the rest.
 */
#pragma once

#include <array>

#include "useragent/callmanager/icallmanager.h"
#include "useragent/core/icore.h"

namespace KUA {

/// The calls of the accounts it is given, the one active call, the chosen audio devices
/// and the progress tones of the active call.
class KUA_EXPORT CCallManager : public ICallManager
{
    Q_OBJECT

public:
    explicit CCallManager(const ICorePtr &core);
    ~CCallManager() override;

    ICallPtr GetActiveCall() override;
    QList<ICallPtr> GetCalls() override;
    QList<ICallPtr> GetEndedCalls() override;
    bool ActivateCall(const ICallPtr &call) override;
    ICallPtr MakeCall(const IAccountPtr &account, const QString &target, bool flag) override;
    ICallPtr MakeCallFrom(const ICallPtr &call, const QString &target) override;
    QList<IAccountPtr> GetAccounts() override;
    bool AddAccount(const IAccountPtr &account) override;
    bool RemoveAccount(const IAccountPtr &account) override;
    IAudioInputDevicePtr GetAudioInputDevice() override;
    int SetAudioInputDevice(const IDevicePtr &device) override;
    IAudioOutputDevicePtr GetAudioOutputDevice() override;
    int SetAudioOutputDevice(const IDevicePtr &device) override;
    IAudioOutputDevicePtr GetSecondaryAudioOutputDevice() override;
    int SetSecondaryAudioOutputDevice(const IDevicePtr &device) override;
    quint32 GetTone(int index) override;
    quint32 SetTone(int index, quint32 tone) override;
    int GetEndedCallsLimit() override;
    int SetEndedCallsLimit(int limit) override;
    int GetMaximumCalls() override;
    int SetMaximumCalls(int maximum) override;
    int GetDisconnectDelay() override;
    int SetDisconnectDelay(int milliseconds) override;

private slots:
    void OnAccountRegStateChanged(int state, int code, QString status);
    // The parameter type is spelled with its namespace because moc records it as text, and
    // string-based connections match signal and slot by that text.
    void OnAccountIncomingCall(KUA::ICallPtr call);
    void OnAccountCallNotify(KUA::ICallInfoPtr info);
    void OnAccountSMSReceived(QString number, QString text);
    void OnAccountSMSDeliveryStatus(void *userData, QString number, int code, QString status);
    // From here to OnCallDisconnectTimeout the parameters describe the event at most and never the
    // call it happened to.
    void OnCallStateChanged();
    void OnCallDisconnected();
    void OnCallProceeding();
    void OnCallAlerting();
    void OnCallRinging();
    void OnCallAnswering();
    void OnCallConnecting();
    void OnCallConnected();
    void OnCallReplaced();
    void OnCallTransferring();
    void OnCallTransferred();
    void OnCallRedirection(QString targetURI);
    void OnCallPutOnHold();
    void OnCallResumed();
    void OnCallHolded();
    void OnCallUnHolded();
    void OnCallTransferAccepted();
    void OnCallTransferUnavailable();
    void OnCallTransferComplete();
    void OnCallTransferFail();
    void OnCallAudioActive(bool rx, bool tx);
    void OnCallVideoActive(bool rx, bool tx);
    void OnCallDtmfDigit(int ascii);
    void OnCallDigitDialed(int ascii, int mode, int error);
    void OnCallSwitchCallIdChanged(QString switchCallID);
    void OnCallDisconnectTimeout();
    void OnAudioDeviceListChanged();
    void OnVideoDeviceListChanged();

private:
    /// Lists the call and connects its signals; false when it is refused.
    bool AppendCall(const ICallPtr &call);
    void DeactivateCall();
    void RemoveCall(const ICallPtr &call);
    void UpdateTones();
    void PlayTone(int entry);
    void StopTones();
    /// The call that sent the signal being handled.
    ICallPtr Sender() const;
    void LogCallEvent(const char *slot);

    // A strong reference: the core stays alive at least as long as this manager. The core keeps no
    // pointer to the manager it creates, so the two do not hold each other.
    ICorePtr m_core;
    QList<IAccountPtr> m_accounts;
    QList<ICallPtr> m_calls;
    QList<ICallPtr> m_endedCalls;
    // Holds its own reference beside the one in m_calls, so taking a call out of the list does not
    // by itself clear the active call.
    ICallPtr m_activeCall;
    int m_endedCallsLimit = 0;
    int m_maximumCalls = 1000;
    // In milliseconds, so 3.2 seconds unless SetDisconnectDelay changes it.
    int m_disconnectDelay = 3200;
    IAudioInputDevicePtr m_audioInputDevice;
    IAudioOutputDevicePtr m_audioOutputDevice;
    IAudioOutputDevicePtr m_secondaryAudioOutputDevice;
    IToneGeneratorPtr m_toneGenerator;
    // Nine entries, so valid indexes run from 0 to 8; index 0 starts as tone 8 and index 8 as tone
    // 20.
    std::array<quint32, 9> m_tones { 8, 11, 4, 9, 10, 16, 19, 23, 20 };
    // Kept so that their device-list notices keep coming.
    IDeviceManagerPtr m_audioDeviceManager;
    IDeviceManagerPtr m_videoDeviceManager;
};

} // namespace KUA
