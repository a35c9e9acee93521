#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KavroSIP/call.h"
#include "KavroSIP/test.h"

namespace KavroSIP::Sim {

class SimAccount;
class SimCall;
struct CallData;
struct CallEvent;

struct OutgoingRequest
{
    ICall::IEventHandler *handler = nullptr;
    std::string target;
    bool flagA = false, flagB = false;
    bool byRequest = false;
    std::string textA, textB;
    SimCall *parent = nullptr;
};

/// The simulated calls: what the local side's operations do to a call and what the far
/// end does, scripted or on the controller's word.
class CallEngine
{
public:
    using Events = std::vector<CallEvent>;
    /// A change by the far end: applied under the world lock when its turn comes;
    /// false when it no longer fits the call.
    using Step = std::function<bool(SimCall &, CallData &, Events &)>;

    static ICall *PlaceOutgoing(SimAccount &account, const OutgoingRequest &request);
    static uint64_t OfferIncoming(SimAccount &account, const Test::IncomingOffer &offer);

    // Local operations; the world lock is not held by the caller.
    static int Drop(SimCall &call, int code);
    static int Accept(SimCall &call);
    static int Answer(SimCall &call, bool video);
    static int Hold(SimCall &call);
    static int UnHold(SimCall &call);
    static int BlindTransfer(SimCall &call, const std::string &target);
    static int CompleteTransfer(SimCall &call, SimCall &other);
    static int SendDtmf(SimCall &call, const std::string &digit, int mode);

    // The far end.
    static bool Proceed(SimCall &call);
    static bool Alert(SimCall &call, bool earlyMedia);
    static bool AnswerRemote(SimCall &call);
    static bool Refuse(SimCall &call, int code);
    static bool Redirect(SimCall &call, const std::string &target);
    static bool Hangup(SimCall &call, int code);
    static bool Abandon(SimCall &call);
    static bool RemoteHold(SimCall &call);
    static bool RemoteResume(SimCall &call);
    static bool FinishTransfer(SimCall &call, Test::TransferOutcome outcome);
    static bool Replace(SimCall &call);
    static bool ReceiveDtmf(SimCall &call, char digit);
    static bool SetVideo(SimCall &call, bool rx, bool tx);
    static bool SendAttribute(SimCall &call, int kind, const std::string &value);
    /// After the redirection callback answered.
    static void Redirected(SimCall &call, const std::string &target, int answer);

private:
    static Step ProceedStep();
    static Step AlertStep(bool earlyMedia);
    static Step AnswerStep();
    static Step EndStep(int code, bool outgoingBeforeAnswer);
    static Step RedirectStep(const std::string &target);
    static Step ScriptStep(const Test::RemoteStep &step);
    /// Checks the step against the call now, then queues it.
    static bool Network(SimCall &call, Step step);
    static void Queue(SimCall &call, Step step);
    static void RunScript(SimCall &call);
    static void LoadScript(CallData &data, const std::string &target);
};

} // namespace KavroSIP::Sim
