#pragma once

#include <string>

#include "KavroSIP/media.h"
#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// A player of a device or a call: remembers each start and, when the controller ends
/// the playing, tells the handler of the last start.
class SimPlayer final : public RefObject<IPlayer>
{
public:
    explicit SimPlayer(std::string owner);
    ~SimPlayer() override;

    IReference *QueryInterface(const char *iid) override;
    int Start(const char *const *files, uint32_t count, const StartRecord *record) override;
    bool QueryFlagA() override;
    bool QueryFlagB() override;
    int Call() override;
    bool QueryFlagC() override;
    bool QueryFlagD() override;

    Test::PlayerSnapshot Snapshot();
    /// Runs the finished notice (the caller holds no lock).
    void Finish();

private:
    Test::PlayerSnapshot m_data;
    IEventHandler *m_handler = nullptr;
};

} // namespace KavroSIP::Sim
