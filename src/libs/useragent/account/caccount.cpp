/*
 * Drives one SIP account of the KavroSIP stack from a stored copy of its parameters. The stack
 * account is made lazily: registering or updating creates it, and many other calls fall back to
 * stored values or an error code while it is absent. Parameter changes reach the stack as a whole
 * record, or singly through an optional live interface; m_dirty marks changes that still have to
 * go out in a record before the next registration. Events travel the other way, from the stack
 * through m_handler to the On... slots, which convert them and emit the account's own signals.
 */
#include "useragent/account/caccount.h"

#include "KavroSIP/codes.h"
#include "KavroSIP/records.h"
#include "KavroSIP/smartreference.h"
#include "useragent/account/curibuilder.h"
#include "useragent/call/ccall.h"
#include "useragent/callinfo/ccallinfo.h"
#include "useragent/callinfo/ccallrecordinfo.h"
#include "useragent/core/ccore.h"
#include "useragent/media/mediahooks.h"
#include "useragent/stacktext.h"

namespace KUA {

namespace {

using KavroSIP::Result::AccountNotCreated;
using KavroSIP::Result::InvalidObject;
using KavroSIP::Result::NoStackObject;

// Copies of the record's texts, alive while the stack reads them.
struct RecordTexts
{
    // One member per text pointer of the record; the object must outlive the stack call that
    // receives the record.
    QByteArray display, user, password, registrar, domain, proxy;
};

// The returned record owns none of its texts: they point into the caller's RecordTexts, so the two
// must be kept together. Surrounding blanks are trimmed from each text before conversion.
KavroSIP::AccountRecord MakeRecord(
    const AccountParams &p, KavroSIP::IAccount::IEventHandlerEx *handler, RecordTexts &texts)
{
    texts.display = p.displayText.trimmed().toUtf8();
    // Display text and password go out as UTF-8; the other texts are Latin-1, where a character
    // outside that set cannot be represented.
    texts.user = p.userName.trimmed().toLatin1();
    texts.password = p.password.trimmed().toUtf8();
    texts.registrar = p.registrar.trimmed().toLatin1();
    texts.domain = p.domain.trimmed().toLatin1();
    texts.proxy = p.outboundProxy.trimmed().toLatin1();

    // Zeroed first, so a field not assigned below reaches the stack as 0 or null.
    KavroSIP::AccountRecord r {};
    r.size = sizeof r;
    r.handler = handler;
    r.displayText = texts.display.constData();
    r.userName = texts.user.constData();
    r.password = texts.password.constData();
    r.registrar = texts.registrar.constData();
    r.domain = texts.domain.constData();
    r.outboundProxy = texts.proxy.constData();
    r.registrationExpires = p.registrationExpires;
    r.secondTimerValue = p.secondTimerValue;
    r.thirdTimerValue = p.thirdTimerValue;
    // The record states these two options in the negative: a stored 0 sends 1 (off), and any other
    // value sends 0.
    r.secondOptionOff = p.secondOption ? 0 : 1;
    r.transportOptionOff = p.transportOption ? 0 : 1;
    r.localPortFirst = static_cast<uint16_t>(p.localPortFirst);
    // The record takes a start and a distance, not two ends: 5000 to 5100 gives 5000 and 100, and
    // equal ends give 0.
    r.localPortCount = static_cast<uint16_t>(p.localPortLast - p.localPortFirst);
    r.keepAliveInterval = p.keepAliveInterval;
    return r;
}

} // namespace

// Only wires up the events and keeps the parameters; no stack account exists until Register,
// Update or SetParams needs one.
CAccount::CAccount(const QSharedPointer<ICore> &core, const AccountParams &params)
    : m_core(core)
    , m_params(params)
{
    using Handler = KavroSIPAdapter::CAccountEventHandler;
    connect(&m_handler, &Handler::regStateChanged, this, &CAccount::OnRegStateChanged);
    connect(&m_handler, &Handler::registerError, this, &CAccount::OnRegisterError);
    connect(&m_handler, &Handler::registerFailed, this, &CAccount::OnRegisterFailed);
    connect(&m_handler, &Handler::unRegisterError, this, &CAccount::OnUnRegisterError);
    connect(&m_handler, &Handler::unRegisterFailed, this, &CAccount::OnUnRegisterFailed);
    connect(&m_handler, &Handler::incomingCall, this, &CAccount::OnIncomingCall);
    connect(&m_handler, &Handler::callNotify, this, &CAccount::OnCallNotify);
    connect(&m_handler, &Handler::callRecordNotify, this, &CAccount::OnCallRecordNotify);
    connect(&m_handler, &Handler::smsReceived, this, &CAccount::OnSMSReceived);
    connect(&m_handler, &Handler::smsDeliveryStatus, this, &CAccount::OnSMSDeliveryStatus);
    connect(&m_handler, &Handler::presenceUpdated, this, &CAccount::OnPresenceUpdated);
}

CAccount::~CAccount()
{
    if (m_stackAccount) {
        // Detached before unregistering, so that events this causes are not delivered to
        // m_handler, a member about to be destroyed.
        m_stackAccount->SetEventHandler(nullptr);
        m_stackAccount->UnRegister();
        m_stackAccount->Release();
        m_stackAccount = nullptr;
    }
    // The core is let go only after the stack account has been released, so this reference covers
    // the calls above.
    m_core.reset();
}

// Makes the stack account from the current parameters. Fails without side effects when the core is
// not a CCore or has no stack core yet.
bool CAccount::CreateStackAccount()
{
    auto *core = dynamic_cast<CCore *>(m_core.data());
    if (!core || !core->StackCore())
        return false;
    RecordTexts texts;
    const KavroSIP::AccountRecord record = MakeRecord(m_params, m_handler.Interface(), texts);
    // The record just built holds the current parameters, so nothing is left waiting for another
    // one.
    m_dirty = 0;
    m_stackAccount = core->StackCore()->CreateAccount(&record);
    if (!m_stackAccount)
        return false;
    // The option is not part of the record: one set before the stack account existed is
    // given to it now rather than lost.
    if (m_params.accountOption != 0)
        if (const auto live = KavroSIP::QueryRef<KavroSIP::IAccountOption>(m_stackAccount))
            live->SetOption(m_params.accountOption);
    return true;
}

// Needs an existing stack account, which Update checks before calling. The texts live until this
// function returns, hence throughout the stack's Update call.
int CAccount::SendRecord()
{
    RecordTexts texts;
    const KavroSIP::AccountRecord record = MakeRecord(m_params, m_handler.Interface(), texts);
    m_dirty = 0;
    return m_stackAccount->Update(&record);
}

int CAccount::Register()
{
    // A fresh account has just received its record and has m_dirty clear, so it skips the update
    // below and registers directly.
    if (!m_stackAccount && !CreateStackAccount())
        return AccountNotCreated;
    if (m_dirty) {
        // Pending changes go out first, otherwise the account would register with the old record;
        // a failed update stops the registration and its code is returned.
        const int result = Update();
        if (result != KavroSIP::Result::Ok)
            return result;
    }
    return m_stackAccount->Register();
}

int CAccount::UnRegister()
{
    // With no stack account there is nothing to unregister, which counts as success.
    // RefreshRegistration treats the same case as an error and does not create the account.
    return m_stackAccount ? m_stackAccount->UnRegister() : KavroSIP::Result::Ok;
}

int CAccount::RefreshRegistration()
{
    return m_stackAccount ? m_stackAccount->RefreshRegistration() : AccountNotCreated;
}

// Sends the whole record to an existing stack account, or creates the account, which passes the
// same record.
int CAccount::Update()
{
    if (m_stackAccount)
        return SendRecord();
    return CreateStackAccount() ? KavroSIP::Result::Ok : AccountNotCreated;
}

ICallPtr CAccount::MakeCall(const QString &target, bool flagA, bool flagB)
{
    // The call gets a shared reference to this account from the weak m_self; that reference is
    // null if no shared pointer owns the account any more.
    return CCall::CreateOutgoing(m_self.toStrongRef(), target, flagA, flagB);
}

ICallPtr CAccount::MakeCallEx(const QString &target, const QString &textA, const QString &textB)
{
    return CCall::CreateOutgoingEx(m_self.toStrongRef(), target, textA, textB);
}

QSharedPointer<ICore> CAccount::GetCore()
{
    return m_core;
}

int CAccount::GetRegState()
{
    return m_stackAccount ? m_stackAccount->GetRegState() : 0;
}

QString CAccount::GetRegStatusText()
{
    if (!m_stackAccount)
        return QString();
    return ReadStackText(
        [this](char *buffer, uint32_t size) { m_stackAccount->GetStatusText(buffer, size); });
}

int CAccount::GetRegStatusCode()
{
    return m_stackAccount ? m_stackAccount->GetLastStatusCode() : 0;
}

quint32 CAccount::GetStackValue()
{
    // All bits set stands for "no stack account"; the state and status code getters return 0 in
    // that case.
    return m_stackAccount ? m_stackAccount->GetStackValue() : 0xffffffffu;
}

AccountParams CAccount::GetParams()
{
    return m_params;
}

// Stores the parameters and passes them on at once, creating the stack account if there is none.
// False means that sending or creating failed; m_params keeps the new values either way.
bool CAccount::SetParams(const AccountParams &params)
{
    m_params = params;
    m_dirty = 1;
    // Caps each port at 65535, orders the pair and lets a lone port stand for both ends: 0 and
    // 5060 become 5060 and 5060, 70000 and 6000 become 6000 and 65535. Two zeros stay zero.
    const quint32 a = qMin<quint32>(params.localPortFirst, 65535);
    const quint32 b = qMin<quint32>(params.localPortLast, 65535);
    const quint32 lower = qMin(a, b);
    const quint32 higher = qMax(a, b);
    m_params.localPortFirst = lower != 0 ? lower : higher;
    m_params.localPortLast = higher != 0 ? higher : m_params.localPortFirst;
    return Update() == KavroSIP::Result::Ok;
}

IDevicePtr CAccount::WrapVideoDevice(KavroSIP::IReference *device, bool capture)
{
    // Takes over the reference the stack getter returned, so that it is held for the whole
    // wrapping and given up on each way out.
    auto held = KavroSIP::CSmartReference<KavroSIP::IReference>::Adopt(device);
    if (!held)
        return {};
    const MediaHooks &hooks = GetMediaHooks();
    const auto &wrap = capture ? hooks.videoCaptureDevice : hooks.videoRenderDevice;
    // The hook for this direction may be unset; the caller then gets a null device, just as when
    // the stack has none.
    return wrap ? wrap(held.Get()) : IDevicePtr();
}

IDevicePtr CAccount::GetVideoCaptureDevice()
{
    return m_stackAccount ? WrapVideoDevice(m_stackAccount->GetVideoCaptureDevice(), true)
                          : IDevicePtr();
}

IDevicePtr CAccount::GetVideoRenderDevice()
{
    return m_stackAccount ? WrapVideoDevice(m_stackAccount->GetVideoRenderDevice(), false)
                          : IDevicePtr();
}

int CAccount::SetVideoDevice(const IDevicePtr &device, bool capture)
{
    const MediaHooks &hooks = GetMediaHooks();
    const auto &unwrap = capture ? hooks.captureInterface : hooks.renderInterface;
    KavroSIP::IReference *object = nullptr;
    // The device is examined before the stack account, so a null or foreign device gives
    // InvalidObject even when no stack account exists.
    if (!device || !unwrap || !unwrap(device, &object))
        return InvalidObject;
    // Adopted before the next check, so that returning early does not leak the unwrapped object.
    auto held = KavroSIP::CSmartReference<KavroSIP::IReference>::Adopt(object);
    if (!m_stackAccount)
        return NoStackObject;
    return capture ? m_stackAccount->SetVideoCaptureDevice(held.Get())
                   : m_stackAccount->SetVideoRenderDevice(held.Get());
}

int CAccount::SetVideoCaptureDevice(const IDevicePtr &device)
{
    return SetVideoDevice(device, true);
}

int CAccount::SetVideoRenderDevice(const IDevicePtr &device)
{
    return SetVideoDevice(device, false);
}

int CAccount::SendSMS(const QString &number, const QString &text, void *userData)
{
    if (!m_stackAccount)
        return NoStackObject;
    const QString uri = BuildUri(number);
    if (uri.isEmpty())
        return InvalidObject;
    // The converted texts are temporaries that last until this call returns; the stack can use the
    // pointers only during it.
    return m_stackAccount->SendTextMessage(
        uri.toLatin1().constData(), text.toUtf8().constData(), userData);
}

QString CAccount::BuildUri(const QString &number)
{
    const QString domain = m_params.domain.trimmed();
    // The domain wins; the registrar serves as the host part only when the domain is empty or
    // blank.
    return CUriBuilder::Build(number, domain.isEmpty() ? m_params.registrar.trimmed() : domain);
}

// Changes one option through its live interface where there is one, otherwise leaves it for the
// next record. The field is stored only after the stack accepts the value, so a refusal leaves the
// old one in place.
template<class Interface, class Apply>
bool CAccount::SetLiveOption(quint8 &field, quint8 value, Apply apply)
{
    // A change still waiting for the next record (credentials set just before) stays
    // pending: the option itself never clears it.
    const bool differs = field != value;
    // With a live interface the value is applied even if it equals the stored one, since the
    // stack's own value may differ.
    const auto live = KavroSIP::QueryRef<Interface>(m_stackAccount);
    if (live) {
        if (apply(live.Get(), value) != KavroSIP::Result::Ok)
            return false;
    } else if (differs) {
        // No live interface took the change, so Register will send a record before registering.
        m_dirty = 1;
    }
    field = value;
    return true;
}

quint8 CAccount::GetTransportOption()
{
    // The stack's current value takes precedence; the stored one answers only when the interface
    // is not available.
    if (const auto transport = KavroSIP::QueryRef<KavroSIP::IAccountTransport>(m_stackAccount))
        return transport->GetTransportOption();
    return m_params.transportOption;
}

bool CAccount::SetTransportOption(quint8 option)
{
    return SetLiveOption<KavroSIP::IAccountTransport>(m_params.transportOption, option,
        [](KavroSIP::IAccountTransport *t, quint8 v) { return t->SetTransportOption(v); });
}

quint8 CAccount::GetAccountOption()
{
    if (const auto live = KavroSIP::QueryRef<KavroSIP::IAccountOption>(m_stackAccount))
        return live->GetOption();
    return m_params.accountOption;
}

bool CAccount::SetAccountOption(quint8 option)
{
    return SetLiveOption<KavroSIP::IAccountOption>(m_params.accountOption, option,
        [](KavroSIP::IAccountOption *o, quint8 v) { return o->SetOption(v); });
}

// Unlike the options above, an existing stack account without the transport interface makes this
// fail instead of waiting for a record. With no stack account the range is simply stored for the
// record that creates it.
bool CAccount::SetLocalPortRange(quint32 first, quint32 last)
{
    quint16 start = 0;
    quint16 count = 0;
    CCore::NormalizePortRange(first, last, &start, &count);
    if (m_stackAccount) {
        const auto transport = KavroSIP::QueryRef<KavroSIP::IAccountTransport>(m_stackAccount);
        if (!transport || transport->SetLocalPortRange(start, count) != KavroSIP::Result::Ok)
            return false;
    }
    m_params.localPortFirst = start;
    // Stored as an end so that MakeRecord's subtraction gives the same count back: start 5000 and
    // count 100 are kept as 5000 and 5100.
    m_params.localPortLast = quint32(start) + count;
    return true;
}

void CAccount::GetLocalPortRange(quint32 *first, quint32 *last)
{
    quint32 start = m_params.localPortFirst;
    quint32 end = m_params.localPortLast;
    if (const auto transport = KavroSIP::QueryRef<KavroSIP::IAccountTransport>(m_stackAccount)) {
        uint16_t liveStart = 0, liveCount = 0;
        // The live pair replaces the stored one only as a whole and only on success. Either output
        // pointer may be null.
        if (transport->GetLocalPortRange(&liveStart, &liveCount) == KavroSIP::Result::Ok) {
            start = liveStart;
            end = quint32(liveStart) + liveCount;
        }
    }
    if (first)
        *first = start;
    if (last)
        *last = end;
}

bool CAccount::SubscribeToPresence(const QString &target)
{
    const auto presence = KavroSIP::QueryRef<KavroSIP::IPresence>(m_stackAccount);
    // Subscribe reports success with a nonzero value, whereas Unsubscribe below returns a result
    // code to compare with Ok.
    return presence && presence->Subscribe(target.toUtf8().constData()) != 0;
}

bool CAccount::UnsubscribeFromPresence(const QString &target)
{
    const auto presence = KavroSIP::QueryRef<KavroSIP::IPresence>(m_stackAccount);
    return presence && presence->Unsubscribe(target.toUtf8().constData()) == KavroSIP::Result::Ok;
}

void CAccount::OnRegStateChanged(KavroSIPAdapter::IAccount, int state, int code, QString status)
{
    // The general signal goes out first, for each state; the specific one follows only for the
    // four states listed.
    emit regStateChanged(state, code, status);
    switch (state) {
    case KavroSIP::RegState::Unregistered:
        emit unregistered();
        break;
    case KavroSIP::RegState::Registered:
        emit registered();
        break;
    case KavroSIP::RegState::Registering:
        emit registering();
        break;
    case KavroSIP::RegState::Unregistering:
        emit unregistering();
        break;
    default:
        break;
    }
}

void CAccount::OnRegisterError(KavroSIPAdapter::IAccount, int state, int error, QString status)
{
    emit registerError(state, error, status);
}

void CAccount::OnRegisterFailed(KavroSIPAdapter::IAccount, int state, int error, QString status)
{
    emit registerFailed(state, error, status);
}

void CAccount::OnUnRegisterError(KavroSIPAdapter::IAccount, int state, int error, QString status)
{
    emit unRegisterError(state, error, status);
}

void CAccount::OnUnRegisterFailed(KavroSIPAdapter::IAccount, int state, int error, QString status)
{
    emit unRegisterFailed(state, error, status);
}

void CAccount::OnIncomingCall(KavroSIPAdapter::IAccount, KavroSIPAdapter::ICall call)
{
    // Nothing is announced when no call object could be made, so receivers of incomingCall get a
    // non-null call.
    if (const ICallPtr incoming = CCall::CreateIncoming(m_self.toStrongRef(), call.Get()))
        emit incomingCall(incoming);
}

void CAccount::OnCallNotify(KavroSIPAdapter::IAccount, KavroSIPAdapter::ICallInfo info)
{
    emit callNotify(CCallInfo::Create(info));
}

void CAccount::OnCallRecordNotify(KavroSIPAdapter::IAccount, KavroSIPAdapter::ICallRecordInfo info)
{
    emit callRecordNotify(CCallRecordInfo::Create(info));
}

void CAccount::OnSMSReceived(KavroSIPAdapter::IAccount, QString number, QString text)
{
    emit smsReceived(number, text);
}

void CAccount::OnSMSDeliveryStatus(
    KavroSIPAdapter::IAccount, void *userData, QString number, int code, QString status)
{
    emit smsDeliveryStatus(userData, number, code, status);
}

void CAccount::OnPresenceUpdated(KavroSIPAdapter::IAccount, QString number, int state)
{
    // Drops a leading lowercase scheme, so "sip:100@host" is announced as "100@host"; a number
    // without it passes unchanged.
    if (number.startsWith(QLatin1String("sip:")))
        number.remove(0, 4);
    emit presenceUpdated(number, state);
}

} // namespace KUA
