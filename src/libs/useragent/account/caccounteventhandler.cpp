/*
 * Translates each stack callback into one Qt signal on the thread the stack calls from. Stack
 * pointers are wrapped in KavroSIPAdapter types and C strings become QString before the signal is
 * emitted, so receivers on another thread do not depend on the stack's text buffers. Registration
 * callbacks also read the account's state at that moment and send it along.
 */
#include "useragent/account/caccounteventhandler.h"

#include "useragent/stacktext.h"

namespace KavroSIPAdapter {

CAccountEventHandler::CAccountEventHandler(QObject *parent)
    : QObject(parent)
{
    // A queued connection copies its arguments through Qt's meta-type system and cannot deliver a
    // type unknown to it, so registration comes before anyone can connect to this object.
    RegisterMetaTypes();
}

CAccountEventHandler::~CAccountEventHandler() = default;

KavroSIP::IReference *CAccountEventHandler::QueryInterface(const char *iid)
{
    // The three handler versions share one interface pointer; another id gets null. No reference
    // is added, as the handler keeps no count.
    if (KavroSIP::SameIid(iid, KavroSIP::Iid::AccountEventHandler2) ||
        KavroSIP::SameIid(iid, KavroSIP::Iid::AccountEventHandler3) ||
        KavroSIP::SameIid(iid, KavroSIP::Iid::AccountEventHandler4))
        return static_cast<KavroSIP::IAccount::IEventHandlerEx *>(this);
    return nullptr;
}

void CAccountEventHandler::OnRegStateChanged(KavroSIP::IAccount *account)
{
    const IAccount reference(account);
    int state = 0;
    int code = 0;
    QString status;
    // The values are read inside the callback, so they describe this change and not whatever holds
    // when a queued slot runs. A null account still yields a signal, with state 0, code 0 and
    // empty text.
    if (account) {
        state = account->GetRegState();
        code = account->GetLastStatusCode();
        status = KUA::ReadStackText(
            [account](char *buffer, uint32_t size) { account->GetStatusText(buffer, size); });
    }
    emit regStateChanged(reference, state, code, status);
}

void CAccountEventHandler::OnIncomingCall(KavroSIP::IAccount *account, KavroSIP::ICall *call)
{
    emit incomingCall(IAccount(account), ICall(call));
}

void CAccountEventHandler::OnCallNotify(KavroSIP::IAccount *account, KavroSIP::ICallInfo *info)
{
    emit callNotify(IAccount(account), ICallInfo(info));
}

void CAccountEventHandler::OnMessageReceived(
    KavroSIP::IAccount *account, const char *number, const char *text)
{
    emit smsReceived(IAccount(account), KUA::FromStackText(number), KUA::FromStackText(text));
}

void CAccountEventHandler::OnMessageStatus(
    KavroSIP::IAccount *account, void *userData, const char *number, int code, const char *status)
{
    // userData goes through untouched as a bare pointer, so what it points to must outlive the
    // wait for a queued receiver.
    emit smsDeliveryStatus(
        IAccount(account), userData, KUA::FromStackText(number), code, KUA::FromStackText(status));
}

void CAccountEventHandler::OnCallRecordNotify(
    KavroSIP::IAccount *account, KavroSIP::ICallRecordInfo *info)
{
    emit callRecordNotify(IAccount(account), ICallRecordInfo(info));
}

namespace {

// Supplies the state that the four registration failure callbacks do not get from the stack; a
// null account counts as state 0.
int StateOf(KavroSIP::IAccount *account)
{
    return account ? account->GetRegState() : 0;
}

} // namespace

void CAccountEventHandler::OnRegisterError(
    KavroSIP::IAccount *account, int error, const char *status)
{
    emit registerError(IAccount(account), StateOf(account), error, KUA::FromStackText(status));
}

void CAccountEventHandler::OnRegisterFailed(
    KavroSIP::IAccount *account, int error, const char *status)
{
    emit registerFailed(IAccount(account), StateOf(account), error, KUA::FromStackText(status));
}

void CAccountEventHandler::OnUnRegisterError(
    KavroSIP::IAccount *account, int error, const char *status)
{
    emit unRegisterError(IAccount(account), StateOf(account), error, KUA::FromStackText(status));
}

void CAccountEventHandler::OnUnRegisterFailed(
    KavroSIP::IAccount *account, int error, const char *status)
{
    emit unRegisterFailed(IAccount(account), StateOf(account), error, KUA::FromStackText(status));
}

void CAccountEventHandler::OnPresenceUpdated(
    KavroSIP::IAccount *account, const char *number, int state)
{
    emit presenceUpdated(IAccount(account), KUA::FromStackText(number), state);
}

} // namespace KavroSIPAdapter
