#include "useragent/call/ccalleventhandler.h"

#include "KavroSIP/codes.h"
#include "useragent/stacktext.h"

namespace KavroSIPAdapter {

CCallEventHandler::CCallEventHandler(QObject *parent)
    : QObject(parent)
{
    RegisterMetaTypes();
}

CCallEventHandler::~CCallEventHandler() = default;

// Each callback holds a reference on the stack call only while it emits.
void CCallEventHandler::OnStateChanged(KavroSIP::ICall *call)
{
    emit stateChanged(ICall(call));
}

void CCallEventHandler::OnDisconnected(KavroSIP::ICall *call)
{
    emit disconnected(ICall(call));
}

void CCallEventHandler::OnProceeding(KavroSIP::ICall *call)
{
    emit proceeding(ICall(call));
}

void CCallEventHandler::OnAlerting(KavroSIP::ICall *call)
{
    emit alerting(ICall(call));
}

void CCallEventHandler::OnRinging(KavroSIP::ICall *call)
{
    emit ringing(ICall(call));
}

void CCallEventHandler::OnAnswering(KavroSIP::ICall *call)
{
    emit answering(ICall(call));
}

void CCallEventHandler::OnConnecting(KavroSIP::ICall *call)
{
    emit connecting(ICall(call));
}

void CCallEventHandler::OnConnected(KavroSIP::ICall *call)
{
    emit connected(ICall(call));
}

void CCallEventHandler::OnReplaced(KavroSIP::ICall *call)
{
    emit replaced(ICall(call));
}

void CCallEventHandler::OnTransferring(KavroSIP::ICall *call)
{
    emit transferring(ICall(call));
}

void CCallEventHandler::OnTransferred(KavroSIP::ICall *call)
{
    emit transferred(ICall(call));
}

void CCallEventHandler::OnRedirection(KavroSIP::ICall *call, const char *target, int32_t *answer)
{
    // Every redirection is answered alike: the stack does not follow it on its own, and
    // the target reaches the application with the signal.
    if (answer)
        *answer = KavroSIP::RedirectDontFollow;
    emit redirection(ICall(call), KUA::FromStackText(target));
}

void CCallEventHandler::OnPutOnHold(KavroSIP::ICall *call)
{
    emit putOnHold(ICall(call));
}

void CCallEventHandler::OnResumed(KavroSIP::ICall *call)
{
    emit resumed(ICall(call));
}

void CCallEventHandler::OnHolded(KavroSIP::ICall *call)
{
    emit holded(ICall(call));
}

void CCallEventHandler::OnUnHolded(KavroSIP::ICall *call)
{
    emit unHolded(ICall(call));
}

void CCallEventHandler::OnTransferAccepted(KavroSIP::ICall *call)
{
    emit transferAccepted(ICall(call));
}

void CCallEventHandler::OnTransferUnavailable(KavroSIP::ICall *call)
{
    emit transferUnavailable(ICall(call));
}

void CCallEventHandler::OnTransferComplete(KavroSIP::ICall *call)
{
    emit transferComplete(ICall(call));
}

void CCallEventHandler::OnTransferFail(KavroSIP::ICall *call)
{
    emit transferFail(ICall(call));
}

void CCallEventHandler::OnAudioActive(KavroSIP::ICall *call, bool rx, bool tx)
{
    emit audioActive(ICall(call), rx, tx);
}

void CCallEventHandler::OnVideoActive(KavroSIP::ICall *call, bool rx, bool tx)
{
    emit videoActive(ICall(call), rx, tx);
}

void CCallEventHandler::OnDtmfDigit(KavroSIP::ICall *call, int ascii)
{
    emit dtmfDigit(ICall(call), ascii);
}

void CCallEventHandler::OnAttribute(KavroSIP::ICall *call, int kind, const char *value)
{
    switch (kind) {
    case KavroSIP::CallAttribute::SwitchCallId:
        emit switchCallIdChanged(ICall(call), KUA::FromStackText(value));
        break;
    case KavroSIP::CallAttribute::ContextId:
        emit contextIdChanged(ICall(call), KUA::FromStackText(value));
        break;
    case KavroSIP::CallAttribute::ParticipantUuid:
        emit participantUuidChanged(ICall(call), KUA::FromStackText(value));
        break;
    default:
        break;
    }
}

} // namespace KavroSIPAdapter
