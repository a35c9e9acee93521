#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "phone/ksphoneexport.h"

namespace ks::phone {

class IDeviceManager;

/// The user agent's settings and media as the client sees them.
class KSPHONE_EXPORT ICore
{
public:
    ICore();
    virtual ~ICore();

    virtual QString GetVersion() = 0;
    /// Null while the user agent has no media adapter.
    virtual QSharedPointer<IDeviceManager> GetAudioDeviceManager() = 0;
    virtual QSharedPointer<IDeviceManager> GetVideoDeviceManager() = 0;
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
    virtual void ReservedCoreA() = 0;
    virtual void ReservedCoreB() = 0;
    virtual bool SetNetworkOption(bool on) = 0;
    virtual bool GetNetworkOption() = 0;
    virtual bool SetSecondNetworkOption(bool on) = 0;
    virtual bool GetSecondNetworkOption() = 0;
    virtual void SetCreationFlag(bool on) = 0;
    virtual bool GetCreationFlag() = 0;
    virtual void SetTransport(quint32 transport) = 0;
    virtual quint32 GetTransport() = 0;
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
    /// Volume of other applications during calls, in percent.
    virtual float GetApplicationsVolume() = 0;
    virtual bool SetApplicationsVolume(float percent) = 0;
    /// How calls send DTMF: 0 telephone events, 1 and 2 other modes; 2 until set.
    virtual int GetDialMode() = 0;
    virtual bool SetDialMode(int mode) = 0;
    virtual void SetMediaOption(bool on) = 0;
};

} // namespace ks::phone
