/*
 * Wraps one stack call: it creates the call, passes actions on to the stack and turns stack events
 * into this object's signals. Every way of creating a call goes through Create, which stores the
 * weak self reference and registers the call with the core. An outgoing call is built first
 * without a stack call, because the stack needs its handler, and Bind attaches the placed call
 * afterwards. Events reach the slots over queued connections and run on this object's thread.
 * Outgoing DTMF digits pass through a queue paced by one timer.
 */
#include "useragent/call/ccall.h"

#include <QtCore/QDebug>
#include <QtCore/QTimerEvent>

#include "KavroSIP/codes.h"
#include "KavroSIP/ids.h"
#include "KavroSIP/records.h"
#include "useragent/account/caccount.h"
#include "useragent/core/ccore.h"
#include "useragent/logging.h"
#include "useragent/media/iplayer.h"
#include "useragent/media/irecorder.h"
#include "useragent/media/mediahooks.h"
#include "useragent/stacktext.h"

// The program's own constant has to equal the stack's code; should the two drift apart, the build
// stops here.
static_assert(KUA::NoMediaDisconnectCode == KavroSIP::CallEnd::NoMedia);

namespace KUA {

namespace {

using KavroSIP::Result::InvalidObject;
using KavroSIP::Result::NoStackObject;

} // namespace

// ---- Creation -------------------------------------------------------------------------

CCall::CCall(const QSharedPointer<IAccount> &account, KavroSIP::ICall *stackCall)
    : CCallForwarder(stackCall)
    , m_account(account)
    , m_uuid(QUuid::createUuid())
{
    using Handler = KavroSIPAdapter::CCallEventHandler;
    // offered is emitted inside this constructor, before m_self is set and before a caller can
    // connect. Queueing delays OnOffered until the event loop runs, when both can be in place.
    connect(this, &CCall::offered, this, &CCall::OnOffered, Qt::QueuedConnection);
    const auto queued = Qt::QueuedConnection;
    // Handler signals can come from stack threads; queueing runs the slots on this object's thread
    // and in the order emitted there. It also holds back events raised while an outgoing call is
    // being placed, so that Bind runs before their slots do.
    connect(&m_handler, &Handler::stateChanged, this, &CCall::OnStateChanged, queued);
    connect(&m_handler, &Handler::disconnected, this, &CCall::OnDisconnected, queued);
    connect(&m_handler, &Handler::proceeding, this, &CCall::OnProceeding, queued);
    connect(&m_handler, &Handler::alerting, this, &CCall::OnAlerting, queued);
    connect(&m_handler, &Handler::ringing, this, &CCall::OnRinging, queued);
    connect(&m_handler, &Handler::answering, this, &CCall::OnAnswering, queued);
    connect(&m_handler, &Handler::connecting, this, &CCall::OnConnecting, queued);
    connect(&m_handler, &Handler::connected, this, &CCall::OnConnected, queued);
    connect(&m_handler, &Handler::replaced, this, &CCall::OnReplaced, queued);
    connect(&m_handler, &Handler::transferring, this, &CCall::OnTransferring, queued);
    connect(&m_handler, &Handler::transferred, this, &CCall::OnTransferred, queued);
    connect(&m_handler, &Handler::redirection, this, &CCall::OnRedirection, queued);
    connect(&m_handler, &Handler::putOnHold, this, &CCall::OnPutOnHold, queued);
    connect(&m_handler, &Handler::resumed, this, &CCall::OnResumed, queued);
    connect(&m_handler, &Handler::holded, this, &CCall::OnHolded, queued);
    connect(&m_handler, &Handler::unHolded, this, &CCall::OnUnHolded, queued);
    connect(&m_handler, &Handler::transferAccepted, this, &CCall::OnTransferAccepted, queued);
    connect(&m_handler, &Handler::transferUnavailable, this, &CCall::OnTransferUnavailable, queued);
    connect(&m_handler, &Handler::transferComplete, this, &CCall::OnTransferComplete, queued);
    connect(&m_handler, &Handler::transferFail, this, &CCall::OnTransferFail, queued);
    connect(&m_handler, &Handler::audioActive, this, &CCall::OnAudioActive, queued);
    connect(&m_handler, &Handler::videoActive, this, &CCall::OnVideoActive, queued);
    connect(&m_handler, &Handler::dtmfDigit, this, &CCall::OnDtmfDigit, queued);
    connect(&m_handler, &Handler::switchCallIdChanged, this, &CCall::OnSwitchCallIdChanged, queued);
    connect(&m_handler, &Handler::contextIdChanged, this, &CCall::OnContextIdChanged, queued);
    connect(this, &CCall::dialDTMF, this, &CCall::OnDialDTMF);

    // True for a call the stack already has, such as an incoming one. An outgoing call starts with
    // null here, gets its handler through the placing request and raises no offered.
    if (m_stackCall) {
        m_stackCall->SetEventHandler(m_handler.Interface());
        QueryExtensions();
        emit offered();
    }
}

CCall::~CCall()
{
    // Comes first because m_handler is a member and dies with this object: the stack must stop
    // calling it before anything is torn down.
    if (m_stackCall)
        m_stackCall->SetEventHandler(nullptr);
    if (m_recording)
        m_recording->Close(0);
    // Must run while m_account is still set, since GetCore goes through it. The id is used because
    // the weak self reference can no longer be promoted here.
    if (auto *core = dynamic_cast<CCore *>(GetCore().data()))
        core->UnregisterCall(m_uuid);
    m_recording.Reset();
    SetParentCall(ICallPtr());
    m_dtmfQueue.Clear();
    m_call6.Reset();
    m_call5.Reset();
    m_call4.Reset();
    m_call3.Reset();
    m_call2.Reset();
    m_stackCall.Reset();
}

QSharedPointer<CCall> CCall::Create(
    const QSharedPointer<IAccount> &account, KavroSIP::ICall *stackCall)
{
    QSharedPointer<CCall> call(new CCall(account, stackCall));
    // GetSelf returns null until this line, so the constructor must not rely on it. Registration
    // follows, so that the core is handed a usable self reference.
    call->m_self = call;
    if (auto *core = dynamic_cast<CCore *>(call->GetCore().data()))
        core->RegisterCall(call->m_uuid, call->m_self);
    return call;
}

// Second half of placing a call: attaches the stack call that was made with this object's handler.
// The handler is therefore not set again here, and the extension interfaces can be queried only
// now.
void CCall::Bind(KavroSIP::ICall *placed)
{
    m_stackCall = KavroSIP::CSmartReference<KavroSIP::ICall>::Adopt(placed);
    QueryExtensions();
}

// An empty result means the account could not make a SIP URI of the target, and the callers then
// stop before asking the stack. Without an account the text is only trimmed.
QString CCall::NormalizeTarget(const QString &target) const
{
    return m_account ? m_account->BuildUri(target) : target.trimmed();
}

ICallPtr CCall::CreateIncoming(const QSharedPointer<IAccount> &account, KavroSIP::ICall *stackCall)
{
    auto *adapter = dynamic_cast<CAccount *>(account.data());
    if (!adapter || !stackCall)
        return {};
    const auto owner =
        KavroSIP::CSmartReference<KavroSIP::IAccount>::Adopt(stackCall->GetAccount());
    // The call must belong to the very stack account behind the given adapter; otherwise it would
    // be shown under the wrong account, so null is returned.
    if (!owner || owner.Get() != adapter->StackAccount())
        return {};
    return Create(account, stackCall);
}

ICallPtr CCall::CreateOutgoing(
    const QSharedPointer<IAccount> &account, const QString &target, bool flagA, bool flagB)
{
    auto *adapter = dynamic_cast<CAccount *>(account.data());
    if (!adapter || !adapter->StackAccount())
        return {};
    // Created before the target is checked, as NormalizeTarget is a member. On each early return
    // below, the last shared pointer goes and the destructor removes the call from the core again.
    const QSharedPointer<CCall> call = Create(account, nullptr);
    const QString uri = call->NormalizeTarget(target);
    if (uri.isEmpty())
        return {};
    // The temporary Latin-1 text lives until the end of this statement, which covers the stack's
    // call but no later use of the pointer.
    KavroSIP::ICall *placed = adapter->StackAccount()->MakeCall(
        call->m_handler.Interface(), uri.toLatin1().constData(), flagA, flagB);
    if (!placed)
        return {};
    call->Bind(placed);
    return call;
}

ICallPtr CCall::CreateOutgoingEx(const QSharedPointer<IAccount> &account, const QString &target,
    const QString &textA, const QString &textB)
{
    auto *adapter = dynamic_cast<CAccount *>(account.data());
    if (!adapter)
        return {};
    const auto calls = KavroSIP::QueryRef<KavroSIP::IAccountCalls>(adapter->StackAccount());
    if (!calls)
        return {};
    const QSharedPointer<CCall> call = Create(account, nullptr);
    const QByteArray uri = call->NormalizeTarget(target).toLatin1();
    if (uri.isEmpty())
        return {};
    // The request holds bare pointers into these byte arrays, so they are named variables that
    // live until MakeCall has returned.
    const QByteArray a = textA.toLatin1();
    const QByteArray b = textB.toLatin1();
    KavroSIP::MakeCallRequest request {};
    request.size = sizeof request;
    request.handler = call->m_handler.Interface();
    request.target = uri.constData();
    // An empty text is passed as null, so the stack sees it as absent and not as a string of
    // length zero.
    request.textA = a.isEmpty() ? nullptr : a.constData();
    request.textB = b.isEmpty() ? nullptr : b.constData();
    KavroSIP::ICall *placed = calls->MakeCall(&request);
    if (!placed)
        return {};
    call->Bind(placed);
    return call;
}

ICallPtr CCall::MakeChildCall(const QString &target)
{
    if (!m_stackCall || !m_account)
        return {};
    const QSharedPointer<CCall> child = Create(m_account, nullptr);
    // The child takes a strong reference to this call and listens to its signals before the stack
    // places the child, so no parent event is missed. If placing fails, dropping the child
    // releases both.
    child->SetParentCall(GetSelf());
    const QString uri = child->NormalizeTarget(target);
    if (uri.isEmpty())
        return {};
    KavroSIP::ICall *placed =
        m_stackCall->MakeChildCall(uri.toLatin1().constData(), child->m_handler.Interface());
    if (!placed)
        return {};
    child->Bind(placed);
    return child;
}

void CCall::SetParentCall(const ICallPtr &parent)
{
    // Removes all connections from the old parent to this call; otherwise its later disconnect
    // would make this call drop its new parent.
    if (m_parent && m_parent != parent)
        disconnect(m_parent.data(), nullptr, this, nullptr);
    m_parent = parent;
    if (!m_parent)
        return;
    // UniqueConnection makes it harmless to set the same parent twice: the second call adds no
    // connection, so each slot still runs once per signal.
    connect(m_parent.data(), &ICall::disconnected, this, &CCall::OnParentDisconnected,
        Qt::UniqueConnection);
    connect(m_parent.data(), &ICall::transferAccepted, this, &CCall::OnParentTransferAccepted,
        Qt::UniqueConnection);
    connect(m_parent.data(), &ICall::transferUnavailable, this, &CCall::OnParentTransferUnavailable,
        Qt::UniqueConnection);
    connect(m_parent.data(), &ICall::transferComplete, this, &CCall::OnParentTransferComplete,
        Qt::UniqueConnection);
    connect(m_parent.data(), &ICall::transferFail, this, &CCall::OnParentTransferFail,
        Qt::UniqueConnection);
}

int CCall::BlindTransfer(const QString &target)
{
    if (!m_stackCall)
        return NoStackObject;
    const QString uri = NormalizeTarget(target);
    if (uri.isEmpty())
        return InvalidObject;
    return m_stackCall->BlindTransfer(uri.toLatin1().constData());
}

// Shared checks for actions that join two calls. A missing stack call on this side is reported
// first, then a partner that is null or not a CCall; only then is pair given the partner's stack
// call.
template<class Pair>
int CCall::WithOtherCall(const ICallPtr &other, Pair pair)
{
    if (!m_stackCall)
        return NoStackObject;
    auto *adapter = dynamic_cast<CCall *>(other.data());
    if (!adapter)
        return InvalidObject;
    return pair(adapter->m_stackCall.Get());
}

int CCall::CompleteTransfer(const ICallPtr &other)
{
    return WithOtherCall(
        other, [this](KavroSIP::ICall *c) { return m_stackCall->CompleteTransfer(c); });
}

int CCall::StackCallPairAction1(const ICallPtr &other)
{
    return WithOtherCall(other, [this](KavroSIP::ICall *c) { return m_stackCall->PairAction1(c); });
}

int CCall::StackCallPairAction2(const ICallPtr &other)
{
    return WithOtherCall(other, [this](KavroSIP::ICall *c) { return m_stackCall->PairAction2(c); });
}

IDevicePtr CCall::WrapDevice(KavroSIP::IReference *device) const
{
    auto held = KavroSIP::CSmartReference<KavroSIP::IReference>::Adopt(device);
    const auto &wrap = GetMediaHooks().videoCaptureDevice;
    // The hook may be unset; the caller then gets a null device, just as when the stack has none.
    return held && wrap ? wrap(held.Get()) : IDevicePtr();
}

IDevicePtr CCall::GetVideoCaptureDevice()
{
    return m_stackCall ? WrapDevice(m_stackCall->GetVideoCaptureDevice()) : IDevicePtr();
}

int CCall::SetVideoCaptureDevice(const IDevicePtr &device)
{
    if (!m_stackCall)
        return NoStackObject;
    const auto &unwrap = GetMediaHooks().captureInterface;
    KavroSIP::IReference *object = nullptr;
    // The unwrap hook fills object with the stack's form of the device; a null device, a missing
    // hook or a failed unwrap all give InvalidObject before the stack is touched.
    if (!device || !unwrap || !unwrap(device, &object))
        return InvalidObject;
    auto held = KavroSIP::CSmartReference<KavroSIP::IReference>::Adopt(object);
    const int result = m_stackCall->SetVideoCaptureDevice(held.Get());
    if (result == KavroSIP::Result::Ok)
        emit videoCaptureDeviceChanged();
    return result;
}

IWindowPtr CCall::GetVideoWindow()
{
    if (!m_stackCall)
        return {};
    auto window =
        KavroSIP::CSmartReference<KavroSIP::IReference>::Adopt(m_stackCall->GetVideoWindow());
    const auto &wrap = GetMediaHooks().window;
    return window && wrap ? wrap(window.Get()) : IWindowPtr();
}

// Asks the stack call for the interface named by iid and lets the hook wrap it. No stack call, no
// such interface or no hook all give a null wrapper. Each call queries anew, so two recorders
// requested in a row are not shared.
template<class Wrapper, class Hook>
Wrapper CCall::QueryMediaObject(const char *iid, const Hook &hook) const
{
    if (!m_stackCall)
        return {};
    auto object =
        KavroSIP::CSmartReference<KavroSIP::IReference>::Adopt(m_stackCall->QueryInterface(iid));
    return object && hook ? hook(object.Get()) : Wrapper();
}

IRecorderPtr CCall::CreateRecorder()
{
    return QueryMediaObject<IRecorderPtr>(KavroSIP::Iid::Recorder, GetMediaHooks().recorder);
}

IRecorderPtr CCall::StartRecording(const QString &file, const RecordOptions *options)
{
    const IRecorderPtr recorder = CreateRecorder();
    // A recorder that does not start is dropped, so a non-null result means that Start returned
    // Ok.
    if (!recorder || recorder->Start(file, options) != KavroSIP::Result::Ok)
        return {};
    return recorder;
}

IPlayerPtr CCall::CreatePlayer()
{
    return QueryMediaObject<IPlayerPtr>(KavroSIP::Iid::Player, GetMediaHooks().player);
}

IPlayerPtr CCall::StartPlaying(const QString &file, const PlayOptions *options)
{
    const IPlayerPtr player = CreatePlayer();
    if (!player || player->Start(file, options) != KavroSIP::Result::Ok)
        return {};
    return player;
}

IPlayerPtr CCall::StartPlaying(const QStringList &files, const PlayOptions *options)
{
    const IPlayerPtr player = CreatePlayer();
    if (!player || player->Start(files, options) != KavroSIP::Result::Ok)
        return {};
    return player;
}

IToneGeneratorPtr CCall::CreateToneGenerator()
{
    return QueryMediaObject<IToneGeneratorPtr>(
        KavroSIP::Iid::ToneGenerator, GetMediaHooks().toneGenerator);
}

QSharedPointer<IAccount> CCall::GetAccount()
{
    return m_account;
}

QSharedPointer<ICore> CCall::GetCore()
{
    return m_account ? m_account->GetCore() : QSharedPointer<ICore>();
}

ICallPtr CCall::GetParentCall()
{
    return m_parent;
}

QUuid CCall::GetUuid()
{
    return m_uuid;
}

quint64 CCall::GetConnectedDuration()
{
    // Durations read 0 without a stack call, whereas the date getters below answer from m_times in
    // either case.
    return m_stackCall ? m_times.ConnectedSeconds() : 0;
}

quint64 CCall::GetTotalDuration()
{
    return m_stackCall ? m_times.TotalSeconds() : 0;
}

QTime CCall::GetConnectedDurationTime()
{
    return CCallTimes::AsTime(GetConnectedDuration());
}

QTime CCall::GetTotalDurationTime()
{
    return CCallTimes::AsTime(GetTotalDuration());
}

QDateTime CCall::GetCreateTime()
{
    return m_times.CreateTime();
}

QDateTime CCall::GetStartTime()
{
    return m_times.StartTime();
}

QDateTime CCall::GetConnectTime()
{
    return m_times.ConnectTime();
}

QDateTime CCall::GetEndTime()
{
    return m_times.EndTime();
}

QString CCall::GetReceivedDTMF()
{
    return m_receivedDtmf;
}

// Maps a call state to a bit mask that IsCapable tests. A parent adds bit 8 in the first three
// states: 4 becomes 260, which is 256 + 4. Connected, 2028, has bits 3 and 5 but not 4; Hold,
// 2004, has bit 4 in their place; OnHold, 1996, has only bit 3 of the three. A state not listed
// yields 0.
quint32 CCall::Capabilities(int state, bool hasParent)
{
    switch (state) {
    case KavroSIP::CallState::Proceeding:
    case KavroSIP::CallState::Alerting:
    case KavroSIP::CallState::Connecting:
        return hasParent ? 260 : 4;
    case KavroSIP::CallState::Offered:
        return 7;
    case KavroSIP::CallState::Ringing:
        return 6;
    case KavroSIP::CallState::Answering:
        return 4;
    case KavroSIP::CallState::Connected:
        return 2028;
    case KavroSIP::CallState::Hold:
        return 2004;
    case KavroSIP::CallState::OnHold:
        return 1996;
    case KavroSIP::CallState::Replaced:
    case KavroSIP::CallState::Transferring:
    case KavroSIP::CallState::Transferred:
    case KavroSIP::CallState::Redirection:
        return 1540;
    default:
        return 0;
    }
}

quint32 CCall::GetCapabilities()
{
    return m_stackCall ? Capabilities(GetState(), !m_parent.isNull()) : 0;
}

bool CCall::IsCapable(int bit)
{
    // In Ringing the mask is 6, so bits 1 and 2 are set and bit 0 is not. The remainder keeps the
    // shift below 32, the width of the mask, so bit 34 reads bit 2.
    return (GetCapabilities() >> (static_cast<unsigned>(bit) % 32)) & 1u;
}

ICallPtr CCall::GetSelf()
{
    // Null before Create has stored the reference and again once the last owner is gone.
    return m_self.toStrongRef();
}

// ---- DTMF ------------------------------------------------------------------------------

int CCall::Dial(const QString &dtmf, int mode, int pause)
{
    if (!m_stackCall)
        return NoStackObject;
    // Goes through a signal so that the queue and timer are handled on this object's thread,
    // wherever Dial is called from. Ok only means the digits were accepted; digitDialed reports
    // each result. A pause of zero or less becomes DefaultDtmfPause.
    emit dialDTMF(dtmf, mode, pause > 0 ? pause : DefaultDtmfPause);
    return KavroSIP::Result::Ok;
}

void CCall::StopDial()
{
    // Kills a Qt timer directly, so this must run on the object's own thread. Digits still waiting
    // are dropped without a digitDialed.
    StopDtmfTimer();
    m_dtmfQueue.Clear();
}

void CCall::OnDialDTMF(QString dtmf, int mode, int pause)
{
    const QByteArray digits = dtmf.toLatin1();
    if (digits.isEmpty())
        return;
    m_dtmfQueue.Append(digits, mode, pause);
    // A running timer means an earlier digit is still in its pause; the new digits then wait their
    // turn in the queue.
    if (m_dtmfTimer == 0)
        SendNextDigit();
}

// Sends until a digit succeeds, then waits. For "1,2" the 1 goes out at once, its pause follows,
// the comma adds CommaPause without sending anything, and then the 2 goes out. The pause after the
// last digit also runs, which spaces out a Dial that follows closely.
void CCall::SendNextDigit()
{
    StopDtmfTimer();
    while (!m_dtmfQueue.IsEmpty()) {
        if (!m_stackCall) {
            m_dtmfQueue.Clear();
            return;
        }
        DtmfItem item = m_dtmfQueue.TakeFirst();
        if (item.digit == ',') {
            StartDtmfTimer(CommaPause);
            return;
        }
        const char digit[2] = { item.digit, '\0' };
        const int result = m_stackCall->SendDtmf(digit, item.mode);
        // The retry count travels with the item, and putting it back in front keeps the digits in
        // order. With a limit of n, a digit is tried n + 1 times; the last Busy falls through to
        // the report, and the loop goes on to the next digit.
        if (result == KavroSIP::Result::Busy && ++item.busyRetries <= MaxDtmfBusyRetries) {
            m_dtmfQueue.PushFront(item);
            StartDtmfTimer(item.pause);
            return;
        }
        // A stack that stays busy gets the digit reported as failed, as any other error.
        emit digitDialed(static_cast<unsigned char>(item.digit), item.mode, result);
        if (result == KavroSIP::Result::Ok) {
            StartDtmfTimer(item.pause);
            return;
        }
    }
}

void CCall::StartDtmfTimer(int milliseconds)
{
    // Qt timers repeat until killed, so SendNextDigit stops the old one first; overwriting a live
    // id would leave a timer nobody can stop.
    m_dtmfTimer = startTimer(milliseconds, Qt::CoarseTimer);
}

void CCall::StopDtmfTimer()
{
    if (m_dtmfTimer != 0) {
        killTimer(m_dtmfTimer);
        m_dtmfTimer = 0;
    }
}

void CCall::timerEvent(QTimerEvent *event)
{
    // Comparing the id ignores events of other timers, and the zero test rules out a match when no
    // timer runs.
    if (event->timerId() == m_dtmfTimer && m_dtmfTimer != 0)
        SendNextDigit();
}

// ---- Stack events, on this call's thread ------------------------------------------------

void CCall::OnStateChanged(KavroSIPAdapter::ICall)
{
    // The event carries no state, so it is read when the slot runs. The stamp comes before the
    // signal, so listeners find the times already updated.
    m_times.Stamp(GetState());
    emit stateChanged();
}

void CCall::OnDisconnected(KavroSIPAdapter::ICall)
{
    qCDebug(lcUaCall) << "CCall::OnDisconnected"
                      << (m_account ? m_account->GetUserName() : QString());
    emit disconnected();
}

void CCall::OnProceeding(KavroSIPAdapter::ICall)
{
    emit proceeding();
}

void CCall::OnAlerting(KavroSIPAdapter::ICall)
{
    emit alerting();
}

void CCall::OnRinging(KavroSIPAdapter::ICall)
{
    emit ringing();
}

void CCall::OnAnswering(KavroSIPAdapter::ICall)
{
    emit answering();
}

void CCall::OnConnecting(KavroSIPAdapter::ICall)
{
    emit connecting();
}

void CCall::OnConnected(KavroSIPAdapter::ICall)
{
    emit connected();
}

void CCall::OnReplaced(KavroSIPAdapter::ICall)
{
    emit replaced();
}

void CCall::OnTransferring(KavroSIPAdapter::ICall)
{
    emit transferring();
}

void CCall::OnTransferred(KavroSIPAdapter::ICall)
{
    emit transferred();
}

void CCall::OnRedirection(KavroSIPAdapter::ICall, QString targetURI)
{
    emit redirection(targetURI);
}

void CCall::OnPutOnHold(KavroSIPAdapter::ICall)
{
    emit putOnHold();
}

void CCall::OnResumed(KavroSIPAdapter::ICall)
{
    emit resumed();
}

void CCall::OnHolded(KavroSIPAdapter::ICall)
{
    emit holded();
}

void CCall::OnUnHolded(KavroSIPAdapter::ICall)
{
    emit unHolded();
}

void CCall::OnTransferAccepted(KavroSIPAdapter::ICall)
{
    emit transferAccepted();
}

void CCall::OnTransferUnavailable(KavroSIPAdapter::ICall)
{
    emit transferUnavailable();
}

void CCall::OnTransferComplete(KavroSIPAdapter::ICall)
{
    emit transferComplete();
}

void CCall::OnTransferFail(KavroSIPAdapter::ICall)
{
    emit transferFail();
}

void CCall::OnAudioActive(KavroSIPAdapter::ICall, bool rx, bool tx)
{
    qCDebug(lcUaCall) << "CCall::OnAudioActive(): rx=" << rx << ", tx=" << tx << ".";
    emit audioActive(rx, tx);
}

void CCall::OnVideoActive(KavroSIPAdapter::ICall, bool rx, bool tx)
{
    qCDebug(lcUaCall) << "CCall::OnVideoActive(): rx=" << rx << ", tx=" << tx << ".";
    emit videoActive(rx, tx);
}

void CCall::OnDtmfDigit(KavroSIPAdapter::ICall, int ascii)
{
    // Appended before the signal, so a listener calling GetReceivedDTMF already finds this digit
    // at the end.
    m_receivedDtmf.append(QChar(ascii));
    emit dtmfDigit(ascii);
}

void CCall::OnSwitchCallIdChanged(KavroSIPAdapter::ICall, QString switchCallID)
{
    qCDebug(lcUaCall) << "CCall::OnSwitchCallIdChanged(): switchCallID=" << switchCallID;
    emit switchCallIdChanged(switchCallID);
}

void CCall::OnContextIdChanged(KavroSIPAdapter::ICall, QString contextID)
{
    qCDebug(lcUaCall) << "CCall::OnContextIdChanged(): contextID=" << contextID;
    emit contextIdChanged(contextID);
}

void CCall::OnParentDisconnected()
{
    qCDebug(lcUaCall) << "CCall::OnParentDisconnected()";
    // Frees the parent once it has ended; from then on Capabilities no longer sees one, and a call
    // that is still Proceeding answers 4 and not 260.
    SetParentCall(ICallPtr());
}

void CCall::OnParentTransferAccepted()
{
    // Only logged: an accepted transfer is not finished yet, so the parent is kept until it
    // completes or disconnects.
    qCDebug(lcUaCall) << "CCall::OnParentTransferAccepted()";
}

void CCall::OnParentTransferUnavailable()
{
    qCDebug(lcUaCall) << "CCall::OnParentTransferUnavailable()";
}

void CCall::OnParentTransferComplete()
{
    qCDebug(lcUaCall) << "CCall::OnParentTransferComplete()";
    // The transfer is done, so the link to the parent is dropped just as after its disconnect.
    SetParentCall(ICallPtr());
}

void CCall::OnParentTransferFail()
{
    // The parent stays attached after a failed transfer, since it may still be in progress.
    qCDebug(lcUaCall) << "CCall::OnParentTransferFail()";
}

void CCall::OnOffered()
{
    if (!m_stackCall)
        return;
    // Catches up on what happened before the handler was attached: those changes raised no event
    // here, so the current state is stamped and announced once.
    const int state = GetState();
    m_times.Stamp(state);
    emit stateChanged();
    // A call that ended before then would otherwise leave listeners waiting for a disconnect, so
    // it is announced here.
    if (state == KavroSIP::CallState::Disconnected) {
        qCDebug(lcUaCall) << "CCall::OnDisconnected"
                          << (m_account ? m_account->GetUserName() : QString());
        emit disconnected();
    }
}

} // namespace KUA
