#pragma once

#include "models/onboarding/sounddevicemodel.h"

namespace ks::phone {
class IPlayer;
}

namespace Models {

/// The speakers that carry a call's voice, with a test sound on the chosen one.
class SpeakerModel : public Models::SoundDeviceModel
{
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

public:
    explicit SpeakerModel(QObject *parent = nullptr);
    ~SpeakerModel() override;

    bool playing() const { return m_playing; }

    /// Starts the test sound, or stops it while it plays.
    Q_INVOKABLE void handleTestSound();
    Q_INVOKABLE void stopTestSound();

signals:
    void playingChanged();

protected:
    ::settings::AudioDeviceType deviceType() const override;
    void followSoundSettings(ProfileSettings *profile) override;
    virtual QString testSoundFile() const;

private slots:
    void onStopTestSound();

private:
    bool playTestSound(::settings::AudioDeviceType type, const QString &file);
    void stopPlayer();
    void setPlaying(bool playing);

    bool m_playing = false;
    QSharedPointer<ks::phone::IPlayer> m_player;
};

} // namespace Models
