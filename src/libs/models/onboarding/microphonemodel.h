#pragma once

#include "models/onboarding/sounddevicemodel.h"

namespace ks::phone {
class IPeekMeter;
}

namespace Models {

/// The microphones, with the chosen one's signal level while a page shows it.
class MicrophoneModel : public Models::SoundDeviceModel
{
    Q_OBJECT
    Q_PROPERTY(int meterMicLevel READ meterMicLevel NOTIFY meterMicLevelChanged)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)

public:
    explicit MicrophoneModel(QObject *parent = nullptr);
    ~MicrophoneModel() override;

    int meterMicLevel() const { return m_meterMicLevel; }
    bool visible() const { return m_visible; }
    /// The meter runs only while visible, so a hidden page keeps the device's meter idle.
    void setVisible(bool visible);

    void populate() override;

    /// Lets the meter go; the level keeps its last value.
    Q_INVOKABLE void clearMicDeviceMeter();
    /// Takes the chosen microphone's meter again when visible or forced.
    Q_INVOKABLE void updateMicDeviceMeter(bool force);
    Q_INVOKABLE void updateMicDeviceMeter() { updateMicDeviceMeter(false); }

signals:
    void meterMicLevelChanged();
    void visibleChanged();

protected:
    ::settings::AudioDeviceType deviceType() const override;
    void onAudioDeviceChanged(
        ::settings::AudioDeviceType type, int index, const Devices &devices) override;
    void onAudioDeviceAttached(::settings::AudioDeviceType type, const QString &name) override;
    void onAudioDeviceListChanged() override;
    void followSoundSettings(ProfileSettings *profile) override;

private slots:
    void onMeterValueChanged(int value);

private:
    QSharedPointer<ks::phone::IPeekMeter> m_meter;
    int m_meterMicLevel = 0;
    bool m_visible = false;
};

} // namespace Models
