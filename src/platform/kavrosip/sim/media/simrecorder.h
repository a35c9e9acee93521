#pragma once

#include <string>

#include "KavroSIP/media.h"
#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// A recorder of an input device or a call: remembers each start and tells the handler
/// of the last start when the controller ends the recording.
class SimRecorder final : public RefObject<IRecorder>
{
public:
    explicit SimRecorder(std::string owner);
    ~SimRecorder() override;

    IReference *QueryInterface(const char *iid) override;
    int Start(const char *file, const StartRecord *record) override;
    bool QueryFlagA() override;
    bool QueryFlagB() override;
    int Call() override;
    bool QueryFlagC() override;
    bool QueryFlagD() override;

    Test::RecorderSnapshot Snapshot();
    void Finish();

private:
    Test::RecorderSnapshot m_data;
    IEventHandler *m_handler = nullptr;
};

} // namespace KavroSIP::Sim
