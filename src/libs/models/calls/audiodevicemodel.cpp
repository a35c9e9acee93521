/*
 * Lists speakers and microphones as rows and switches the device in use. The rows are a snapshot
 * taken by updateDeviceList(), which the change signals of the media settings trigger, while the
 * mark for the current device is worked out at each read. Attaching only connects the signals, so
 * the list stays empty until the first updateDeviceList().
 */
#include "models/calls/audiodevicemodel.h"

#include "libks/settings/devicemanager.h"
#include "libks/settings/mediasettings.h"
#include "phone/core/iaudiodevice.h"
#include "phone/core/iaudiooutputdevice.h"

namespace Models {

namespace {

// A device that is not an audio output counts as a microphone, a null pointer included.
int AudioDeviceTypeOf(const QSharedPointer<ks::phone::IDevice> &device)
{
    return int(device.dynamicCast<ks::phone::IAudioOutputDevice>()
            ? ::settings::AudioDeviceType::Speaker
            : ::settings::AudioDeviceType::Microphone);
}

} // namespace

AudioDeviceModel::AudioDeviceModel(QObject *parent)
    : AbstractDataModel(parent)
{
    setCanFetchMore(false);
}

AudioDeviceModel::AudioDeviceModel(Sources sources, QObject *parent)
    : AudioDeviceModel(parent)
{
    attach(std::move(sources));
}

void AudioDeviceModel::attach(Sources sources)
{
    // Later calls are ignored, even if the first one brought empty sources.
    if (m_attached)
        return;
    m_attached = true;
    m_sources = std::move(sources);
    FollowMedia();
}

ks::settings::MediaSettings *AudioDeviceModel::Media() const
{
    return m_sources.media ? m_sources.media() : nullptr;
}

void AudioDeviceModel::FollowMedia()
{
    ks::settings::MediaSettings *media = Media();
    if (!media)
        return;
    // This runs again at each rebuild, so the connections must be unique; otherwise one change
    // would rebuild the list several times.
    connect(media, &ks::settings::MediaSettings::audioDeviceListChanged, this,
        &AudioDeviceModel::updateDeviceList, Qt::UniqueConnection);
    connect(media, &ks::settings::MediaSettings::audioDeviceChanged, this,
        &AudioDeviceModel::updateDeviceList, Qt::UniqueConnection);
}

int AudioDeviceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> AudioDeviceModel::roleNames() const
{
    return {
        { DeviceNameRole, "deviceName" },
        { DeviceTypeRole, "deviceType" },
        { IsCurrentRole, "isCurrent" },
    };
}

QString AudioDeviceModel::SelectedName(int type) const
{
    ks::settings::MediaSettings *media = Media();
    // Without media settings a null device is passed, and rows are compared with the name returned
    // for it.
    return ks::settings::GetDeviceDisplayName(media
            ? media->audioDevice(::settings::AudioDeviceType(type))
            : QSharedPointer<ks::phone::IAudioDevice>());
}

QVariant AudioDeviceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case DeviceNameRole:
        return row.name;
    case DeviceTypeRole:
        return row.type;
    case IsCurrentRole:
        return row.name == SelectedName(row.type);
    default:
        return {};
    }
}

void AudioDeviceModel::updateDeviceList()
{
    // Media settings made after this model are followed from the first rebuild on.
    FollowMedia();
    beginResetModel();
    m_rows.clear();
    // Without a manager there is nothing to list; the media settings make theirs at sign-in.
    if (ks::settings::CDeviceManager *devices = m_sources.devices ? m_sources.devices() : nullptr) {
        for (int type : { int(::settings::AudioDeviceType::Speaker),
                 int(::settings::AudioDeviceType::Microphone) }) {
            for (const auto &device : devices->GetAudioDeviceList(type))
                m_rows.append({ ks::settings::GetDeviceDisplayName(device),
                    AudioDeviceTypeOf(device), device });
        }
    }
    endResetModel();
}

void AudioDeviceModel::setAudioDeviceByIndex(int index)
{
    ks::settings::MediaSettings *media = Media();
    if (index < 0 || index >= m_rows.size() || !media)
        return;
    // Holds its own reference to the device: if setAudioDevice() signals the change at once,
    // updateDeviceList() rebuilds m_rows during that call.
    const auto device = m_rows.at(index).device.dynamicCast<ks::phone::IAudioDevice>();
    if (!device)
        return;
    const int type = AudioDeviceTypeOf(device);
    if (ks::settings::GetDeviceDisplayName(device) == SelectedName(type))
        return;
    media->setAudioDevice(::settings::AudioDeviceType(type), device);
    // The rows are checked again because such a rebuild may have emptied them. The whole range is
    // announced, since the row that was current loses its mark too.
    if (!m_rows.isEmpty())
        emit dataChanged(this->index(0), this->index(int(m_rows.size()) - 1), { IsCurrentRole });
}

void AudioDeviceModel::clear()
{
    m_rows.clear();
}

void AudioDeviceModel::attachContext(ModelContext *context)
{
    Sources sources;
    if (context) {
        // The sources are called long after this method returns; the guarded pointer makes them
        // give null once the context is destroyed.
        const QPointer<ModelContext> held(context);
        sources.media = [held] { return held ? held->media() : nullptr; };
        sources.devices = [held] { return held ? held->devices() : nullptr; };
    }
    attach(std::move(sources));
}

} // namespace Models
