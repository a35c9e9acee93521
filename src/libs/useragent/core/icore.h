#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include "useragent/iunknown.h"
#include "useragent/media/mediatypes.h"

namespace KUA {

class IAccount;
class ICall;
class ICallManager;
class ILoggerHandler;
struct AccountParams;

/// The user agent: entry to the SIP stack.
class KUA_EXPORT ICore : public IUnknown
{
    Q_OBJECT

public:
    virtual bool Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual QString GetVersion() = 0;
    virtual QSharedPointer<IAccount> CreateAccount(const AccountParams &params) = 0;
    virtual QSharedPointer<ICall> GetCall(const QUuid &uuid) = 0;
    virtual IMediaAdapterPtr GetMediaAdapter() = 0;
    virtual QSharedPointer<ICallManager> CreateCallManager() = 0;
    virtual void SetLogLevel(quint32 level) = 0;
    virtual quint32 GetLogLevel() = 0;
    virtual QString GetUserAgent() = 0;
    virtual bool SetUserAgent(const QString &userAgent) = 0;
    virtual bool SetSipPortRange(quint32 first, quint32 last) = 0;
    virtual void GetSipPortRange(quint32 *first, quint32 *last) = 0;
    virtual bool SetRtpPortRange(quint32 first, quint32 last) = 0;
    virtual void GetRtpPortRange(quint32 *first, quint32 *last) = 0;
    virtual bool SetStunServer(const QString &server) = 0;
    virtual QString GetStunServer() = 0;
    virtual bool SetEchoCancellation(bool on) = 0;
    virtual bool GetEchoCancellation() = 0;
    virtual bool SetVoiceActivityDetection(bool on) = 0;
    virtual bool GetVoiceActivityDetection() = 0;
    virtual bool SetVolumeDecreaseLevel(float level) = 0;
    virtual float GetVolumeDecreaseLevel() = 0;
    virtual bool ApplyVolumeDecrease() = 0;
    virtual bool RestoreVolume() = 0;
    virtual bool SetNetworkOption(bool on) = 0;
    virtual bool GetNetworkOption() = 0;
    virtual bool SetSecondNetworkOption(bool on) = 0;
    virtual bool GetSecondNetworkOption() = 0;
    virtual void SetCreationFlag(bool on) = 0;
    virtual bool GetCreationFlag() = 0;
    virtual void SetTransport(quint32 transport) = 0;
    virtual quint32 GetTransport() = 0;
    virtual void SetLoggerHandler(ILoggerHandler *handler) = 0;
    virtual void SetStackParameter(quint32 value) = 0;
    virtual quint32 GetStackParameter() = 0;
    virtual bool SetComfortNoise(bool on) = 0;
    virtual bool GetComfortNoise() = 0;
    virtual bool SetJitterBuffer(int value) = 0;
    virtual int GetJitterBuffer() = 0;
    virtual bool SetDtmfPayloadType(quint8 payloadType) = 0;
    virtual quint8 GetDtmfPayloadType() = 0;
    virtual bool SetAutomaticGainControl(bool on) = 0;
    virtual bool GetAutomaticGainControl() = 0;
    virtual bool EnableTelephoneEvents(bool on) = 0;
    virtual bool IsTelephoneEventsEnabled() = 0;
    virtual void SetMediaOption(bool on) = 0;

signals:
    void shutdowning();
    void shutdowned();
    void initializing();
    void initialized();
    void failed(int error);
    void traceMessage(int level, QString text);
};

using ICorePtr = QSharedPointer<ICore>;

/// A new core, not registered anywhere.
KUA_EXPORT ICorePtr CoreCreateInstance();
/// The registered core while it lives, else null.
KUA_EXPORT ICorePtr CoreGetInstance();
/// Registers a core and answers the one registered before.
KUA_EXPORT ICorePtr CoreSetInstance(const ICorePtr &core);

} // namespace KUA
