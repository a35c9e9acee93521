#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/irecorder.h"

namespace KUA {

/// Records an input device or a call into a file. recordFinished comes on the recorder's
/// thread, whichever thread the stack reports on.
class KUA_EXPORT CRecorder : public IRecorder, public KavroSIP::IRecorder::IEventHandler
{
    Q_OBJECT

public:
    /// Takes a reference of its own on the stack recorder (may be null).
    explicit CRecorder(KavroSIP::IReference *recorder);
    ~CRecorder() override;

    int Start(const QString &file, const RecordOptions *options) override;
    bool QueryRecorderFlagA() override;
    bool QueryRecorderFlagB() override;
    int RecorderCall() override;
    bool QueryRecorderFlagC() override;
    bool QueryRecorderFlagD() override;

    // The stack's callback; the recorder owns it, so it counts no references.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    KavroSIP::IReference *QueryInterface(const char *) override { return nullptr; }
    bool OnRecordFinished() override;

private:
    KavroSIP::IRecorder *m_recorder;
};

} // namespace KUA
