#pragma once

#include "models/onboarding/speakermodel.h"

namespace Models {

/// The speakers the ringtone plays on: the clone of each ordinary output (a hands-free
/// endpoint itself), tested with the user's ringtone.
class RingtoneSpeakerModel : public Models::SpeakerModel
{
    Q_OBJECT

public:
    explicit RingtoneSpeakerModel(QObject *parent = nullptr);

protected:
    ::settings::AudioDeviceType deviceType() const override;
    bool useDeviceClone(const Device &device) const override;
    QString testSoundFile() const override;
    void followSoundSettings(ProfileSettings *profile) override;
};

} // namespace Models
