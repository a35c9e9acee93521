/*
 * Keeps the chosen microphone, speaker, ringtone speaker and camera, applies each choice to the
 * phone through the device manager and records it in the profile. initialize() looks up the
 * devices named in the profile, selects them and connects to the manager's signals; after that,
 * attach, remove and refresh notices can change the selection through setAudioDevice(), which also
 * reapplies the stored level. clear() drops the selection and the connections, so that
 * initialize() can run again with a new manager. The system level methods work apart from this
 * path: they address the sound server by the selected device's id.
 */
#include "libks/settings/mediasettings.h"

#include <cmath>

#include <QtCore/QMetaEnum>
#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "libks/settings/devicemanagerholder.h"
#include "phone/core/iaudioinputdevice.h"
#include "phone/core/iaudiooutputdevice.h"
#include "phone/core/ipeekmeter.h"
#include "phone/core/ivideocapturedevice.h"
#include "phone/iphone.h"
#include "phone/tonegen/itonegenerator.h"
#include "settings/profilesettings/profilesettings.h"
#include "soundserver/soundserver.h"

KS_LOG_CATEGORY("libks.media");

namespace ks::settings {

using ks::phone::IAudioDevice;
using ks::phone::IAudioInputDevice;
using ks::phone::IAudioOutputDevice;
using ::settings::AudioDeviceType;

namespace {

// While monitoring is on, systemVolumeChanged goes out five times a second.
constexpr int kSystemVolumeIntervalMs = 200;

// For logging only. A value outside the enum gives an empty name, since valueToKey() returns null
// and fromLatin1() accepts that.
QString typeKey(AudioDeviceType type)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<AudioDeviceType>().valueToKey(static_cast<int>(type)));
}

bool isKnownType(AudioDeviceType type)
{
    return type == AudioDeviceType::Microphone || type == AudioDeviceType::Speaker ||
        type == AudioDeviceType::RingtoneSpeaker;
}

QString deviceKey(AudioDeviceType type)
{
    // There is no default label, so a compiler can warn when a new enumerator has no key. A value
    // outside the enum falls through to the empty key below.
    switch (type) {
    case AudioDeviceType::Microphone:
        return QStringLiteral("Sound/Mic");
    case AudioDeviceType::Speaker:
        return QStringLiteral("Sound/Speaker");
    case AudioDeviceType::RingtoneSpeaker:
        return QStringLiteral("Sound/RingtoneSpeaker");
    }
    return {};
}

QString levelKey(AudioDeviceType type)
{
    switch (type) {
    case AudioDeviceType::Microphone:
        return QStringLiteral("Sound/MicLevel");
    case AudioDeviceType::Speaker:
        return QStringLiteral("Sound/Volume");
    case AudioDeviceType::RingtoneSpeaker:
        return QStringLiteral("Sound/RingtoneVolume");
    }
    return {};
}

} // namespace

// Without a server the system level setters do nothing, and systemLevel() reports the engine's
// level instead.
MediaSettings::MediaSettings(
    ProfileSettings *profile, DeviceManagerHolder *devices, QObject *parent)
    : MediaSettings(profile, devices, nullptr, parent)
{
}

MediaSettings::MediaSettings(ProfileSettings *profile, DeviceManagerHolder *devices,
    soundserver::SoundServer *server, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_devices(devices)
    , m_systemVolumeTimer(new QTimer(this))
    , m_server(server)
{
    m_systemVolumeTimer->setInterval(kSystemVolumeIntervalMs);
    // The timer carries no value: it only tells listeners to read the levels again. It stays
    // stopped until setMonitorSystemVolume(true).
    connect(m_systemVolumeTimer, &QTimer::timeout, this, &MediaSettings::systemVolumeChanged);
    if (m_server) {
        connect(m_server, &soundserver::SoundServer::levelsChanged, this,
            &MediaSettings::systemVolumeChanged);
        // When the server becomes ready or stops being so, systemLevel() switches between the
        // server's and the engine's value, so the volume is announced as changed together with the
        // availability.
        connect(m_server, &soundserver::SoundServer::stateChanged, this, [this] {
            emit systemLevelsAvailableChanged();
            emit systemVolumeChanged();
        });
    }
}

CDeviceManager *MediaSettings::deviceManager() const
{
    return m_devices->Get();
}

MediaSettings::~MediaSettings() = default;

QSharedPointer<IAudioDevice> MediaSettings::audioDevice(AudioDeviceType type) const
{
    return m_selected.value(type);
}

// A profile without a file path is not committed; the new values then stay in its settings
// objects.
void MediaSettings::storeProfileKeys(const QStringList &keys)
{
    if (!m_profile->filePath().isEmpty())
        m_profile->commitSpecificSettings(keys);
}

// The dynamic casts reject a null pointer and a device of the wrong direction before anything is
// changed, so a failed call leaves the earlier selection and the profile as they were. On success
// the device enters m_selected first, because setAudioDeviceLevel() at the end finds it there.
void MediaSettings::setAudioDevice(AudioDeviceType type, const QSharedPointer<IAudioDevice> &device)
{
    LOG_DEBUG() << "MediaSettings: trying to set " << typeKey(type) << " to "
                << GetDeviceDisplayName(device);
    CDeviceManager *manager = m_devices->Get();
    bool selected = false;
    switch (type) {
    case AudioDeviceType::Microphone:
        if (qSharedPointerDynamicCast<IAudioInputDevice>(device)) {
            m_selected.insert(type, device);
            manager->SetAudioInputDevice(device);
            selected = true;
        }
        break;
    case AudioDeviceType::Speaker:
        if (qSharedPointerDynamicCast<IAudioOutputDevice>(device)) {
            m_selected.insert(type, device);
            manager->SetAudioOutputDevice(device);
            selected = true;
        }
        break;
    case AudioDeviceType::RingtoneSpeaker:
        if (const auto output = qSharedPointerDynamicCast<IAudioOutputDevice>(device)) {
            const auto phone = m_devices->Core().GetPhone();
            const auto tones = phone ? phone->GetToneGenerator() : nullptr;
            // A hands-free endpoint cannot be opened twice: the ringtone goes to it directly.
            if (IsHandsFreeDevice(device)) {
                if (tones)
                    tones->SetOverrideRingtoneDevice(output);
            } else {
                // An override left from an earlier hands-free choice has to be cleared, or it
                // would stay set beside the newly chosen secondary device.
                if (tones)
                    tones->SetOverrideRingtoneDevice({});
                manager->SetSecondaryAudioOutputDevice(device);
            }
            m_selected.insert(type, device);
            selected = true;
        }
        break;
    }
    if (!selected) {
        LOG_WARN() << "MediaSettings: failed to set audio device for type " << typeKey(type);
        return;
    }
    SoundSettings *sound = m_profile->sound();
    sound->setAudioDevice(type, device->GetName());
    storeProfileKeys({ deviceKey(type) });
    // Levels belong to the role, not to the device: with a stored microphone level of 60,
    // whichever microphone is chosen next is set to 0.6.
    setAudioDeviceLevel(type, sound->audioDeviceLevel(type), true);
}

void MediaSettings::setAudioDeviceLevel(AudioDeviceType type, int level, bool updateSettings)
{
    // Values out of range are not moved to the nearest limit: both -5 and 130 become 100.
    if (isKnownType(type) && (level < 0 || level > 100))
        level = 100;
    const QSharedPointer<IAudioDevice> device = m_selected.value(type);
    // With no usable device the call ends here, so the level is neither saved nor announced.
    if (IsNullDevice(device)) {
        LOG_WARN() << "ks::settings::MediaSettings::setAudioDeviceLevel"
                   << " failed to set audio device level for type " << typeKey(type);
        return;
    }
    // The profile holds whole percents while the device takes a fraction: 35 is passed as 0.35.
    device->SetVolume(level / 100.0);
    if (updateSettings) {
        m_profile->sound()->setAudioDeviceLevel(type, level);
        storeProfileKeys({ levelKey(type) });
    }
    // Sent for the ringtone role even when updateSettings is false, so listeners also follow
    // levels that are not saved.
    if (type == AudioDeviceType::RingtoneSpeaker)
        emit ringtoneVolumeChanged(static_cast<short>(level));
}

void MediaSettings::setCameraDevice(const QSharedPointer<ks::phone::IVideoCaptureDevice> &device)
{
    // Choosing the same camera object again does not switch the phone's device, but the name is
    // still written to the profile. A null device replaces the selection without being sent to the
    // phone, and is saved as an empty name.
    if (device != m_camera) {
        m_camera = device;
        if (!IsNullDevice(device))
            m_devices->Get()->SetCameraDevice(device);
    }
    m_profile->video()->setCamera(IsNullDevice(m_camera) ? QString() : m_camera->GetName());
    storeProfileKeys({ QStringLiteral("Video/Camera") });
}

// May be called repeatedly: the devices are looked up and set each time, while m_connected keeps
// the signals from being connected twice, which would run each slot twice per notice. On the first
// run the devices are set before connecting, so signals sent directly by those calls do not come
// back here. As setAudioDevice() stores what it is given, the name of the device found is written
// back to the profile.
void MediaSettings::initialize()
{
    CDeviceManager *manager = m_devices->Get();
    SoundSettings *sound = m_profile->sound();
    setAudioDevice(
        AudioDeviceType::Speaker, manager->GetAudioOutputDeviceForName(sound->speaker()));
    setAudioDevice(AudioDeviceType::Microphone, manager->GetAudioInputDeviceForName(sound->mic()));
    setAudioDevice(AudioDeviceType::RingtoneSpeaker,
        manager->GetAudioOutputDeviceCloneForName(sound->ringtoneSpeaker()));
    if (!m_connected) {
        connect(manager, &CDeviceManager::audioDeviceAttached, this,
            &MediaSettings::onAttachAudioDevice);
        connect(manager, &CDeviceManager::audioDeviceRemoved, this,
            &MediaSettings::onRemoveAudioDevice);
        connect(manager, &CDeviceManager::audioDeviceListChanged, this,
            &MediaSettings::onAudioDeviceListChanged);
        connect(manager, &CDeviceManager::videoDeviceListChanged, this,
            &MediaSettings::onVideoDeviceListChanged);
        connect(manager, &CDeviceManager::audioDeviceListUpdated, this,
            &MediaSettings::createAudioOutputDeviceClones);
        connect(manager, &CDeviceManager::deviceListRefreshed, this,
            &MediaSettings::setRingtoneSpeakerDevice);
        m_connected = true;
    }
    emit audioDeviceListChanged();
}

void MediaSettings::clear()
{
    // Current() is used because Get() would create a manager merely to disconnect from it.
    if (CDeviceManager *manager = m_devices->Current())
        disconnect(manager, nullptr, this, nullptr);
    m_selected.clear();
    m_camera.reset();
    // Without this, the next initialize() would skip the connections and a new manager's notices
    // would go unheard.
    m_connected = false;
}

// Type 1 is an input and 2 an output; other values are ignored. An attached output takes over both
// the speaker and the ringtone role, the latter through a clone so that the two can play on
// separate objects.
void MediaSettings::onAttachAudioDevice(int type, const QString &name)
{
    CDeviceManager *manager = m_devices->Get();
    if (type == 1) {
        setAudioDevice(AudioDeviceType::Microphone, manager->GetAudioInputDeviceForName(name));
        emit audioDeviceChanged(AudioDeviceType::Microphone, name);
    } else if (type == 2) {
        setAudioDevice(AudioDeviceType::Speaker, manager->GetAudioOutputDeviceForName(name));
        setAudioDevice(
            AudioDeviceType::RingtoneSpeaker, manager->GetAudioOutputDeviceCloneForName(name));
        emit audioDeviceChanged(AudioDeviceType::Speaker, name);
        emit audioDeviceChanged(AudioDeviceType::RingtoneSpeaker, name);
    }
}

// Handles the microphone and speaker roles only; the ringtone speaker is checked in
// setRingtoneSpeakerDevice() once the list has been refreshed. Any type other than 1 counts as an
// output.
void MediaSettings::onRemoveAudioDevice(int type, const QString &name)
{
    const AudioDeviceType role = type == 1 ? AudioDeviceType::Microphone : AudioDeviceType::Speaker;
    const QSharedPointer<IAudioDevice> selected = m_selected.value(role);
    // A selected system default is replaced whatever its name, since the device behind it may be
    // the one that went away.
    if (selected && (selected->GetName() == name || selected->IsDefault())) {
        CDeviceManager *manager = m_devices->Get();
        const auto replacement =
            manager->GetDefaultAudioDevice(role == AudioDeviceType::Microphone ? 1 : 2);
        LOG_DEBUG() << "MediaSettings: removed device type: " << typeKey(role) << " name: " << name
                    << " changing to default device: " << GetDeviceDisplayName(replacement);
        setAudioDevice(role, replacement);
        emit audioDeviceChanged(role, name);
        return;
    }
    LOG_DEBUG() << "MediaSettings: removed unused device: " << name;
    createAudioOutputDeviceClones();
    emit audioDeviceListChanged();
}

// Runs after each list refresh. If the chosen device is still listed and is not the default, it is
// looked up and set again under the same name. If it is gone, was never chosen or is the default
// entry, the name of the current default output is used instead.
void MediaSettings::setRingtoneSpeakerDevice()
{
    CDeviceManager *manager = m_devices->Get();
    const QSharedPointer<IAudioDevice> current = m_selected.value(AudioDeviceType::RingtoneSpeaker);
    QString name = current ? current->GetName() : QString();
    bool listed = false;
    for (const auto &device : manager->GetAudioDeviceList(2))
        listed = listed || (device && device->GetName() == name);
    if (!listed || !current || current->IsDefault()) {
        const auto fallback = manager->GetDefaultAudioDevice(2);
        name = fallback ? fallback->GetName() : QString();
    }
    // When no clone is found, the earlier selection stays and nothing is announced.
    if (const auto device = manager->GetAudioOutputDeviceCloneForName(name)) {
        setAudioDevice(AudioDeviceType::RingtoneSpeaker, device);
        emit audioDeviceChanged(AudioDeviceType::RingtoneSpeaker, name);
    }
}

void MediaSettings::createAudioOutputDeviceClones()
{
    CDeviceManager *manager = m_devices->Get();
    // Asking for each output's clone now keeps the ringtone from waiting for it later.
    for (const auto &device : manager->GetAudioDeviceList(2)) {
        // Hands-free endpoints are left out because the ringtone uses them directly, without a
        // clone.
        if (!IsNullDevice(device) && !IsHandsFreeDevice(device))
            device->Clone();
    }
    for (const AudioDeviceType type : { AudioDeviceType::Microphone,
             AudioDeviceType::RingtoneSpeaker, AudioDeviceType::Speaker }) {
        if (const auto device = m_selected.value(type))
            manager->GetAudioDevicePeekMeter(device);
    }
}

void MediaSettings::onAudioDeviceListChanged()
{
    // The clones are requested before the signal, so listeners that choose a device in response
    // run after that.
    createAudioOutputDeviceClones();
    emit audioDeviceListChanged();
}

void MediaSettings::onVideoDeviceListChanged()
{
    emit videoDeviceListChanged();
}

float MediaSettings::systemMicPeakMeter() const
{
    const auto device = m_selected.value(AudioDeviceType::Microphone);
    // A missing device or meter reads as 0, the same as silence.
    const auto meter = device ? device->GetPeekMeter() : nullptr;
    return meter ? static_cast<float>(meter->GetLevel()) : 0.0F;
}

// The system levels are the sound server's, in percent, for the device of the selected id
// (the server's own name of it, or "default").
QString MediaSettings::serverDevice(AudioDeviceType type) const
{
    // A null string means there is no server or no selected device. Callers must test isNull()
    // before using m_server, as they rely on this result instead of checking the pointer
    // themselves.
    const auto device = m_selected.value(type);
    return device && m_server ? device->GetId() : QString();
}

bool MediaSettings::systemLevelsAvailable() const
{
    return m_server && m_server->ready();
}

float MediaSettings::systemLevel(AudioDeviceType type) const
{
    const auto device = m_selected.value(type);
    if (!device)
        return 0.0F;
    // Without a sound server, the level the engine reports of the device.
    if (!systemLevelsAvailable())
        return static_cast<float>(device->GetLevel());
    // From here on m_server is known to be set, because systemLevelsAvailable() checks the pointer
    // as well as readiness.
    const auto direction = type == AudioDeviceType::Microphone
        ? soundserver::SoundServer::Direction::Input
        : soundserver::SoundServer::Direction::Output;
    // The server's level is a fraction: 0.437 becomes 43.7 and is rounded to 44.
    return static_cast<float>(std::round(m_server->level(direction, device->GetId()) * 100.0));
}

float MediaSettings::systemMicLevel() const
{
    return systemLevel(AudioDeviceType::Microphone);
}

float MediaSettings::systemVolume() const
{
    return systemLevel(AudioDeviceType::Speaker);
}

float MediaSettings::micBoost() const
{
    const QString device = serverDevice(AudioDeviceType::Microphone);
    return device.isNull() ? 0.0F : static_cast<float>(m_server->boost(device));
}

float MediaSettings::minMicBoost() const
{
    return 0.0F;
}

// Without a server or a microphone the maximum, the step and the current boost are all 0, like the
// minimum, which leaves a control no range to move in.
float MediaSettings::maxMicBoost() const
{
    return serverDevice(AudioDeviceType::Microphone).isNull()
        ? 0.0F
        : static_cast<float>(soundserver::SoundServer::MaxBoostDb);
}

float MediaSettings::micBoostStep() const
{
    return serverDevice(AudioDeviceType::Microphone).isNull()
        ? 0.0F
        : static_cast<float>(soundserver::SoundServer::BoostStepDb);
}

// Takes percent and drops the decimals: 55.9 becomes 55 and is sent as 0.55. Only the server is
// addressed, with no fallback to the engine as in reading. No signal is sent here; listeners hear
// of the change through the server's levelsChanged or the timer.
void MediaSettings::setSystemVolume(float vol)
{
    const QString device = serverDevice(AudioDeviceType::Speaker);
    if (!device.isNull())
        m_server->setLevel(
            soundserver::SoundServer::Direction::Output, device, static_cast<int>(vol) / 100.0);
}

void MediaSettings::setSystemMicLevel(float vol)
{
    const QString device = serverDevice(AudioDeviceType::Microphone);
    if (!device.isNull())
        m_server->setLevel(
            soundserver::SoundServer::Direction::Input, device, static_cast<int>(vol) / 100.0);
}

void MediaSettings::setMicBoost(float boost)
{
    const QString device = serverDevice(AudioDeviceType::Microphone);
    // The boost is passed on unchanged; the range from minMicBoost() to maxMicBoost() is not
    // enforced here.
    if (!device.isNull())
        m_server->setBoost(device, boost);
}

bool MediaSettings::monitorSystemVolume() const
{
    return m_systemVolumeTimer->isActive();
}

void MediaSettings::setMonitorSystemVolume(bool newMonitorSystemVolume)
{
    // The timer's own state serves as the flag. Returning early keeps the signal for real changes
    // and avoids restarting a running interval.
    if (m_systemVolumeTimer->isActive() == newMonitorSystemVolume)
        return;
    if (newMonitorSystemVolume)
        m_systemVolumeTimer->start();
    else
        m_systemVolumeTimer->stop();
    emit monitorSystemVolumeChanged();
}

} // namespace ks::settings
