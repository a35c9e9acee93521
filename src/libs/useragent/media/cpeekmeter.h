#pragma once

#include <QtCore/QPointer>

#include "useragent/media/iaudiodevice.h"
#include "useragent/media/ipeekmeter.h"
#include "useragent/media/irecorder.h"

class QTimer;

namespace KUA {

/// Polls a device's level every 20 ms and signals changes. On an input device it keeps a
/// recording running, without a file, so the stack measures the input.
class KUA_EXPORT CPeekMeter : public IPeekMeter
{
    Q_OBJECT

public:
    explicit CPeekMeter(IAudioDevice *device);
    ~CPeekMeter() override;

    int GetLevel() override;

private slots:
    void OnTimer();

private:
    QPointer<IAudioDevice> m_device;
    IRecorderPtr m_recorder;
    int m_level = 0;
    QTimer *m_timer;
};

} // namespace KUA
