/*
 * A timer reads the device level and emits changed when it differs from the last reading; for an
 * input device the constructor also starts a recorder, held until the meter is destroyed.
 */
#include "useragent/media/cpeekmeter.h"

#include <QtCore/QTimer>

#include "useragent/media/iaudioinputdevice.h"

namespace KUA {

namespace {
constexpr int PollInterval = 20; // ms
// The recorder's third value points at a zero byte.
const char s_zero = 0;
} // namespace

CPeekMeter::CPeekMeter(IAudioDevice *device)
    : m_device(device)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &CPeekMeter::OnTimer);
    m_timer->start(PollInterval);
    if (auto *input = qobject_cast<IAudioInputDevice *>(device)) {
        m_recorder = input->CreateRecorder();
        if (m_recorder) {
            RecordOptions options;
            options.firstValue = 720;
            options.flag = 0;
            options.thirdValue = reinterpret_cast<quintptr>(&s_zero);
            m_recorder->Start(QString(), &options);
        }
    }
}

CPeekMeter::~CPeekMeter() = default;

// m_device turns null when the device is deleted. The last polled level is then returned, so
// OnTimer sees no difference and stays quiet.
int CPeekMeter::GetLevel()
{
    return m_device ? m_device->GetLevel() : m_level;
}

void CPeekMeter::OnTimer()
{
    const int level = GetLevel();
    const int previous = m_level;
    m_level = level;
    if (level != previous)
        emit changed(level);
}

} // namespace KUA
