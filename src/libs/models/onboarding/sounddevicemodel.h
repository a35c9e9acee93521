#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSharedPointer>

#include <functional>

#include "models/base/abstractdatamodel.h"
#include "models/base/modelcontext.h"
#include "settings/enums/settingsenums.h"

class ProfileSettings;

namespace ks::phone {
class IDevice;
}

namespace ks::settings {
class CDeviceManager;
class MediaSettings;
} // namespace ks::settings

namespace Models {

/// The devices of one kind (microphone, voice speaker, ringtone speaker) for the device
/// check and the sound settings: which one is chosen and at what level. Every choice goes
/// through the media settings, which select it in the phone and store it; the Sound group is
/// written after each. Never made by itself: its kinds say which devices they list.
class SoundDeviceModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double deviceLevel READ deviceLevel WRITE setDeviceLevel NOTIFY deviceLevelChanged)
    Q_PROPERTY(int currentDeviceIndex READ currentDeviceIndex NOTIFY currentDeviceIndexChanged)
    Q_PROPERTY(bool nullDevice READ nullDevice NOTIFY nullDeviceChanged)
    Q_PROPERTY(bool populated READ populated WRITE setPopulated NOTIFY populatedChanged)
    Q_PROPERTY(bool soundSettingsAltered READ soundSettingsAltered WRITE setSoundSettingsAltered
            NOTIFY soundSettingsAlteredChanged)

public:
    enum Role {
        NameRole = Qt::UserRole,
    };

    /// What the model reads and drives; asked at each use, since the client makes the media
    /// settings at sign-in. Every member may be empty: the model then lists nothing.
    struct Sources
    {
        std::function<ks::settings::MediaSettings *()> media;
        std::function<ks::settings::CDeviceManager *()> devices;
        std::function<ProfileSettings *()> profile;
        /// An in-app error notice.
        std::function<void(const QString &text)> showError;
    };

    using Device = QSharedPointer<ks::phone::IDevice>;
    using Devices = QList<QPair<QString, Device>>;

    /// Takes the client's parts; once only (a QML-made model gets them once complete).
    void attach(Sources sources);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    double deviceLevel() const { return m_deviceLevel; }
    void setDeviceLevel(double level);
    int currentDeviceIndex() const { return m_currentDeviceIndex; }
    bool nullDevice() const { return m_nullDevice; }
    bool populated() const { return m_populated; }
    void setPopulated(bool populated);
    bool soundSettingsAltered() const { return m_soundSettingsAltered; }
    void setSoundSettingsAltered(bool altered);

    /// The user picked a row: it becomes the device of this kind.
    Q_INVOKABLE void updateDeviceCurrentIndex(int index);
    /// Fills the list, level and choice once.
    Q_INVOKABLE virtual void populate();
    /// Takes the choice of the media settings again.
    Q_INVOKABLE void installCurrentDevice();

signals:
    void deviceLevelChanged();
    void currentDeviceIndexChanged();
    void nullDeviceChanged();
    void populatedChanged();
    void soundSettingsAlteredChanged();

protected slots:
    void onDeviceChanged(int index);
    void onDeviceVolumeChanged(int value, ::settings::AudioDeviceType type);
    virtual void onAudioDeviceAttached(::settings::AudioDeviceType type, const QString &name);
    virtual void onAudioDeviceListChanged();
    /// A device of this kind was chosen elsewhere.
    void resetCurrentDevice();

protected:
    explicit SoundDeviceModel(QObject *parent = nullptr);

    virtual ::settings::AudioDeviceType deviceType() const = 0;
    /// Whether the list holds the device's clone (the ringtone plays on its own object).
    virtual bool useDeviceClone(const Device &device) const;
    /// Applies the row's device as the device of `type`.
    virtual void onAudioDeviceChanged(
        ::settings::AudioDeviceType type, int index, const Devices &devices);
    /// Follows the Sound settings' signals of this kind's level and device.
    virtual void followSoundSettings(ProfileSettings *profile);

    void clear() override;

    /// The media settings, followed from their first use on; null before sign-in.
    ks::settings::MediaSettings *mediaSettings();
    ks::settings::CDeviceManager *deviceManager() const;
    ProfileSettings *profile() const;
    const Sources &sources() const { return m_sources; }
    const Devices &devices() const { return m_devices; }
    /// Applies the stored level of this kind (the Sound settings' signal carries the old one).
    void applyStoredLevel();
    void commitSound();
    void markAltered();
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private:
    QList<Device> deviceList() const;
    void reloadDevices(const QList<Device> &list, ::settings::AudioDeviceType type);
    void selectCurrentDevice(::settings::AudioDeviceType type, const Devices &devices);
    void updateNullDevice();

    Sources m_sources;
    bool m_attached = false;
    bool m_mediaSettingsConnected = false;
    bool m_soundSettingsAltered = false;
    bool m_populated = false;
    Devices m_devices;
    int m_deviceLevel = 0;
    int m_currentDeviceIndex = -1;
    bool m_nullDevice = true;
};

} // namespace Models
