/*
 * Builds the user agent core with the account, login, call manager and tone generator over it, and
 * runs the core's start and stop through a state machine. Start and Stop merely emit a request
 * signal; the transition that takes it calls Initialize or Shutdown, and the core's own signals,
 * relayed by the phone, move the machine to its next state. A request for which the current state
 * has no transition has no effect. Device and presence requests are passed on to the call manager
 * and the account.
 */
#include "phone/phone.h"

#include <QtStateMachine/QSignalTransition>
#include <QtStateMachine/QState>
#include <QtStateMachine/QStateMachine>

#include "common/logger/logger.h"
#include "phone/account/account.h"
#include "phone/call/callmanager.h"
#include "phone/core/core.h"
#include "phone/core/icodec.h"
#include "phone/core/idevicemanager.h"
#include "phone/login/siplogin.h"
#include "phone/metatypes.h"
#include "phone/namedstate.h"
#include "phone/tonegen/tonegenerator.h"
#include "phone/tracesanitizer.h"
#include "useragent/callmanager/icallmanager.h"
#include "useragent/core/icore.h"
#include "useragent/media/icodec.h"
#include "useragent/media/idevicemanager.h"
#include "useragent/media/imediaadapter.h"

KS_LOG_CATEGORY("ksphone.phone")

namespace ks::phone {

namespace {
const char *const kTraceCategory = "ksphone.kavrosip";
constexpr quint32 StackLogLevel = 4;
} // namespace

QSharedPointer<IPhone> CreateInstance(bool, bool useTcp)
{
    // Must come before the phone is made: its constructor sets up a queued connection that carries
    // an ICallPtr.
    RegisterMetaTypes();
    return QSharedPointer<IPhone>(new Phone(useTcp));
}

Phone::Phone(bool useTcp)
    : m_uaCore(KUA::CoreCreateInstance())
    , m_core(new Core(m_uaCore))
    , m_useTcp(useTcp)
{
    m_account = account::Account::Create(this, m_uaCore);
    connect(m_account.data(), &IAccount::incomingCall, this, &Phone::OnIncomingCall);
    connect(m_account.data(), &IAccount::incomingSMS, this, &Phone::OnIncomingSMS);
    // The login keeps a raw pointer to the account, so the account is made first here and released
    // after the login in the destructor.
    m_login.reset(new login::SIPLogin(m_account.data()));
    m_callManager = new call::CallManager(m_uaCore->CreateCallManager());
    m_toneGenerator = tonegen::ToneGenerator::Create(this);
    LOG_DEBUG() << "creation...";

    KUA::ICore *core = m_uaCore.data();
    connect(core, &KUA::ICore::initializing, this, &Phone::starting);
    connect(core, &KUA::ICore::shutdowning, this, &Phone::stopping);
    // The machine hears a signal only while a state with a transition on it is active. Queuing
    // lets STARTING or STOPPING be entered first, even if the core finishes inside Initialize or
    // Shutdown.
    connect(core, &KUA::ICore::initialized, this, &Phone::started, Qt::QueuedConnection);
    connect(core, &KUA::ICore::shutdowned, this, &Phone::stopped, Qt::QueuedConnection);
    connect(core, &KUA::ICore::failed, this, &Phone::failed, Qt::QueuedConnection);
    connect(this, &Phone::callRemoved, this, &Phone::OnCallRemoved, Qt::QueuedConnection);
    connect(this, &Phone::started, this, &Phone::OnStarted);
    connect(m_login.data(), &ILogin::registered, this, &Phone::OnAccountRegistered);
    connect(m_login.data(), &ILogin::unregistered, this, &Phone::OnAccountUnregistered);
    BuildCoreStateMachine();
}

Phone::~Phone()
{
    LOG_DEBUG() << "destroyed.";
    // The core may outlive us through the account and call manager, and its shutdown
    // signals must not reach a phone that is going.
    m_machine->stop();
    m_uaCore->disconnect(this);
    // The handler is this phone, so the core has to let go of it before the members are taken
    // down.
    m_uaCore->SetLoggerHandler(nullptr);
    m_acsProvider.reset();
    m_toneGenerator.reset();
    // Held by a raw pointer and owned by the phone, unlike the shared members around it.
    delete m_callManager;
    m_callManager = nullptr;
    m_calls.clear();
    m_currentCall.reset();
    m_login.reset();
    m_account.reset();
    m_core.reset();
    m_uaCore.reset();
}

void Phone::BuildCoreStateMachine()
{
    m_machine = new QStateMachine(this);
    auto makeState = [this](const char *name, QState *parent) {
        return MakeNamedState(
            name, parent, this, &Phone::OnCoreStateEntered, &Phone::OnCoreStateExited);
    };
    // IDLE and FAILED are children of STOPPED and share its transitions, so a start can be asked
    // for again after a failure.
    QState *stopped = makeState("STOPPED", m_machine);
    QState *idle = makeState("IDLE", stopped);
    QState *failedState = makeState("FAILED", stopped);
    QState *startingState = makeState("STARTING", m_machine);
    QState *startedState = makeState("STARTED", m_machine);
    QState *stoppingState = makeState("STOPPING", m_machine);
    stopped->setInitialState(idle);
    m_machine->setInitialState(stopped);

    // This transition has no target: it calls Initialize without leaving the state, and STARTING
    // is entered when the core reports starting. The shutdown transition of STARTED works in the
    // same way.
    auto *init = new QSignalTransition(this, &Phone::initialize, stopped);
    connect(init, &QAbstractTransition::triggered, this, &Phone::OnInitialize);
    stopped->addTransition(this, &Phone::starting, startingState);
    startingState->addTransition(this, &Phone::started, startedState);
    startingState->addTransition(this, &Phone::failed, failedState);
    // A stop asked for while starting is kept and carried out once started.
    auto *early = new QSignalTransition(this, &Phone::shutdown, startingState);
    connect(early, &QAbstractTransition::triggered, this, [this] {
        LOG_DEBUG() << "stop request kept until started.";
        m_stopPending = true;
    });
    // A failed start leaves nothing to stop, and a request still kept would end the next
    // successful start.
    connect(failedState, &QState::entered, this, [this] { m_stopPending = false; });
    connect(startedState, &QState::entered, this, [this] {
        if (m_stopPending) {
            // Cleared before the emit, so that one kept request gives one shutdown.
            m_stopPending = false;
            emit shutdown();
        }
    });
    auto *stop = new QSignalTransition(this, &Phone::shutdown, startedState);
    connect(stop, &QAbstractTransition::triggered, this, &Phone::OnShutdown);
    startedState->addTransition(this, &Phone::stopping, stoppingState);
    stoppingState->addTransition(this, &Phone::stopped, stopped);
    m_machine->start();
}

void Phone::OnCoreStateEntered()
{
    // The name comes from sender(), so this slot is of use only when a state's signal calls it.
    LOG_DEBUG() << "entered state " << (sender() ? sender()->objectName() : QString());
}

void Phone::OnCoreStateExited()
{
    LOG_DEBUG() << "exited state " << (sender() ? sender()->objectName() : QString());
}

void Phone::Start()
{
    LOG_DEBUG() << "sending start request.";
    // All settings go to the core before the request, because a running machine may call
    // Initialize before the emit returns.
    m_uaCore->SetLoggerHandler(this);
    m_uaCore->SetLogLevel(StackLogLevel);
    m_uaCore->SetStackParameter(static_cast<quint32>(m_stackParameter));
    m_uaCore->SetCreationFlag(true);
    m_uaCore->SetTransport(m_useTcp ? 1 : 0);
    RequestTransition(&Phone::initialize);
}

void Phone::Stop()
{
    LOG_DEBUG() << "sending stop request.";
    RequestTransition(&Phone::shutdown);
}

void Phone::RequestTransition(void (Phone::*request)())
{
    // A machine enters its first state from the event loop; a request made before that
    // would find no state to take it.
    if (m_machine->isRunning())
        emit(this->*request)();
    else
        QMetaObject::invokeMethod(
            this, [this, request] { emit(this->*request)(); }, Qt::QueuedConnection);
}

void Phone::OnInitialize()
{
    LOG_DEBUG() << "start request recieved.";
    m_uaCore->Initialize();
}

void Phone::OnShutdown()
{
    LOG_DEBUG() << "stop request recieved.";
    m_uaCore->Shutdown();
}

void Phone::OnStarted()
{
    // Without a media adapter or device manager the codecs keep the priorities they had.
    const auto media = m_uaCore->GetMediaAdapter();
    const auto manager = media ? media->GetAudioDeviceManager() : KUA::IDeviceManagerPtr();
    if (!manager)
        return;
    for (const auto &codec : manager->GetCodecs(1)) {
        if (!codec)
            continue;
        // PCMA is preferred, PCMU comes next and the rest get 0; a codec named PCMA/8000/1, for
        // example, gets 128.
        const QString name = codec->GetName();
        if (name.contains(QLatin1String("PCMA/")))
            codec->SetPriority(128);
        else if (name.contains(QLatin1String("PCMU/")))
            codec->SetPriority(127);
        else
            codec->SetPriority(0);
    }
}

void Phone::OnTraceMessage(int level, QString text)
{
    // Both log writes below use the sanitized line, not the raw text.
    const QString line = TraceSanitizer::Sanitize(text);
    int logLevel = common::logger::Debug;
    switch (level) {
    case 1:
        logLevel = common::logger::Error;
        break;
    case 2:
        logLevel = common::logger::Warning;
        break;
    case 3:
        logLevel = common::logger::Notice;
        break;
    case 4:
        logLevel = common::logger::Info;
        break;
    // Levels outside 1 to 4 stay at Debug, as set above.
    default:
        break;
    }
    KS_LOG_TO(kTraceCategory, logLevel) << line;
    // Errors are written a second time to the main log, with the trace category in front to show
    // where they came from.
    if (level == 1)
        KS_LOG_TO(ks_logMainCategory, common::logger::Error) << kTraceCategory << line;
}

void Phone::OnAccountRegistered()
{
    emit userStatus(m_login->UserID(), 1);
}

void Phone::OnAccountUnregistered()
{
    emit userStatus(m_login->UserID(), 0);
    LOG_NOTICE() << "account unregistered. drop all calls.";
    // A copy, because dropping a call can finish it at once, and OnCallFinished then takes it out
    // of m_calls during the loop.
    const QList<ICallPtr> calls = m_calls;
    for (const ICallPtr &call : calls)
        call->Drop(0);
}

QSharedPointer<ICore> Phone::GetCore()
{
    return m_core;
}

QSharedPointer<ILogin> Phone::GetLogin()
{
    return m_login;
}

QSharedPointer<IToneGenerator> Phone::GetToneGenerator()
{
    return m_toneGenerator;
}

QSharedPointer<IAccount> Phone::GetAccount()
{
    return m_account;
}

int Phone::GetCoreParameter()
{
    return m_stackParameter;
}

void Phone::UseTcpTransport()
{
    // Start is what hands this to the core, so a change made while running waits for the next
    // start.
    m_useTcp = true;
}

void Phone::SetACSFactory(IACSFactory *factory)
{
    // The factory is not owned. It is used at the first call control request, and the provider
    // made then is kept, so a factory set later does not replace it.
    m_acsFactory = factory;
}

IACSFactory *Phone::GetACSFactory()
{
    return m_acsFactory;
}

void Phone::SetClientFlag(bool flag)
{
    m_clientFlag = flag;
}

bool Phone::GetClientFlag()
{
    return m_clientFlag;
}

void Phone::EnableSrtp()
{
    m_srtp = true;
    // Besides setting the flag that IsSrtpEnabled returns, this switches on the account's option;
    // there is no call here to undo it.
    if (m_account)
        m_account->EnableAccountOption();
}

bool Phone::IsVideoSupported()
{
    return false;
}

bool Phone::IsScreenShareSupported()
{
    return false;
}

QWidget *Phone::previewWidget()
{
    LOG_ERROR() << "Not implemented yet";
    return nullptr;
}

QWidget *Phone::videoWidget()
{
    return nullptr;
}

QSharedPointer<IAudioInputDevice> Phone::GetAudioInputDevice()
{
    // The call manager exists from the constructor to the destructor, so the device methods use it
    // without a check.
    return m_callManager->GetAudioInputDevice();
}

int Phone::SetAudioInputDevice(IDevicePtr device)
{
    return m_callManager->SetAudioInputDevice(device);
}

QSharedPointer<IAudioOutputDevice> Phone::GetAudioOutputDevice()
{
    return m_callManager->GetAudioOutputDevice();
}

int Phone::SetAudioOutputDevice(IDevicePtr device)
{
    return m_callManager->SetAudioOutputDevice(device);
}

QSharedPointer<IAudioOutputDevice> Phone::GetSecondaryAudioOutputDevice()
{
    return m_callManager->GetSecondaryAudioOutputDevice();
}

int Phone::SetSecondaryAudioOutputDevice(IDevicePtr device)
{
    return m_callManager->SetSecondaryAudioOutputDevice(device);
}

int Phone::SetCameraDevice(IVideoCaptureDevicePtr)
{
    // The device is ignored and -1 returned, in line with PlaceCall, which refuses video calls.
    LOG_ERROR() << "SetCameraDevice: native video is not supported.";
    return -1;
}

bool Phone::SubscribeToPresence(const QString &sipId)
{
    return m_account->SubscribeToPresence(sipId);
}

void Phone::UnsubscribeFromPresence(const QString &sipId)
{
    m_account->UnsubscribeFromPresence(sipId);
}

} // namespace ks::phone
