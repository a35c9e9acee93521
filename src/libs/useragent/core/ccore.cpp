/*
 * Keeps the user agent's settings and owns the native stack core that is created from them. Before
 * Initialize the setters only store values, which Initialize then packs into one settings
 * structure. While a core runs, most setters pass the value to it first and store it only when it
 * is accepted, and many getters ask the live object. m_stackCore decides between the two modes and
 * is set from a successful Initialize until Shutdown. Accounts and call managers created here
 * receive a strong reference to this object, while calls are registered by UUID through weak
 * pointers.
 */
#include "useragent/core/ccore.h"

#include <QtCore/QDebug>

#include "KavroSIP/backend.h"
#include "KavroSIP/codes.h"
#include "KavroSIP/factory.h"
#include "KavroSIP/records.h"
#include "KavroSIP/smartreference.h"
#include "common/http/tlstrust.h"
#include "useragent/account/caccount.h"
#include "useragent/call/icall.h"
#include "useragent/callmanager/ccallmanager.h"
#include "useragent/core/iloggerhandler.h"
#include "useragent/media/imediaadapter.h"
#include "useragent/media/ivolumecontrol.h"
#include "useragent/media/mediahooks.h"

namespace KUA {

namespace {

// Failure codes of Initialize besides the stack's own.
constexpr int AlreadyInitialized = 1;
constexpr int EntryPointRefused = 2;
constexpr int NoFactory = 3;
constexpr int CreationFailed = 4;

} // namespace

CCore::CCore(const QString &userAgent, quint16 sipPort)
    : m_userAgent(userAgent)
    , m_sipPort(sipPort)
{
}

CCore::~CCore()
{
    // m_stackCore is a raw pointer holding one counted reference, so nothing else would release a
    // core that is still running. The stack also has this object as its logger.
    if (m_stackCore)
        Shutdown();
}

// Turns two ports in either order into a start and a distance. The count is how far the last port
// lies above the first, not the number of ports: 5070 and 5060 give start 5060 and count 10.
// Values above 65535 are clamped before the narrowing casts.
void CCore::NormalizePortRange(quint32 a, quint32 b, quint16 *first, quint16 *count)
{
    const quint32 x = qMin<quint32>(a, 65535);
    const quint32 y = qMin<quint32>(b, 65535);
    const quint32 lower = qMin(x, y);
    const quint32 higher = qMax(x, y);
    // A zero bound counts as not given, so 0 and 5070 give start 5070 and count 0. Two zeros stay
    // 0 and 0.
    const quint32 start = lower != 0 ? lower : higher;
    *first = static_cast<quint16>(start);
    *count = static_cast<quint16>(higher - start);
}

template<class Interface>
KavroSIP::CSmartReference<Interface> CCore::Query() const
{
    return KavroSIP::QueryRef<Interface>(m_stackCore);
}

// Runs a setter on an interface of the live core. Without a core it reports success, so the caller
// goes on to store the value for Initialize; with one, a missing interface or any result but Ok
// gives false and the caller keeps its old value.
template<class Interface, class Call>
bool CCore::ApplyLive(Call call)
{
    if (!m_stackCore)
        return true;
    const auto object = Query<Interface>();
    return object && call(object.Get()) == KavroSIP::Result::Ok;
}

bool CCore::Initialize()
{
    // A second call leaves the running core untouched and reports failure without announcing
    // initializing first.
    if (m_stackCore) {
        emit failed(AlreadyInitialized);
        return false;
    }
    // From here on, every path ends in either failed or initialized.
    emit initializing();

    void *entry = nullptr;
    if (kvsip_get_interface(KavroSIP::Iid::Factory, &entry) != 0) {
        emit failed(EntryPointRefused);
        return false;
    }
    // Adopt takes over the reference that came with the entry point, so it is given back on each
    // way out.
    auto factory = KavroSIP::CSmartReference<KavroSIP::IFactory>::Adopt(
        static_cast<KavroSIP::IFactory *>(entry));
    if (!factory) {
        emit failed(NoFactory);
        return false;
    }

    uint32_t major = 0, minor = 0, build = 0, revision = 0;
    factory->GetVersion(&major, &minor, &build, &revision);
    // The numbers come from the factory, so they are known before a core exists: 2, 1, 0 and 7
    // become 2.1.0.7.
    m_version = QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(build).arg(revision);

    // The settings structure only points into these arrays, so they must stay in scope until
    // CreateCore has returned. Characters outside Latin-1 do not survive the conversion.
    const QByteArray stun = m_stunServer.trimmed().toLatin1();
    const QByteArray spare = m_spareText.trimmed().toLatin1();
    const QByteArray userAgent = m_userAgent.trimmed().toLatin1();
    // The braces zero every field, so errorCode has a defined value when it is read after a failed
    // creation.
    KavroSIP::CoreSettings settings {};
    settings.size = sizeof settings;
    settings.sipPort = m_sipPort;
    settings.spareFlag = m_spareFlag;
    settings.stunServer = stun.constData();
    settings.spareText = spare.constData();
    settings.userAgent = userAgent.constData();
    settings.vadOff = m_vadOff;
    // The stack reports its log lines to this object, where they arrive in Trace.
    settings.logger = this;
    settings.logLevel = m_logLevel;
    settings.volumeDecreaseLevel = m_volumeDecreaseLevel;
    settings.sipPortCount = m_sipPortCount;
    // The field is an off switch while m_echoCancellation is an on flag, so 1 becomes 0. m_vadOff
    // and m_secondNetworkOptionOff are already stored inverted and are passed unchanged.
    settings.echoCancellationOff = m_echoCancellation ? 0 : 1;
    settings.rtpPort = m_rtpPort;
    settings.rtpPortCount = m_rtpPortCount;
    settings.networkOption = m_networkOption;
    settings.secondNetworkOptionOff = m_secondNetworkOptionOff;
    settings.creationFlag = m_creationFlag;
    settings.transport = m_transport;
    settings.stackParameter = m_stackParameter;
    settings.jitterBuffer = m_jitterBuffer;
    settings.comfortNoise = m_comfortNoise;
    settings.dtmfPayloadType = m_dtmfPayloadType;
    settings.automaticGainControl = m_automaticGainControl;
    settings.telephoneEventsOff = m_telephoneEvents ? 0 : 1;

    // SIP over TLS trusts the same extra authorities as the process's HTTPS.
    QByteArray authorities;
    // PEM blocks can simply be joined, so all certificates travel as one text.
    for (const QSslCertificate &certificate : common::http::TlsTrust::ExtraCaCertificates())
        authorities += certificate.toPem();
    KavroSIP::SetExtraCaCertificates(authorities.constData());

    // Our own reference replaces the one the factory handed over.
    auto created =
        KavroSIP::CSmartReference<KavroSIP::ICore>::Adopt(factory->CreateCore(&settings));
    // Detach leaves the count with the raw pointer, and Shutdown pays it back with Release.
    m_stackCore = KavroSIP::CSmartReference<KavroSIP::ICore>(created.Get()).Detach();
    created.Reset();
    factory.Reset();

    if (!m_stackCore) {
        // The stack's own code wins when it left one; otherwise listeners get CreationFailed,
        // which is 4.
        emit failed(settings.errorCode != 0 ? settings.errorCode : CreationFailed);
        return false;
    }
    emit initialized();
    return true;
}

// Does nothing without a core, so it can be called twice, or explicitly before the destructor
// runs.
void CCore::Shutdown()
{
    if (!m_stackCore)
        return;
    // Sent while m_stackCore is still set, so receivers can still reach the live core.
    emit shutdowning();
    m_stackCore->Shutdown();
    KavroSIP::ICore *core = m_stackCore;
    // Cleared before the release, so code that runs during Release finds no core and falls back to
    // the stored settings.
    m_stackCore = nullptr;
    core->Release();
    m_version.clear();
    emit shutdowned();
}

QString CCore::GetVersion()
{
    return m_version;
}

// The account gets a strong reference to this core, which requires m_self to be set beforehand; an
// unset weak pointer would yield null.
QSharedPointer<IAccount> CCore::CreateAccount(const AccountParams &params)
{
    QSharedPointer<CAccount> account(new CAccount(m_self.toStrongRef(), params));
    // An object cannot know its shared pointer while its constructor runs, so it is handed over
    // afterwards.
    account->SetSelf(account);
    return account;
}

// Gives null for an unknown UUID, and also for a registered call that has since been destroyed.
QSharedPointer<ICall> CCore::GetCall(const QUuid &uuid)
{
    return m_calls.value(uuid).toStrongRef();
}

// The weak pointer keeps the registry from prolonging a call's life. Registering a UUID again
// replaces its earlier entry.
void CCore::RegisterCall(const QUuid &uuid, const QWeakPointer<ICall> &call)
{
    m_calls.insert(uuid, call);
}

void CCore::UnregisterCall(const QUuid &uuid)
{
    m_calls.remove(uuid);
}

// Returns null when there is no core, no media engine or no adapter hook. The media setters treat
// all three alike and just store the value, while the getters answer with the stored one.
IMediaAdapterPtr CCore::GetMediaAdapter()
{
    if (!m_stackCore)
        return {};
    auto engine =
        KavroSIP::CSmartReference<KavroSIP::IReference>::Adopt(m_stackCore->GetMediaEngine());
    if (!engine)
        return {};
    const MediaHooks &hooks = GetMediaHooks();
    return hooks.mediaAdapter ? hooks.mediaAdapter(engine.Get()) : IMediaAdapterPtr();
}

// Makes a new manager on each call and keeps no pointer to it, so its lifetime is up to the
// caller.
QSharedPointer<ICallManager> CCore::CreateCallManager()
{
    return QSharedPointer<CCallManager>(new CCallManager(m_self.toStrongRef()));
}

void CCore::SetLogLevel(quint32 level)
{
    m_logLevel = level;
    if (m_stackCore)
        m_stackCore->SetLogLevel(level);
}

quint32 CCore::GetLogLevel()
{
    return m_logLevel;
}

QString CCore::GetUserAgent()
{
    return m_userAgent;
}

// The stack receives the trimmed text, but the string is stored as given, so GetUserAgent returns
// it with its spaces. Initialize trims it again.
bool CCore::SetUserAgent(const QString &userAgent)
{
    const QByteArray text = userAgent.trimmed().toLatin1();
    if (!ApplyLive<KavroSIP::INetworkSettings>(
            [&](KavroSIP::INetworkSettings *n) { return n->SetUserAgent(text.constData()); }))
        return false;
    m_userAgent = userAgent;
    return true;
}

// Only stores the range: a running core is not told, and Initialize is what reads the two fields.
bool CCore::SetSipPortRange(quint32 first, quint32 last)
{
    NormalizePortRange(first, last, &m_sipPort, &m_sipPortCount);
    return true;
}

void CCore::GetSipPortRange(quint32 *first, quint32 *last)
{
    if (first)
        *first = m_sipPort;
    if (last)
        *last = quint32(m_sipPort) + m_sipPortCount;
}

bool CCore::SetRtpPortRange(quint32 first, quint32 last)
{
    // Normalized into locals first, so a range the stack refuses leaves the stored one as it was.
    quint16 start = 0;
    quint16 count = 0;
    NormalizePortRange(first, last, &start, &count);
    if (!ApplyLive<KavroSIP::INetworkSettings>(
            [&](KavroSIP::INetworkSettings *n) { return n->SetRtpPortRange(start, count); }))
        return false;
    m_rtpPort = start;
    m_rtpPortCount = count;
    return true;
}

// Prefers what the running core reports and falls back to the stored range when the interface is
// missing or the query fails. Either output pointer may be null.
void CCore::GetRtpPortRange(quint32 *first, quint32 *last)
{
    uint16_t start = m_rtpPort;
    uint16_t count = m_rtpPortCount;
    if (m_stackCore) {
        if (const auto settings = Query<KavroSIP::INetworkSettings>()) {
            // Read into separate variables so that a failed query cannot disturb the stored values
            // already in start and count.
            uint16_t liveStart = 0, liveCount = 0;
            if (settings->GetRtpPortRange(&liveStart, &liveCount) == KavroSIP::Result::Ok) {
                start = liveStart;
                count = liveCount;
            }
        }
    }
    if (first)
        *first = start;
    if (last)
        *last = quint32(start) + count;
}

bool CCore::SetStunServer(const QString &server)
{
    const QByteArray text = server.trimmed().toLatin1();
    if (!ApplyLive<KavroSIP::INetworkSettings>(
            [&](KavroSIP::INetworkSettings *n) { return n->SetStunServer(text.constData()); }))
        return false;
    m_stunServer = server;
    return true;
}

QString CCore::GetStunServer()
{
    return m_stunServer;
}

namespace {

// Media-adapter setters: stored alone before there is an engine, else only on success.
template<class Call>
bool ThroughMedia(const IMediaAdapterPtr &media, Call call)
{
    return !media || call(media.data()) == KavroSIP::Result::Ok;
}

} // namespace

bool CCore::SetEchoCancellation(bool on)
{
    if (!ThroughMedia(
            GetMediaAdapter(), [&](IMediaAdapter *m) { return m->EnableEchoCancellation(on); }))
        return false;
    m_echoCancellation = on ? 1 : 0;
    return true;
}

// Asks the adapter when there is one, since the live state may differ from the last stored value.
bool CCore::GetEchoCancellation()
{
    const IMediaAdapterPtr media = GetMediaAdapter();
    return media ? media->IsEchoCancellationEnabled() : m_echoCancellation != 0;
}

bool CCore::SetVoiceActivityDetection(bool on)
{
    if (!ThroughMedia(GetMediaAdapter(),
            [&](IMediaAdapter *m) { return m->SetVoiceActivityDetectionFlag(on); }))
        return false;
    // Kept inverted to match the vadOff field of the creation settings.
    m_vadOff = on ? 0 : 1;
    return true;
}

bool CCore::GetVoiceActivityDetection()
{
    const IMediaAdapterPtr media = GetMediaAdapter();
    return media ? media->GetVoiceActivityDetectionFlag() : m_vadOff == 0;
}

// An adapter without a volume control makes this fail and keeps the old level, whereas no adapter
// at all means the level is just stored for Initialize.
bool CCore::SetVolumeDecreaseLevel(float level)
{
    if (const IMediaAdapterPtr media = GetMediaAdapter()) {
        const IVolumeControlPtr volume = media->GetVolumeControl();
        if (!volume || volume->SetOtherVolumesDecreaseLevel(level) != KavroSIP::Result::Ok)
            return false;
    }
    m_volumeDecreaseLevel = level;
    return true;
}

float CCore::GetVolumeDecreaseLevel()
{
    return m_volumeDecreaseLevel;
}

// Acts at once or not at all: without an adapter or a volume control it returns false and
// remembers nothing for later. The level is not passed here; SetVolumeDecreaseLevel or the
// creation settings supply it.
bool CCore::ApplyVolumeDecrease()
{
    const IMediaAdapterPtr media = GetMediaAdapter();
    const IVolumeControlPtr volume = media ? media->GetVolumeControl() : IVolumeControlPtr();
    return volume && volume->DecreaseOtherVolumes() == KavroSIP::Result::Ok;
}

bool CCore::RestoreVolume()
{
    const IMediaAdapterPtr media = GetMediaAdapter();
    const IVolumeControlPtr volume = media ? media->GetVolumeControl() : IVolumeControlPtr();
    return volume && volume->RestoreOtherVolumes() == KavroSIP::Result::Ok;
}

bool CCore::SetNetworkOption(bool on)
{
    if (!ApplyLive<KavroSIP::INetworkSettings>(
            [&](KavroSIP::INetworkSettings *n) { return n->SetOption(on ? 1 : 0); }))
        return false;
    m_networkOption = on ? 1 : 0;
    return true;
}

// With a core running, the stored value is not consulted, so a missing interface reads as false.
bool CCore::GetNetworkOption()
{
    if (!m_stackCore)
        return m_networkOption != 0;
    const auto settings = Query<KavroSIP::INetworkSettings>();
    return settings && settings->GetOption() != 0;
}

bool CCore::SetSecondNetworkOption(bool on)
{
    if (!ApplyLive<KavroSIP::INetworkSettings>(
            [&](KavroSIP::INetworkSettings *n) { return n->SetSecondOption(on ? 1 : 0); }))
        return false;
    // The stack's setter takes an on flag, but the creation settings want an off flag, so the
    // stored value is the reverse of the one just sent.
    m_secondNetworkOptionOff = on ? 0 : 1;
    return true;
}

bool CCore::GetSecondNetworkOption()
{
    if (!m_stackCore)
        return m_secondNetworkOptionOff == 0;
    const auto settings = Query<KavroSIP::INetworkSettings>();
    return settings && settings->GetSecondOption() != 0;
}

// Read only by Initialize, so a change made while a core runs counts for the next one. The
// transport and the stack parameter work the same way.
void CCore::SetCreationFlag(bool on)
{
    m_creationFlag = on ? 1 : 0;
}

bool CCore::GetCreationFlag()
{
    return m_creationFlag != 0;
}

void CCore::SetTransport(quint32 transport)
{
    m_transport = transport;
}

quint32 CCore::GetTransport()
{
    return m_transport;
}

// The handler is not owned. It must outlive its registration and any Trace call that has already
// loaded it; null stops the direct calls. The release store pairs with the acquire load in Trace,
// so a handler set on one thread is seen fully built on another.
void CCore::SetLoggerHandler(ILoggerHandler *handler)
{
    m_loggerHandler.storeRelease(handler);
}

void CCore::SetStackParameter(quint32 value)
{
    m_stackParameter = value;
}

quint32 CCore::GetStackParameter()
{
    return m_stackParameter;
}

bool CCore::SetComfortNoise(bool on)
{
    if (!ThroughMedia(
            GetMediaAdapter(), [&](IMediaAdapter *m) { return m->SetComfortNoiseFlag(on); }))
        return false;
    m_comfortNoise = on ? 1 : 0;
    return true;
}

bool CCore::GetComfortNoise()
{
    const IMediaAdapterPtr media = GetMediaAdapter();
    return media ? media->GetComfortNoiseFlag() : m_comfortNoise != 0;
}

bool CCore::SetJitterBuffer(int value)
{
    if (!ThroughMedia(
            GetMediaAdapter(), [&](IMediaAdapter *m) { return m->SetJitterBufferValue(value); }))
        return false;
    m_jitterBuffer = value;
    return true;
}

int CCore::GetJitterBuffer()
{
    const IMediaAdapterPtr media = GetMediaAdapter();
    return media ? media->GetJitterBufferValue() : m_jitterBuffer;
}

bool CCore::SetDtmfPayloadType(quint8 payloadType)
{
    if (!ThroughMedia(GetMediaAdapter(),
            [&](IMediaAdapter *m) { return m->SetDtmfPayloadTypeValue(payloadType); }))
        return false;
    m_dtmfPayloadType = payloadType;
    return true;
}

quint8 CCore::GetDtmfPayloadType()
{
    const IMediaAdapterPtr media = GetMediaAdapter();
    return media ? media->GetDtmfPayloadTypeValue() : m_dtmfPayloadType;
}

bool CCore::SetAutomaticGainControl(bool on)
{
    if (!ThroughMedia(GetMediaAdapter(),
            [&](IMediaAdapter *m) { return m->SetAutomaticGainControlFlag(on); }))
        return false;
    m_automaticGainControl = on ? 1 : 0;
    return true;
}

bool CCore::GetAutomaticGainControl()
{
    const IMediaAdapterPtr media = GetMediaAdapter();
    return media ? media->GetAutomaticGainControlFlag() : m_automaticGainControl != 0;
}

// Goes through the core's own interface and not the media adapter, so it needs no media engine.
bool CCore::EnableTelephoneEvents(bool on)
{
    if (!ApplyLive<KavroSIP::ITelephoneEvents>(
            [&](KavroSIP::ITelephoneEvents *t) { return t->Enable(on ? 1 : 0); }))
        return false;
    m_telephoneEvents = on ? 1 : 0;
    return true;
}

// Falls back to the stored flag when the running core does not offer the interface.
bool CCore::IsTelephoneEventsEnabled()
{
    if (m_stackCore) {
        if (const auto events = Query<KavroSIP::ITelephoneEvents>())
            return events->IsEnabled() != 0;
    }
    return m_telephoneEvents != 0;
}

// Nothing is stored, so the call has an effect only while an adapter is available.
void CCore::SetMediaOption(bool on)
{
    if (const IMediaAdapterPtr media = GetMediaAdapter())
        media->SetMediaOptionFlag(on);
}

// A null text becomes an empty line. The handler runs first, directly on the calling thread, while
// the signal reaches each receiver as its connection type dictates.
void CCore::Trace(int level, const char *text)
{
    const QString line = text ? QString::fromUtf8(text) : QString();
    // Loaded once, so the pointer that is tested is the one that is called even if
    // SetLoggerHandler runs in between.
    if (ILoggerHandler *handler = m_loggerHandler.loadAcquire())
        handler->OnTraceMessage(level, line);
    emit traceMessage(level, line);
}

} // namespace KUA
