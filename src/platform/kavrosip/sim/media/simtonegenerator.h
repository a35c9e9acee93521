#pragma once

#include <string>

#include "KavroSIP/media.h"
#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// A tone generator of an output device or a call; remembers what it was asked to play.
class SimToneGenerator final : public RefObject<IToneGenerator>
{
public:
    explicit SimToneGenerator(std::string owner);
    ~SimToneGenerator() override;

    IReference *QueryInterface(const char *iid) override;
    int PlayTone(int tone) override;
    int PlayDtmf(const char *digits) override;
    int Stop() override;

    Test::ToneSnapshot Snapshot();

private:
    Test::ToneSnapshot m_data;
};

} // namespace KavroSIP::Sim
