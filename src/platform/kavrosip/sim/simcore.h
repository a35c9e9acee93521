#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "KavroSIP/core.h"
#include "KavroSIP/coreconfig.h"
#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP {
struct CoreSettings;
}

namespace KavroSIP::Sim {

/// One running stack instance: its network settings, telephone events, trace output
/// and media engine. Accounts hold a reference on it.
class SimCore final : public RefObject<ICore, INetworkSettings, ITelephoneEvents>
{
public:
    /// Checks the record; a refusal leaves its reason in settings->errorCode.
    static ICore *Create(CoreSettings *settings);
    ~SimCore() override;

    IReference *QueryInterface(const char *iid) override;

    int Shutdown() override;
    int SetLogLevel(uint32_t level) override;
    IAccount *CreateAccount(const AccountRecord *record) override;
    IReference *GetMediaEngine() override;

    int SetUserAgent(const char *userAgent) override;
    int SetRtpPortRange(uint16_t first, uint16_t count) override;
    int GetRtpPortRange(uint16_t *first, uint16_t *count) override;
    int SetStunServer(const char *server) override;
    int SetOption(uint8_t on) override;
    uint8_t GetOption() override;
    int SetSecondOption(uint8_t on) override;
    uint8_t GetSecondOption() override;

    int Enable(uint8_t on) override;
    uint8_t IsEnabled() override;

    bool Running();
    /// Queues a trace line for the logger when the log level lets it through.
    void PostTrace(int level, const std::string &text);
    Test::CoreSnapshot Snapshot();

private:
    SimCore(const CoreConfig &config, ICore::ILogger *logger);
    /// Common start of the live setters: the result to answer, or Ok to go on.
    int Check(const char *operation);

    CoreConfig m_config;
    bool m_running = true;
    uint32_t m_logLevel = 0;
    std::string m_userAgent;
    std::string m_stunServer;
    uint16_t m_rtpPort = 0;
    uint16_t m_rtpPortCount = 0;
    uint8_t m_option = 0;
    uint8_t m_secondOption = 0;
    bool m_telephoneEvents = true;
    IReference *m_engine = nullptr;

    std::recursive_mutex m_loggerMutex; // held while the logger runs
    ICore::ILogger *m_logger = nullptr;
    std::atomic<int> m_traceLines { 0 };
};

} // namespace KavroSIP::Sim
