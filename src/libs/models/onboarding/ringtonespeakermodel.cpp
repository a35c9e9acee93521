/*
 * Fits the speaker model to ringtones purely through overrides: they name the device type, decide
 * which rows hold a clone, pick the test sound and follow the ringtone's own settings. The listing
 * and selecting stay in the base classes.
 */
#include "models/onboarding/ringtonespeakermodel.h"

#include <QtCore/QFile>

#include "libks/settings/devicemanager.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

namespace Models {

RingtoneSpeakerModel::RingtoneSpeakerModel(QObject *parent)
    : SpeakerModel(parent)
{
}

::settings::AudioDeviceType RingtoneSpeakerModel::deviceType() const
{
    return ::settings::AudioDeviceType::RingtoneSpeaker;
}

bool RingtoneSpeakerModel::useDeviceClone(const Device &device) const
{
    return !ks::settings::IsHandsFreeDevice(device);
}

QString RingtoneSpeakerModel::testSoundFile() const
{
    ProfileSettings *settings = profile();
    const QString ringtone = settings ? settings->sound()->ringtone() : QString();
    // The file may have been moved or deleted since it was chosen. In that case, or without a
    // profile, the sound built into the program's Qt resources is used.
    if (!ringtone.isEmpty() && QFile::exists(ringtone))
        return ringtone;
    return QStringLiteral(":/ringtones/Ringtone Default.wav");
}

void RingtoneSpeakerModel::followSoundSettings(ProfileSettings *profile)
{
    // The ringtone speaker's own keys, not the voice speaker's.
    SoundSettings *sound = profile->sound();
    connect(sound, &SoundSettings::ringtoneVolumeChanged, this, [this] { applyStoredLevel(); });
    connect(sound, &SoundSettings::ringtoneSpeakerChanged, this,
        &RingtoneSpeakerModel::resetCurrentDevice);
}

} // namespace Models
