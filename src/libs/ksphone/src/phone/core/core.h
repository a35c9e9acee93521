#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/icore.h"

namespace KUA {
class ICore;
}

namespace ks::phone {

/// The engine's face of the user-agent core: settings, device managers, dial mode and the
/// volume of other applications.
class Core final : public ICore
{
public:
    explicit Core(QSharedPointer<KUA::ICore> core);
    ~Core() override;

    QString GetVersion() override;
    QSharedPointer<IDeviceManager> GetAudioDeviceManager() override;
    QSharedPointer<IDeviceManager> GetVideoDeviceManager() override;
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
    void ReservedCoreA() override;
    void ReservedCoreB() override;
    bool SetNetworkOption(bool on) override;
    bool GetNetworkOption() override;
    bool SetSecondNetworkOption(bool on) override;
    bool GetSecondNetworkOption() override;
    void SetCreationFlag(bool on) override;
    bool GetCreationFlag() override;
    void SetTransport(quint32 transport) override;
    quint32 GetTransport() override;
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
    float GetApplicationsVolume() override;
    bool SetApplicationsVolume(float percent) override;
    int GetDialMode() override;
    bool SetDialMode(int mode) override;
    void SetMediaOption(bool on) override;

private:
    QSharedPointer<KUA::ICore> m_core;
    int m_dialMode = 2;
};

} // namespace ks::phone
