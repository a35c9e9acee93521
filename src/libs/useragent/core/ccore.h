#pragma once

#include <QtCore/QAtomicPointer>
#include <QtCore/QMap>
#include <QtCore/QUuid>
#include <QtCore/QWeakPointer>

#include "KavroSIP/core.h"
#include "KavroSIP/smartreference.h"
#include "useragent/core/icore.h"

namespace KUA {

/// The user agent over one stack core. Also the stack's trace logger.
class KUA_EXPORT CCore : public ICore, public KavroSIP::ICore::ILogger
{
    Q_OBJECT

public:
    explicit CCore(const QString &userAgent = QString(), quint16 sipPort = 5080);
    ~CCore() override;

    void SetSelf(const QWeakPointer<ICore> &self) { m_self = self; }
    /// The running stack core, or null.
    KavroSIP::ICore *StackCore() const { return m_stackCore; }
    /// Call registry, used by the calls themselves.
    void RegisterCall(const QUuid &uuid, const QWeakPointer<ICall> &call);
    void UnregisterCall(const QUuid &uuid);

    bool Initialize() override;
    void Shutdown() override;
    QString GetVersion() override;
    QSharedPointer<IAccount> CreateAccount(const AccountParams &params) override;
    QSharedPointer<ICall> GetCall(const QUuid &uuid) override;
    IMediaAdapterPtr GetMediaAdapter() override;
    QSharedPointer<ICallManager> CreateCallManager() override;
    void SetLogLevel(quint32 level) override;
    quint32 GetLogLevel() override;
    QString GetUserAgent() override;
    bool SetUserAgent(const QString &userAgent) override;
    bool SetSipPortRange(quint32 first, quint32 last) override;
    void GetSipPortRange(quint32 *first, quint32 *last) override;
    bool SetRtpPortRange(quint32 first, quint32 last) override;
    void GetRtpPortRange(quint32 *first, quint32 *last) override;
    bool SetStunServer(const QString &server) override;
    QString GetStunServer() override;
    bool SetEchoCancellation(bool on) override;
    bool GetEchoCancellation() override;
    bool SetVoiceActivityDetection(bool on) override;
    bool GetVoiceActivityDetection() override;
    bool SetVolumeDecreaseLevel(float level) override;
    float GetVolumeDecreaseLevel() override;
    bool ApplyVolumeDecrease() override;
    bool RestoreVolume() override;
    bool SetNetworkOption(bool on) override;
    bool GetNetworkOption() override;
    bool SetSecondNetworkOption(bool on) override;
    bool GetSecondNetworkOption() override;
    void SetCreationFlag(bool on) override;
    bool GetCreationFlag() override;
    void SetTransport(quint32 transport) override;
    quint32 GetTransport() override;
    void SetLoggerHandler(ILoggerHandler *handler) override;
    void SetStackParameter(quint32 value) override;
    quint32 GetStackParameter() override;
    bool SetComfortNoise(bool on) override;
    bool GetComfortNoise() override;
    bool SetJitterBuffer(int value) override;
    int GetJitterBuffer() override;
    bool SetDtmfPayloadType(quint8 payloadType) override;
    quint8 GetDtmfPayloadType() override;
    bool SetAutomaticGainControl(bool on) override;
    bool GetAutomaticGainControl() override;
    bool EnableTelephoneEvents(bool on) override;
    bool IsTelephoneEventsEnabled() override;
    void SetMediaOption(bool on) override;

    // KavroSIP::ICore::ILogger: not reference counted.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    KavroSIP::IReference *QueryInterface(const char *) override { return nullptr; }
    void Trace(int level, const char *text) override;

    /// Clamps both ends to 65535 and orders them: first, and the count after it.
    static void NormalizePortRange(quint32 a, quint32 b, quint16 *first, quint16 *count);

private:
    /// Runs a live setter through a stack core interface; stores on success.
    template<class Interface, class Call>
    bool ApplyLive(Call call);
    template<class Interface>
    KavroSIP::CSmartReference<Interface> Query() const;

    QWeakPointer<ICore> m_self;
    KavroSIP::ICore *m_stackCore = nullptr;
    QString m_userAgent;
    QString m_stunServer;
    QString m_spareText;
    quint16 m_sipPort = 5080;
    quint16 m_sipPortCount = 0;
    quint16 m_rtpPort = 0;
    quint16 m_rtpPortCount = 0;
    qint32 m_jitterBuffer = -1;
    quint8 m_spareFlag = 0;
    quint8 m_vadOff = 1;
    quint8 m_echoCancellation = 1;
    quint8 m_networkOption = 0;
    quint8 m_secondNetworkOptionOff = 0;
    quint8 m_creationFlag = 0;
    quint8 m_comfortNoise = 0;
    quint8 m_automaticGainControl = 0;
    float m_volumeDecreaseLevel = 0.0f;
    quint32 m_logLevel = 1;
    quint32 m_transport = 0;
    QMap<QUuid, QWeakPointer<ICall>> m_calls;
    QString m_version;
    QAtomicPointer<ILoggerHandler> m_loggerHandler; // read on the stack's threads
    quint32 m_stackParameter = 4;
    quint8 m_dtmfPayloadType = 96;
    quint8 m_telephoneEvents = 1;
};

} // namespace KUA
