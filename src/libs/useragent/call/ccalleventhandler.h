#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "KavroSIP/call.h"
#include "useragent/kavrosipadapter.h"

namespace KavroSIPAdapter {

/// Receives one stack call's callbacks, on the stack's threads, and turns each into a
/// signal at once; the call adapter takes them, queued, on its own thread.
class KUA_EXPORT CCallEventHandler : public QObject, public KavroSIP::ICall::IEventHandler
{
    Q_OBJECT

public:
    explicit CCallEventHandler(QObject *parent = nullptr);
    ~CCallEventHandler() override;

    /// The handler as the stack takes it.
    KavroSIP::ICall::IEventHandler *Interface() { return this; }

    // Reference operations: the owning call keeps the handler alive.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    KavroSIP::IReference *QueryInterface(const char *) override { return nullptr; }

    void OnStateChanged(KavroSIP::ICall *call) override;
    void OnDisconnected(KavroSIP::ICall *call) override;
    void OnProceeding(KavroSIP::ICall *call) override;
    void OnAlerting(KavroSIP::ICall *call) override;
    void OnRinging(KavroSIP::ICall *call) override;
    void OnAnswering(KavroSIP::ICall *call) override;
    void OnConnecting(KavroSIP::ICall *call) override;
    void OnConnected(KavroSIP::ICall *call) override;
    void OnReplaced(KavroSIP::ICall *call) override;
    void OnTransferring(KavroSIP::ICall *call) override;
    void OnTransferred(KavroSIP::ICall *call) override;
    void OnRedirection(KavroSIP::ICall *call, const char *target, int32_t *answer) override;
    void OnPutOnHold(KavroSIP::ICall *call) override;
    void OnResumed(KavroSIP::ICall *call) override;
    void OnHolded(KavroSIP::ICall *call) override;
    void OnUnHolded(KavroSIP::ICall *call) override;
    void OnTransferAccepted(KavroSIP::ICall *call) override;
    void OnTransferUnavailable(KavroSIP::ICall *call) override;
    void OnTransferComplete(KavroSIP::ICall *call) override;
    void OnTransferFail(KavroSIP::ICall *call) override;
    void OnAudioActive(KavroSIP::ICall *call, bool rx, bool tx) override;
    void OnVideoActive(KavroSIP::ICall *call, bool rx, bool tx) override;
    void OnDtmfDigit(KavroSIP::ICall *call, int ascii) override;
    void OnAttribute(KavroSIP::ICall *call, int kind, const char *value) override;

signals:
    void stateChanged(KavroSIPAdapter::ICall call);
    void disconnected(KavroSIPAdapter::ICall call);
    void proceeding(KavroSIPAdapter::ICall call);
    void alerting(KavroSIPAdapter::ICall call);
    void ringing(KavroSIPAdapter::ICall call);
    void answering(KavroSIPAdapter::ICall call);
    void connecting(KavroSIPAdapter::ICall call);
    void connected(KavroSIPAdapter::ICall call);
    void replaced(KavroSIPAdapter::ICall call);
    void transferring(KavroSIPAdapter::ICall call);
    void transferred(KavroSIPAdapter::ICall call);
    void redirection(KavroSIPAdapter::ICall call, QString targetURI);
    void putOnHold(KavroSIPAdapter::ICall call);
    void resumed(KavroSIPAdapter::ICall call);
    void holded(KavroSIPAdapter::ICall call);
    void unHolded(KavroSIPAdapter::ICall call);
    void transferAccepted(KavroSIPAdapter::ICall call);
    void transferUnavailable(KavroSIPAdapter::ICall call);
    void transferComplete(KavroSIPAdapter::ICall call);
    void transferFail(KavroSIPAdapter::ICall call);
    void audioActive(KavroSIPAdapter::ICall call, bool rx, bool tx);
    void videoActive(KavroSIPAdapter::ICall call, bool rx, bool tx);
    void dtmfDigit(KavroSIPAdapter::ICall call, int ascii);
    void switchCallIdChanged(KavroSIPAdapter::ICall call, QString switchCallID);
    void contextIdChanged(KavroSIPAdapter::ICall call, QString contextID);
    void participantUuidChanged(KavroSIPAdapter::ICall call, QString participantUuid);
};

} // namespace KavroSIPAdapter
