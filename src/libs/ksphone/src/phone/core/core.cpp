#include "phone/core/core.h"

#include "common/logger/logger.h"
#include "phone/core/devicemanager.h"
#include "useragent/core/icore.h"
#include "useragent/media/idevicemanager.h"
#include "useragent/media/imediaadapter.h"

KS_LOG_CATEGORY("ksphone.core")

namespace ks::phone {

Core::Core(QSharedPointer<KUA::ICore> core)
    : m_core(std::move(core))
{
}

Core::~Core() = default;

QString Core::GetVersion()
{
    return m_core->GetVersion();
}

QSharedPointer<IDeviceManager> Core::GetAudioDeviceManager()
{
    const auto media = m_core->GetMediaAdapter();
    if (!media) {
        LOG_ERROR() << "GetAudioDeviceManager: media adapter is empty";
        return {};
    }
    return DeviceManager::Create(media->GetAudioDeviceManager());
}

QSharedPointer<IDeviceManager> Core::GetVideoDeviceManager()
{
    const auto media = m_core->GetMediaAdapter();
    if (!media) {
        LOG_ERROR() << "GetVideoDeviceManager: media adapter is empty";
        return {};
    }
    return DeviceManager::Create(media->GetVideoDeviceManager());
}

QString Core::GetUserAgent()
{
    return m_core->GetUserAgent();
}

bool Core::SetUserAgent(const QString &userAgent)
{
    return m_core->SetUserAgent(userAgent);
}

bool Core::SetSipPortRange(quint32 first, quint32 last)
{
    return m_core->SetSipPortRange(first, last);
}

void Core::GetSipPortRange(quint32 *first, quint32 *last)
{
    m_core->GetSipPortRange(first, last);
}

bool Core::SetRtpPortRange(quint32 first, quint32 last)
{
    return m_core->SetRtpPortRange(first, last);
}

void Core::GetRtpPortRange(quint32 *first, quint32 *last)
{
    m_core->GetRtpPortRange(first, last);
}

bool Core::SetStunServer(const QString &server)
{
    return m_core->SetStunServer(server);
}

QString Core::GetStunServer()
{
    return m_core->GetStunServer();
}

bool Core::SetEchoCancellation(bool on)
{
    return m_core->SetEchoCancellation(on);
}

bool Core::GetEchoCancellation()
{
    return m_core->GetEchoCancellation();
}

bool Core::SetVoiceActivityDetection(bool on)
{
    return m_core->SetVoiceActivityDetection(on);
}

bool Core::GetVoiceActivityDetection()
{
    return m_core->GetVoiceActivityDetection();
}

bool Core::SetVolumeDecreaseLevel(float level)
{
    return m_core->SetVolumeDecreaseLevel(level);
}

float Core::GetVolumeDecreaseLevel()
{
    return m_core->GetVolumeDecreaseLevel();
}

bool Core::ApplyVolumeDecrease()
{
    return m_core->ApplyVolumeDecrease();
}

bool Core::RestoreVolume()
{
    return m_core->RestoreVolume();
}

void Core::ReservedCoreA() { }

void Core::ReservedCoreB() { }

bool Core::SetNetworkOption(bool on)
{
    return m_core->SetNetworkOption(on);
}

bool Core::GetNetworkOption()
{
    return m_core->GetNetworkOption();
}

bool Core::SetSecondNetworkOption(bool on)
{
    return m_core->SetSecondNetworkOption(on);
}

bool Core::GetSecondNetworkOption()
{
    return m_core->GetSecondNetworkOption();
}

void Core::SetCreationFlag(bool on)
{
    m_core->SetCreationFlag(on);
}

bool Core::GetCreationFlag()
{
    return m_core->GetCreationFlag();
}

void Core::SetTransport(quint32 transport)
{
    m_core->SetTransport(transport);
}

quint32 Core::GetTransport()
{
    return m_core->GetTransport();
}

void Core::SetStackParameter(quint32 value)
{
    m_core->SetStackParameter(value);
}

quint32 Core::GetStackParameter()
{
    return m_core->GetStackParameter();
}

bool Core::SetComfortNoise(bool on)
{
    return m_core->SetComfortNoise(on);
}

bool Core::GetComfortNoise()
{
    return m_core->GetComfortNoise();
}

bool Core::SetJitterBuffer(int value)
{
    return m_core->SetJitterBuffer(value);
}

int Core::GetJitterBuffer()
{
    return m_core->GetJitterBuffer();
}

bool Core::SetDtmfPayloadType(quint8 payloadType)
{
    return m_core->SetDtmfPayloadType(payloadType);
}

quint8 Core::GetDtmfPayloadType()
{
    return m_core->GetDtmfPayloadType();
}

bool Core::SetAutomaticGainControl(bool on)
{
    return m_core->SetAutomaticGainControl(on);
}

bool Core::GetAutomaticGainControl()
{
    return m_core->GetAutomaticGainControl();
}

bool Core::EnableTelephoneEvents(bool on)
{
    return m_core->EnableTelephoneEvents(on);
}

bool Core::IsTelephoneEventsEnabled()
{
    return m_core->IsTelephoneEventsEnabled();
}

float Core::GetApplicationsVolume()
{
    return (1.0f - m_core->GetVolumeDecreaseLevel()) * 100.0f;
}

bool Core::SetApplicationsVolume(float percent)
{
    if (!m_core->SetVolumeDecreaseLevel(1.0f - percent / 100.0f)) {
        LOG_ERROR() << "SetVolumeDecreaseLevel() failed!";
        return false;
    }
    return true;
}

int Core::GetDialMode()
{
    return m_dialMode;
}

bool Core::SetDialMode(int mode)
{
    m_dialMode = mode;
    if (!m_core->EnableTelephoneEvents(mode == 0))
        LOG_ERROR() << "EnableTelephoneEvents() failed!";
    return true;
}

void Core::SetMediaOption(bool on)
{
    m_core->SetMediaOption(on);
}

} // namespace ks::phone
