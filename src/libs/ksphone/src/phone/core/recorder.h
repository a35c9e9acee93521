/*
 * Declares the wrapper that turns a user-agent recorder into an IRecorder; the private constructor
 * makes Create the way in.
 */
#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/irecorder.h"

namespace KUA {
class IRecorder;
// Enough to declare Convert; code that calls it needs the full struct.
struct RecordOptions;
} // namespace KUA

namespace ks::phone {

/// Records through a user-agent recorder and relays its notice.
class Recorder final : public IRecorder
{
    Q_OBJECT

public:
    static QSharedPointer<IRecorder> Create(QSharedPointer<KUA::IRecorder> recorder);
    static KUA::RecordOptions Convert(const RecordOptions *options);

    int Start(const QString &file, const RecordOptions *options) override;
    bool QueryRecorderFlagA() override;
    bool QueryRecorderFlagB() override;
    int RecorderCall() override;
    bool QueryRecorderFlagC() override;
    bool QueryRecorderFlagD() override;

private:
    explicit Recorder(QSharedPointer<KUA::IRecorder> recorder);

    // Set once and never null; the shared reference keeps the recorder alive as long as this
    // wrapper.
    QSharedPointer<KUA::IRecorder> m_recorder;
};

} // namespace ks::phone
