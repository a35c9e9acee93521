#pragma once

#include <QtCore/QWeakPointer>

#include "KavroSIP/call.h"
#include "KavroSIP/smartreference.h"
#include "useragent/call/ccalleventhandler.h"
#include "useragent/call/ccallforwarder.h"
#include "useragent/call/ccalltimes.h"
#include "useragent/call/cdtmfqueue.h"
#include "useragent/call/icall.h"

namespace KUA {

/// One call of the stack behind the call interface. Stack callbacks reach it queued,
/// on the thread that created it; outgoing digits are paced by a timer.
class KUA_EXPORT CCall : public CCallForwarder
{
    Q_OBJECT

public:
    /// A busy stack is asked again this many times for one digit before the digit is
    /// reported as failed with the busy code.
    static constexpr int MaxDtmfBusyRetries = 20;
    /// Pause after a digit when the caller gives none.
    static constexpr int DefaultDtmfPause = 210;
    /// Extra pause for a ',' in the digits.
    static constexpr int CommaPause = 1000;

    static ICallPtr CreateIncoming(
        const QSharedPointer<IAccount> &account, KavroSIP::ICall *stackCall);
    static ICallPtr CreateOutgoing(
        const QSharedPointer<IAccount> &account, const QString &target, bool flagA, bool flagB);
    static ICallPtr CreateOutgoingEx(const QSharedPointer<IAccount> &account, const QString &target,
        const QString &textA, const QString &textB);
    /// The capability mask of a call in a state.
    static quint32 Capabilities(int state, bool hasParent);

    ~CCall() override;

    int Dial(const QString &dtmf, int mode, int pause) override;
    void StopDial() override;
    int BlindTransfer(const QString &target) override;
    ICallPtr MakeChildCall(const QString &target) override;
    int CompleteTransfer(const ICallPtr &other) override;
    int StackCallPairAction1(const ICallPtr &other) override;
    int StackCallPairAction2(const ICallPtr &other) override;
    IDevicePtr GetVideoCaptureDevice() override;
    int SetVideoCaptureDevice(const IDevicePtr &device) override;
    IWindowPtr GetVideoWindow() override;
    IRecorderPtr CreateRecorder() override;
    IRecorderPtr StartRecording(const QString &file, const RecordOptions *options) override;
    IPlayerPtr CreatePlayer() override;
    IPlayerPtr StartPlaying(const QString &file, const PlayOptions *options) override;
    IPlayerPtr StartPlaying(const QStringList &files, const PlayOptions *options) override;
    IToneGeneratorPtr CreateToneGenerator() override;
    QSharedPointer<IAccount> GetAccount() override;
    QSharedPointer<ICore> GetCore() override;
    ICallPtr GetParentCall() override;
    QUuid GetUuid() override;
    quint64 GetConnectedDuration() override;
    quint64 GetTotalDuration() override;
    QTime GetConnectedDurationTime() override;
    QTime GetTotalDurationTime() override;
    QDateTime GetCreateTime() override;
    QDateTime GetStartTime() override;
    QDateTime GetConnectTime() override;
    QDateTime GetEndTime() override;
    QString GetReceivedDTMF() override;
    quint32 GetCapabilities() override;
    bool IsCapable(int bit) override;
    ICallPtr GetSelf() override;

signals:
    void offered();
    void dialDTMF(QString dtmf, int mode, int pause);

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void OnStateChanged(KavroSIPAdapter::ICall call);
    void OnDisconnected(KavroSIPAdapter::ICall call);
    void OnProceeding(KavroSIPAdapter::ICall call);
    void OnAlerting(KavroSIPAdapter::ICall call);
    void OnRinging(KavroSIPAdapter::ICall call);
    void OnAnswering(KavroSIPAdapter::ICall call);
    void OnConnecting(KavroSIPAdapter::ICall call);
    void OnConnected(KavroSIPAdapter::ICall call);
    void OnReplaced(KavroSIPAdapter::ICall call);
    void OnTransferring(KavroSIPAdapter::ICall call);
    void OnTransferred(KavroSIPAdapter::ICall call);
    void OnRedirection(KavroSIPAdapter::ICall call, QString targetURI);
    void OnPutOnHold(KavroSIPAdapter::ICall call);
    void OnResumed(KavroSIPAdapter::ICall call);
    void OnHolded(KavroSIPAdapter::ICall call);
    void OnUnHolded(KavroSIPAdapter::ICall call);
    void OnTransferAccepted(KavroSIPAdapter::ICall call);
    void OnTransferUnavailable(KavroSIPAdapter::ICall call);
    void OnTransferComplete(KavroSIPAdapter::ICall call);
    void OnTransferFail(KavroSIPAdapter::ICall call);
    void OnAudioActive(KavroSIPAdapter::ICall call, bool rx, bool tx);
    void OnVideoActive(KavroSIPAdapter::ICall call, bool rx, bool tx);
    void OnDtmfDigit(KavroSIPAdapter::ICall call, int ascii);
    void OnSwitchCallIdChanged(KavroSIPAdapter::ICall call, QString switchCallID);
    void OnContextIdChanged(KavroSIPAdapter::ICall call, QString contextID);
    void OnParentDisconnected();
    void OnParentTransferAccepted();
    void OnParentTransferUnavailable();
    void OnParentTransferComplete();
    void OnParentTransferFail();
    void OnOffered();
    void OnDialDTMF(QString dtmf, int mode, int pause);

private:
    CCall(const QSharedPointer<IAccount> &account, KavroSIP::ICall *stackCall);
    /// Makes the adapter, its owner and its registry entry.
    static QSharedPointer<CCall> Create(
        const QSharedPointer<IAccount> &account, KavroSIP::ICall *stackCall);
    /// Takes over a placed call's reference.
    void Bind(KavroSIP::ICall *placed);
    void SetParentCall(const ICallPtr &parent);
    QString NormalizeTarget(const QString &target) const;
    void SendNextDigit();
    void StartDtmfTimer(int milliseconds);
    void StopDtmfTimer();
    template<class Pair>
    int WithOtherCall(const ICallPtr &other, Pair pair);
    IDevicePtr WrapDevice(KavroSIP::IReference *device) const;
    template<class Wrapper, class Hook>
    Wrapper QueryMediaObject(const char *iid, const Hook &hook) const;

    QWeakPointer<ICall> m_self;
    QSharedPointer<IAccount> m_account;
    QUuid m_uuid;
    KavroSIPAdapter::CCallEventHandler m_handler;
    CDtmfQueue m_dtmfQueue;
    int m_dtmfTimer = 0;
    CCallTimes m_times;
    QString m_receivedDtmf;
    ICallPtr m_parent;
};

} // namespace KUA
