#pragma once

#include <memory>

#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>

class ProfileSettings;

namespace demo {
class DemoServices;
}

namespace fakeengine {
class FakePhone;
}

namespace ks::settings {
class DeviceManagerHolder;
class MediaSettings;
} // namespace ks::settings

namespace Models {
class AudioDeviceModel;
class MicrophoneModel;
class SpeakerModel;
} // namespace Models

/// A computer's sound devices for the device check's tests: two speakers and two
/// microphones ("Устройство по умолчанию" chosen, "Гарнитура"), both at level 50, on a
/// scripted phone, and the real device lists over them. The tests drive the devices here and
/// read what the lists did to them.
class TestSoundCheck : public QObject
{
    Q_OBJECT

public:
    explicit TestSoundCheck(demo::DemoServices *services);
    ~TestSoundCheck() override;

    /// Devices and stored choices as at first; the lists made before go (a test's pages go
    /// at its end, before the next test resets).
    Q_INVOKABLE void reset();
    /// Lists over these devices, kept until the next reset.
    Q_INVOKABLE Models::MicrophoneModel *makeMicrophones();
    Q_INVOKABLE Models::SpeakerModel *makeSpeakers();
    /// The call card's device list over these devices, kept until the next reset.
    Q_INVOKABLE Models::AudioDeviceModel *makeCallDevices();
    /// The microphones or the speakers are unplugged.
    Q_INVOKABLE void unplugMicrophones();
    Q_INVOKABLE void unplugSpeakers();
    /// The chosen microphone hears this level; false when no list reads its meter.
    Q_INVOKABLE bool hear(int level);
    /// A list reads the chosen microphone's meter.
    Q_INVOKABLE bool meterTaken() const;
    /// The sound files played on the chosen speaker.
    Q_INVOKABLE QStringList played() const;
    /// The name of the chosen device of a kind (settings::AudioDeviceType).
    Q_INVOKABLE QString chosen(int type) const;
    /// Whether the next sign-in shows the onboarding.
    Q_INVOKABLE bool onboardingShown() const;
    Q_INVOKABLE void setOnboardingShown(bool shown);

private:
    demo::DemoServices *m_services;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ProfileSettings> m_profile;
    QSharedPointer<fakeengine::FakePhone> m_phone;
    std::unique_ptr<ks::settings::DeviceManagerHolder> m_devices;
    std::unique_ptr<ks::settings::MediaSettings> m_media;
};
