/*
 * Runs one simulated stack instance from creation to shutdown. Create decodes the settings,
 * records them in World and registers the core there. The live setters validate their argument
 * first, then ask Check whether the core runs and no failure is injected, and only then store the
 * value under World's lock. Trace lines leave through the Dispatcher under a separate logger lock,
 * so World's lock is not held while the logger runs.
 */
#include "sim/simcore.h"

#include <cstring>

#include "KavroSIP/codes.h"
#include "KavroSIP/mediaseam.h"
#include "KavroSIP/records.h"
#include "KavroSIP/smartreference.h"
#include "base/text.h"
#include "sim/dispatcher.h"
#include "sim/simaccount.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

ICore *SimCore::Create(CoreSettings *settings)
{
    if (!settings)
        return nullptr;
    World &world = World::Get();
    const CoreConfig config = DecodeCoreSettings(*settings);
    {
        // Recorded ahead of the refusals below, so LastCoreConfig also shows settings that led to
        // no core.
        std::lock_guard<std::recursive_mutex> lock(world.Mutex());
        world.LastCoreConfig() = config;
    }
    if (settings->size != sizeof(CoreSettings)) {
        settings->errorCode = Result::InvalidArgument;
        return nullptr;
    }
    int code = 0;
    // An injected failure is used up here and its code goes out through the settings, since the
    // return value can only say null.
    if (world.TakeFailure("factory.createCore", &code)) {
        settings->errorCode = code;
        return nullptr;
    }
    auto *core = new SimCore(config, settings->logger);
    world.Add(core);
    core->PostTrace(1,
        "core started on SIP port " + std::to_string(config.sipPort) + " (" +
            std::to_string(config.sipPortCount) + " more)");
    return static_cast<ICore *>(core);
}

SimCore::SimCore(const CoreConfig &config, ICore::ILogger *logger)
    : RefObject("Core")
    , m_config(config)
    , m_logLevel(config.logLevel)
    , m_userAgent(config.userAgent)
    , m_stunServer(config.stunServer)
    , m_rtpPort(config.rtpPort)
    , m_rtpPortCount(config.rtpPortCount)
    , m_option(config.networkOption)
    , m_secondOption(config.secondNetworkOptionOff ? 0 : 1)
    , m_telephoneEvents(!config.telephoneEventsOff)
    , m_logger(logger)
{
}

SimCore::~SimCore()
{
    // The registry holds plain pointers, so the core must leave it before its members go away.
    World::Get().Remove(this);
    // Still set only when Shutdown never ran; Shutdown clears the pointer, so the engine is not
    // released twice.
    if (m_engine)
        m_engine->Release();
}

IReference *SimCore::QueryInterface(const char *iid)
{
    // A hidden interface gets the same answer as one the core does not know.
    if (World::Get().IsHidden(iid))
        return nullptr;
    if (SameIid(iid, Iid::NetworkSettings))
        return Give<INetworkSettings>();
    if (SameIid(iid, Iid::TelephoneEvents))
        return Give<ITelephoneEvents>();
    return nullptr;
}

// Stops the core in a fixed order: refuse new work, let queued callbacks finish, drop the logger,
// release the engine. A second call finds m_running false and answers NotRunning.
int SimCore::Shutdown()
{
    IReference *engine = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        if (!m_running)
            return Result::NotRunning;
        m_running = false;
        // Taken out under the lock but released at the end without it, so the engine's teardown
        // does not run while other objects are blocked.
        engine = m_engine;
        m_engine = nullptr;
    }
    // Callbacks already under way finish before the stack lets go of its logger.
    Dispatcher::Instance().WaitIdle();
    {
        std::lock_guard<std::recursive_mutex> lock(m_loggerMutex);
        m_logger = nullptr;
    }
    if (engine)
        engine->Release();
    return Result::Ok;
}

int SimCore::SetLogLevel(uint32_t level)
{
    const int result = Check("core.setLogLevel");
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    if (result == Result::Ok)
        m_logLevel = level;
    return result;
}

IAccount *SimCore::CreateAccount(const AccountRecord *record)
{
    Dispatcher::Entry entry;
    World &world = World::Get();
    {
        std::lock_guard<std::recursive_mutex> lock(world.Mutex());
        if (!m_running || !record || record->size != sizeof(AccountRecord))
            return nullptr;
    }
    // No code is asked for, because the caller only ever sees null.
    if (world.TakeFailure("core.createAccount", nullptr))
        return nullptr;
    return SimAccount::Create(this, *record);
}

// Creates the engine on first request and returns the same one afterwards. The core keeps its own
// reference and each caller gets another to release. With no provider the answer is null, and the
// next call tries again.
IReference *SimCore::GetMediaEngine()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    if (!m_running)
        return nullptr;
    if (!m_engine) {
        if (IMediaProvider *provider = GetMediaProvider())
            m_engine = provider->CreateEngine(static_cast<ICore *>(this), m_config);
    }
    if (m_engine)
        m_engine->AddRef();
    return m_engine;
}

int SimCore::Check(const char *operation)
{
    // The lock is recursive, so TakeFailure can take it again. A stopped core answers before
    // TakeFailure and leaves the injected failure in place.
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    if (!m_running)
        return Result::NotRunning;
    int code = 0;
    if (World::Get().TakeFailure(operation, &code))
        return code;
    return Result::Ok;
}

int SimCore::SetUserAgent(const char *userAgent)
{
    // Text is checked before Check, so a malformed value does not use up an injected failure.
    const std::string text = ReadText(userAgent);
    if (HasControl(text))
        return Result::InvalidArgument;
    const int result = Check("network.userAgent");
    if (result == Result::Ok) {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        m_userAgent = text;
    }
    return result;
}

int SimCore::SetRtpPortRange(uint16_t first, uint16_t count)
{
    // Summed in 32 bits: 65000 + 535 passes and 65000 + 536 is refused, whereas a 16-bit sum would
    // wrap 66000 to 464.
    if (uint32_t(first) + count > 65535)
        return Result::InvalidArgument;
    const int result = Check("network.rtpPorts");
    if (result == Result::Ok) {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        m_rtpPort = first;
        m_rtpPortCount = count;
    }
    return result;
}

int SimCore::GetRtpPortRange(uint16_t *first, uint16_t *count)
{
    if (!first || !count)
        return Result::InvalidArgument;
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    *first = m_rtpPort;
    *count = m_rtpPortCount;
    return Result::Ok;
}

int SimCore::SetStunServer(const char *server)
{
    const std::string text = ReadText(server);
    if (HasControl(text) || text.find(' ') != std::string::npos)
        return Result::InvalidArgument;
    const int result = Check("network.stun");
    if (result == Result::Ok) {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        m_stunServer = text;
    }
    return result;
}

int SimCore::SetOption(uint8_t on)
{
    const int result = Check("network.option");
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    // Any non-zero value is stored as 1, so setting 5 reads back as 1.
    if (result == Result::Ok)
        m_option = on ? 1 : 0;
    return result;
}

uint8_t SimCore::GetOption()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_option;
}

int SimCore::SetSecondOption(uint8_t on)
{
    const int result = Check("network.secondOption");
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    if (result == Result::Ok)
        m_secondOption = on ? 1 : 0;
    return result;
}

uint8_t SimCore::GetSecondOption()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_secondOption;
}

int SimCore::Enable(uint8_t on)
{
    const int result = Check("telephoneEvents.enable");
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    if (result == Result::Ok)
        m_telephoneEvents = on != 0;
    return result;
}

uint8_t SimCore::IsEnabled()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_telephoneEvents ? 1 : 0;
}

bool SimCore::Running()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_running;
}

void SimCore::PostTrace(int level, const std::string &text)
{
    {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        // With log level 2, lines of level 1 and 2 pass and level 3 is dropped. The level counts
        // at posting time; a later change does not affect queued lines.
        if (!m_running || level > static_cast<int>(m_logLevel))
            return;
    }
    // Captured by the callback to keep the core alive until the line has run, since the callback
    // uses this.
    CSmartReference<ICore> self(this);
    Dispatcher::Instance().Post([this, self, level, text] {
        std::lock_guard<std::recursive_mutex> lock(m_loggerMutex);
        // Checked again on delivery, because Shutdown may have cleared the logger after the line
        // was queued.
        if (m_logger) {
            m_logger->Trace(level, text.c_str());
            ++m_traceLines;
        }
    });
}

Test::CoreSnapshot SimCore::Snapshot()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    Test::CoreSnapshot s;
    s.exists = true;
    s.running = m_running;
    s.config = m_config;
    s.logLevel = m_logLevel;
    s.userAgent = m_userAgent;
    s.stunServer = m_stunServer;
    s.rtpPort = m_rtpPort;
    s.rtpPortCount = m_rtpPortCount;
    s.option = m_option;
    s.secondOption = m_secondOption;
    s.telephoneEvents = m_telephoneEvents;
    // Atomic, because it is counted under the logger lock and read here under World's.
    s.traceLines = m_traceLines.load();
    return s;
}

} // namespace KavroSIP::Sim
