#pragma once

#include <cstdint>

#include "KavroSIP/account.h"
#include "KavroSIP/ids.h"
#include "KavroSIP/reference.h"

#include <KavroSIP/export.h>

namespace KavroSIP {

struct AccountRecord;

/// One running instance of the stack.
class KVSIP_API ICore : public IReference
{
public:
    /// Receives the stack's trace lines, on whatever thread logs.
    class ILogger : public IReference
    {
    public:
        /// text: zero-terminated UTF-8.
        virtual void Trace(int level, const char *text) = 0;

    protected:
        ~ILogger() = default;
    };

    /// Stops the stack: no callback comes after it returns.
    virtual int Shutdown() = 0;
    virtual int SetLogLevel(uint32_t level) = 0;
    /// Referenced account, or null.
    virtual IAccount *CreateAccount(const AccountRecord *record) = 0;
    /// The media engine (the media side's engine interface), referenced, or null when
    /// the stack has no media.
    virtual IReference *GetMediaEngine() = 0;

protected:
    ~ICore() = default;
};

class KVSIP_API INetworkSettings : public IReference
{
public:
    static constexpr const char *IID = Iid::NetworkSettings;
    virtual int SetUserAgent(const char *userAgent) = 0;
    virtual int SetRtpPortRange(uint16_t first, uint16_t count) = 0;
    virtual int GetRtpPortRange(uint16_t *first, uint16_t *count) = 0;
    /// "host:port", or empty for none.
    virtual int SetStunServer(const char *server) = 0;
    virtual int SetOption(uint8_t on) = 0;
    virtual uint8_t GetOption() = 0;
    virtual int SetSecondOption(uint8_t on) = 0;
    virtual uint8_t GetSecondOption() = 0;

protected:
    ~INetworkSettings() = default;
};

/// DTMF as RTP telephone events.
class KVSIP_API ITelephoneEvents : public IReference
{
public:
    static constexpr const char *IID = Iid::TelephoneEvents;
    virtual int Enable(uint8_t on) = 0;
    virtual uint8_t IsEnabled() = 0;

protected:
    ~ITelephoneEvents() = default;
};

} // namespace KavroSIP
