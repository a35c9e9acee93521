/*
 * Puts the phone's IRecorder in front of a user-agent recorder that Create has checked for null.
 * Start converts the options and returns the user agent's code; the other calls go straight
 * through, and recordFinished is relayed back.
 */
#include "phone/core/recorder.h"

#include "useragent/media/irecorder.h"

namespace ks::phone {

QSharedPointer<IRecorder> Recorder::Create(QSharedPointer<KUA::IRecorder> recorder)
{
    if (!recorder)
        return {};
    return QSharedPointer<IRecorder>(new Recorder(std::move(recorder)));
}

KUA::RecordOptions Recorder::Convert(const RecordOptions *options)
{
    KUA::RecordOptions converted;
    if (options) {
        converted.firstValue = options->firstValue;
        // Keeps the low eight bits: 257 arrives as 1, and 256 as 0.
        converted.flag = static_cast<quint8>(options->flag);
        // A quintptr is as wide as a pointer, so a 32-bit build keeps just the low 32 bits.
        converted.thirdValue = static_cast<quintptr>(options->thirdValue);
    }
    return converted;
}

Recorder::Recorder(QSharedPointer<KUA::IRecorder> recorder)
    : m_recorder(std::move(recorder))
{
    connect(m_recorder.data(), &KUA::IRecorder::recordFinished, this, &Recorder::recordFinished);
}

int Recorder::Start(const QString &file, const RecordOptions *options)
{
    const auto converted = Convert(options);
    // With null options the converted defaults are dropped and null is passed.
    return m_recorder->Start(file, options ? &converted : nullptr);
}

bool Recorder::QueryRecorderFlagA()
{
    return m_recorder->QueryRecorderFlagA();
}

bool Recorder::QueryRecorderFlagB()
{
    return m_recorder->QueryRecorderFlagB();
}

int Recorder::RecorderCall()
{
    return m_recorder->RecorderCall();
}

bool Recorder::QueryRecorderFlagC()
{
    return m_recorder->QueryRecorderFlagC();
}

bool Recorder::QueryRecorderFlagD()
{
    return m_recorder->QueryRecorderFlagD();
}

} // namespace ks::phone
