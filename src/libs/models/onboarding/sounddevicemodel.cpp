/*
 * Lists the audio devices of one direction and keeps the chosen row, the level and the stored
 * sound settings in step. attach hands over functions for the media settings, device manager and
 * profile; they are asked again at each use and may give null. populate does the first load, and
 * later signals from the media settings reload the rows and select the device held there. A
 * changed choice goes through the virtual onAudioDeviceChanged, which writes the device and
 * commits the sound section, and which subclasses can extend.
 */
#include "models/onboarding/sounddevicemodel.h"

#include "common/logger/logger.h"
#include "libks/settings/devicemanager.h"
#include "libks/settings/mediasettings.h"
#include "phone/core/iaudiodevice.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

KS_LOG_CATEGORY("models.sound");

namespace Models {

namespace {

int SoundDeviceModelDirection(::settings::AudioDeviceType type)
{
    // Both speaker types list the same outputs; they differ in the type under which device and
    // level are stored.
    switch (type) {
    case ::settings::AudioDeviceType::Microphone:
        return 1;
    case ::settings::AudioDeviceType::Speaker:
    case ::settings::AudioDeviceType::RingtoneSpeaker:
        return 2;
    }
    LOG_DEBUG() << "ERROR returning Output type by default";
    return 2;
}

} // namespace

SoundDeviceModel::SoundDeviceModel(QObject *parent)
    : AbstractDataModel(parent)
{
    // reloadDevices always brings the whole list, so there is no further page to fetch.
    setCanFetchMore(false);
}

void SoundDeviceModel::attach(Sources sources)
{
    if (m_attached)
        return;
    m_attached = true;
    // The sources must be in place before profile() is called, as it reads them.
    m_sources = std::move(sources);
    if (ProfileSettings *settings = profile())
        followSoundSettings(settings);
}

void SoundDeviceModel::followSoundSettings(ProfileSettings *) { }

int SoundDeviceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_devices.size());
}

QVariant SoundDeviceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_devices.size() || role != NameRole)
        return {};
    return m_devices.at(index.row()).first;
}

QHash<int, QByteArray> SoundDeviceModel::roleNames() const
{
    return { { NameRole, "name" } };
}

ks::settings::MediaSettings *SoundDeviceModel::mediaSettings()
{
    ks::settings::MediaSettings *media = m_sources.media ? m_sources.media() : nullptr;
    // Connecting happens at the first call that finds media settings. The flag spares later calls
    // the work, and UniqueConnection prevents doubled signals when clear() has reset the flag
    // while the old connections still stand.
    if (media && !m_mediaSettingsConnected) {
        connect(media, &ks::settings::MediaSettings::audioDeviceChanged, this,
            &SoundDeviceModel::onAudioDeviceAttached, Qt::UniqueConnection);
        connect(media, &ks::settings::MediaSettings::audioDeviceListChanged, this,
            &SoundDeviceModel::onAudioDeviceListChanged, Qt::UniqueConnection);
        m_mediaSettingsConnected = true;
    }
    return media;
}

ks::settings::CDeviceManager *SoundDeviceModel::deviceManager() const
{
    return m_sources.devices ? m_sources.devices() : nullptr;
}

ProfileSettings *SoundDeviceModel::profile() const
{
    return m_sources.profile ? m_sources.profile() : nullptr;
}

QList<SoundDeviceModel::Device> SoundDeviceModel::deviceList() const
{
    ks::settings::CDeviceManager *manager = deviceManager();
    return manager ? manager->GetAudioDeviceList(SoundDeviceModelDirection(deviceType()))
                   : QList<Device>();
}

bool SoundDeviceModel::useDeviceClone(const Device &) const
{
    return false;
}

void SoundDeviceModel::commitSound()
{
    if (ProfileSettings *settings = profile())
        settings->commitSection(ProfileSettings::Sound);
}

void SoundDeviceModel::markAltered()
{
    // populate sets m_populated last, so the choices made while loading do not count as
    // alterations.
    if (m_populated && !m_soundSettingsAltered) {
        m_soundSettingsAltered = true;
        emit soundSettingsAlteredChanged();
    }
}

void SoundDeviceModel::setDeviceLevel(double level)
{
    if (level == double(m_deviceLevel))
        return;
    // Stored before the write below: if the settings report the new level back, applyStoredLevel
    // comes here with an equal value and stops. The fraction is cut, so 50.5 becomes 50.
    m_deviceLevel = int(level);
    // Without media settings the level changes for the page only and nothing is stored.
    if (ks::settings::MediaSettings *media = mediaSettings()) {
        media->setAudioDeviceLevel(deviceType(), m_deviceLevel, true);
        commitSound();
        markAltered();
    }
    emit deviceLevelChanged();
}

void SoundDeviceModel::applyStoredLevel()
{
    ProfileSettings *settings = profile();
    if (settings)
        setDeviceLevel(settings->sound()->audioDeviceLevel(deviceType()));
}

void SoundDeviceModel::setPopulated(bool populated)
{
    if (m_populated == populated)
        return;
    m_populated = populated;
    emit populatedChanged();
}

void SoundDeviceModel::setSoundSettingsAltered(bool altered)
{
    if (m_soundSettingsAltered == altered)
        return;
    m_soundSettingsAltered = altered;
    emit soundSettingsAlteredChanged();
}

void SoundDeviceModel::reloadDevices(const QList<Device> &list, ::settings::AudioDeviceType type)
{
    if (type != deviceType())
        return;
    // The name is saved before the rows are cleared, because a row number means nothing in the new
    // list.
    const bool hadCurrent = m_currentDeviceIndex >= 0 && m_currentDeviceIndex < m_devices.size();
    const QString remembered = hadCurrent ? m_devices.at(m_currentDeviceIndex).first : QString();
    beginResetModel();
    m_devices.clear();
    for (const Device &device : list) {
        // The row is named after the listed device even when it holds the clone. A null device is
        // kept as it is.
        const Device stored = useDeviceClone(device) && device ? device->Clone() : device;
        m_devices.append({ ks::settings::GetDeviceDisplayName(device), stored });
    }
    endResetModel();
    // On a first load nothing was chosen yet; the callers go on to selectCurrentDevice, which
    // makes the choice.
    if (remembered.isEmpty())
        return;
    // With rows A, B, C and C chosen (2), losing B finds C at row 1, and the changed index writes
    // the device again. Losing C falls back to row 0, and an empty list gives -1.
    int index = m_devices.isEmpty() ? -1 : 0;
    for (int row = 0; row < m_devices.size(); ++row) {
        if (m_devices.at(row).first == remembered) {
            index = row;
            break;
        }
    }
    if (index != m_currentDeviceIndex) {
        m_currentDeviceIndex = index;
        if (index >= 0)
            onAudioDeviceChanged(deviceType(), index, m_devices);
    }
    // Sent even for an unchanged index, since a view may have lost its current row in the reset.
    emit currentDeviceIndexChanged();
}

void SoundDeviceModel::selectCurrentDevice(::settings::AudioDeviceType type, const Devices &devices)
{
    if (devices.isEmpty())
        return;
    ks::settings::MediaSettings *media = mediaSettings();
    // Devices are compared by display name, not by pointer, because a row may hold a clone of the
    // device.
    const QString chosen =
        ks::settings::GetDeviceDisplayName(media ? media->audioDevice(type) : nullptr);
    // Row 0 stands when no row has the chosen name; if several have it, the last one is taken.
    int index = 0;
    for (int row = 0; row < devices.size(); ++row) {
        if (ks::settings::GetDeviceDisplayName(devices.at(row).second) == chosen)
            index = row;
    }
    if (index != m_currentDeviceIndex) {
        // Set before the device is written, so that a signal raised by the write already finds the
        // new index.
        m_currentDeviceIndex = index;
        onAudioDeviceChanged(deviceType(), index, devices);
    }
    emit currentDeviceIndexChanged();
}

void SoundDeviceModel::updateNullDevice()
{
    const bool valid = m_currentDeviceIndex >= 0 && m_currentDeviceIndex < m_devices.size();
    // No device chosen counts as none usable: the first call needs a real device.
    const bool null =
        !valid || ks::settings::IsNullDevice(m_devices.at(m_currentDeviceIndex).second);
    if (null == m_nullDevice)
        return;
    m_nullDevice = null;
    emit nullDeviceChanged();
}

void SoundDeviceModel::onAudioDeviceChanged(
    ::settings::AudioDeviceType type, int index, const Devices &devices)
{
    ks::settings::MediaSettings *media = mediaSettings();
    if (!media || index < 0 || index >= devices.size())
        return;
    // dynamicCast gives null for a device that is no IAudioDevice, and that null is what gets
    // passed on.
    media->setAudioDevice(type, devices.at(index).second.dynamicCast<ks::phone::IAudioDevice>());
    commitSound();
    markAltered();
}

void SoundDeviceModel::onAudioDeviceAttached(::settings::AudioDeviceType type, const QString &)
{
    if (mediaSettings() && type == deviceType()) {
        // The rows are reloaded first because the selection searches them. Other device types
        // leave the rows alone.
        reloadDevices(deviceList(), type);
        selectCurrentDevice(type, m_devices);
    }
    updateNullDevice();
}

void SoundDeviceModel::onAudioDeviceListChanged()
{
    if (mediaSettings()) {
        reloadDevices(deviceList(), deviceType());
        selectCurrentDevice(deviceType(), m_devices);
    }
    updateNullDevice();
}

void SoundDeviceModel::populate()
{
    if (m_populated)
        return;
    // Called for its side effect: it connects the media signals before anything is loaded.
    mediaSettings();
    applyStoredLevel();
    reloadDevices(deviceList(), deviceType());
    selectCurrentDevice(deviceType(), m_devices);
    updateNullDevice();
    // Must stay after the steps above, since markAltered reads it to tell loading from later
    // changes.
    m_populated = true;
    emit populatedChanged();
}

void SoundDeviceModel::resetCurrentDevice()
{
    // The rows stay as they are; only the choice is read again from the media settings.
    selectCurrentDevice(deviceType(), m_devices);
    updateNullDevice();
}

void SoundDeviceModel::installCurrentDevice()
{
    selectCurrentDevice(deviceType(), m_devices);
}

void SoundDeviceModel::updateDeviceCurrentIndex(int index)
{
    if (index == m_currentDeviceIndex)
        return;
    // An index outside the rows, such as -1, is kept here but writes nothing to the settings.
    m_currentDeviceIndex = index;
    if (index >= 0 && index < m_devices.size())
        onAudioDeviceChanged(deviceType(), index, m_devices);
}

void SoundDeviceModel::onDeviceChanged(int index)
{
    // Unlike updateDeviceCurrentIndex, this writes the device even when the row is already
    // current, and leaves the current index alone.
    if (index >= 0 && index < m_devices.size())
        onAudioDeviceChanged(deviceType(), index, m_devices);
}

void SoundDeviceModel::onDeviceVolumeChanged(int value, ::settings::AudioDeviceType type)
{
    if (ks::settings::MediaSettings *media = mediaSettings()) {
        // The type is the caller's and may differ from deviceType(), so m_deviceLevel is not
        // touched.
        media->setAudioDeviceLevel(type, value, true);
        commitSound();
        markAltered();
    }
}

void SoundDeviceModel::clear()
{
    m_devices.clear();
    if (m_deviceLevel != 0) {
        m_deviceLevel = 0;
        emit deviceLevelChanged();
    }
    m_currentDeviceIndex = -1;
    emit currentDeviceIndexChanged();
    // An empty model has no usable device, the same reading as in updateNullDevice.
    if (!m_nullDevice) {
        m_nullDevice = true;
        emit nullDeviceChanged();
    }
    // The sources stay attached, so populate can load again. The next mediaSettings() call then
    // connects anew, which matters if the source gives another object by that time.
    m_mediaSettingsConnected = false;
    m_soundSettingsAltered = false;
    m_populated = false;
}

void SoundDeviceModel::attachContext(ModelContext *context)
{
    Sources sources;
    if (context) {
        // The functions are kept for the model's lifetime and may outlive the context; the
        // QPointer makes them give null from then on.
        const QPointer<ModelContext> held(context);
        sources.media = [held] { return held ? held->media() : nullptr; };
        sources.devices = [held] { return held ? held->devices() : nullptr; };
        sources.profile = [held] { return held ? held->profile() : nullptr; };
        sources.showError = [held](const QString &text) {
            if (held)
                held->showError(text);
        };
    }
    attach(std::move(sources));
}

} // namespace Models
