/*
 * Turns a call's callbacks into short texts in the order they arrive, for tests that poll Events()
 * or Saw() until something has happened. Each callback goes through Add under a mutex, because it
 * may run on another thread than the reader.
 */
#pragma once

#include <mutex>
#include <string>

#include <QtCore/QStringList>

#include "KavroSIP/call.h"

namespace kstest {

/// A call handler that records each callback by name ("state 8", "connected", "dtmf 5").
class CallRecorder final : public KavroSIP::ICall::IEventHandler
{
public:
    using ICall = KavroSIP::ICall;

    // No counting: the test owns the recorder, which has to outlive the calls that report to it.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    IReference *QueryInterface(const char *) override { return nullptr; }

    // Records the state the call has when the callback runs, as its number.
    void OnStateChanged(ICall *call) override { Add("state " + std::to_string(call->GetState())); }
    void OnDisconnected(ICall *) override { Add("disconnected"); }
    void OnProceeding(ICall *) override { Add("proceeding"); }
    void OnAlerting(ICall *) override { Add("alerting"); }
    void OnRinging(ICall *) override { Add("ringing"); }
    void OnAnswering(ICall *) override { Add("answering"); }
    void OnConnecting(ICall *) override { Add("connecting"); }
    void OnConnected(ICall *) override { Add("connected"); }
    void OnReplaced(ICall *) override { Add("replaced"); }
    void OnTransferring(ICall *) override { Add("transferring"); }
    void OnTransferred(ICall *) override { Add("transferred"); }
    void OnRedirection(ICall *, const char *target, int32_t *) override
    {
        // A null target becomes empty text, since adding a null pointer to a std::string is
        // undefined.
        Add(std::string("redirection ") + (target ? target : ""));
    }
    void OnPutOnHold(ICall *) override { Add("put on hold"); }
    void OnResumed(ICall *) override { Add("resumed"); }
    void OnHolded(ICall *) override { Add("held"); }
    void OnUnHolded(ICall *) override { Add("unheld"); }
    void OnTransferAccepted(ICall *) override { Add("transfer accepted"); }
    void OnTransferUnavailable(ICall *) override { Add("transfer unavailable"); }
    void OnTransferComplete(ICall *) override { Add("transfer complete"); }
    void OnTransferFail(ICall *) override { Add("transfer fail"); }
    void OnAudioActive(ICall *, bool rx, bool tx) override
    {
        // Receiving without sending gives "audio rx-", both directions "audio rxtx", neither
        // "audio --".
        Add(std::string("audio ") + (rx ? "rx" : "-") + (tx ? "tx" : "-"));
    }
    void OnVideoActive(ICall *, bool, bool) override { Add("video"); }
    // The code is turned into its character: 53 is recorded as "dtmf 5", not "dtmf 53".
    void OnDtmfDigit(ICall *, int ascii) override { Add(std::string("dtmf ") + char(ascii)); }
    void OnAttribute(ICall *, int kind, const char *) override
    {
        Add("attribute " + std::to_string(kind));
    }

    QStringList Events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // Matches whole entries, so "state" does not find "state 8". It looks once and does not wait.
    bool Saw(const QString &event) { return Events().contains(event); }

private:
    void Add(const std::string &event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events << QString::fromStdString(event);
    }

    std::mutex m_mutex;
    QStringList m_events;
};

} // namespace kstest
