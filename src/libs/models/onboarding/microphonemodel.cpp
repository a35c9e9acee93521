/*
 * Adds a live signal meter for the chosen microphone to the shared device model. The populate and
 * device-change overrides let the base settle the device first and then call updateMicDeviceMeter,
 * which swaps the meter and sets the level back to 0. Readings arrive in onMeterValueChanged and
 * are announced only when they differ from the last one.
 */
#include "models/onboarding/microphonemodel.h"

#include "libks/settings/devicemanager.h"
#include "libks/settings/mediasettings.h"
#include "phone/core/iaudiodevice.h"
#include "phone/core/ipeekmeter.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

namespace Models {

MicrophoneModel::MicrophoneModel(QObject *parent)
    : SoundDeviceModel(parent)
{
}

MicrophoneModel::~MicrophoneModel()
{
    clearMicDeviceMeter();
}

::settings::AudioDeviceType MicrophoneModel::deviceType() const
{
    return ::settings::AudioDeviceType::Microphone;
}

void MicrophoneModel::followSoundSettings(ProfileSettings *profile)
{
    // The base calls this from attach, once, and only if a profile exists by then.
    SoundSettings *sound = profile->sound();
    connect(sound, &SoundSettings::micLevelChanged, this, [this] { applyStoredLevel(); });
    connect(sound, &SoundSettings::micChanged, this, &MicrophoneModel::resetCurrentDevice);
}

void MicrophoneModel::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    // Set before the update below, which reads it to decide whether to take a meter.
    m_visible = visible;
    emit visibleChanged();
    updateMicDeviceMeter(false);
}

void MicrophoneModel::populate()
{
    SoundDeviceModel::populate();
    updateMicDeviceMeter(false);
}

void MicrophoneModel::onAudioDeviceChanged(
    ::settings::AudioDeviceType type, int index, const Devices &devices)
{
    // The base stores the new device in the media settings; the meter is looked up from there, so
    // it must come second.
    SoundDeviceModel::onAudioDeviceChanged(type, index, devices);
    updateMicDeviceMeter(false);
}

void MicrophoneModel::onAudioDeviceAttached(::settings::AudioDeviceType type, const QString &name)
{
    SoundDeviceModel::onAudioDeviceAttached(type, name);
    if (mediaSettings() && type == deviceType())
        updateMicDeviceMeter(false);
}

void MicrophoneModel::onAudioDeviceListChanged()
{
    SoundDeviceModel::onAudioDeviceListChanged();
    updateMicDeviceMeter(false);
}

void MicrophoneModel::clearMicDeviceMeter()
{
    // The meter is shared and may live on elsewhere after the reset, so its readings are cut off
    // here first.
    if (m_meter)
        disconnect(m_meter.get(), nullptr, this, nullptr);
    m_meter.reset();
}

void MicrophoneModel::updateMicDeviceMeter(bool force)
{
    ks::settings::MediaSettings *media = mediaSettings();
    // Without media settings the present meter and level are left as they are.
    if (!media)
        return;
    clearMicDeviceMeter();
    if (m_visible || force) {
        ks::settings::CDeviceManager *manager = deviceManager();
        const auto device = media->audioDevice(deviceType());
        m_meter = manager && device ? manager->GetAudioDevicePeekMeter(device) : nullptr;
        if (m_meter)
            connect(m_meter.get(), &ks::phone::IPeekMeter::changed, this,
                &MicrophoneModel::onMeterValueChanged);
    }
    // The last reading belonged to the earlier meter, so it must not stand for the new device or a
    // hidden page.
    if (m_meterMicLevel != 0) {
        m_meterMicLevel = 0;
        emit meterMicLevelChanged();
    }
}

void MicrophoneModel::onMeterValueChanged(int value)
{
    if (value == m_meterMicLevel)
        return;
    m_meterMicLevel = value;
    emit meterMicLevelChanged();
}

} // namespace Models
