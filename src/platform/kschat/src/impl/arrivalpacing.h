#pragma once

#include <QtCore/QtGlobal>

#include <kschat/kschat_export.h>

namespace ks::chat::impl {

/// When new messages are taken in: the first after a quiet time at once, those coming
/// within the interval of the last ones held and taken in together when it has passed. A
/// stream that goes on past two held batches is taken in every second interval: a flood of
/// messages then changes the views, and draws the window, half as often.
class KSCHAT_EXPORT ArrivalPacing
{
public:
    static constexpr int kHeldBeforeLonger = 2;

    void SetInterval(int ms) { m_interval = qMax(0, ms); }
    int Interval() const { return m_interval; }
    /// How long after the last batch the messages arriving now wait.
    int Wait() const { return m_held >= kHeldBeforeLonger ? 2 * m_interval : m_interval; }
    /// A message arrives with nothing waiting, sinceLastMs after the last batch (negative:
    /// none yet): whether it is taken in at once, which ends a stream.
    bool TakesAtOnce(qint64 sinceLastMs)
    {
        if (sinceLastMs >= 0 && sinceLastMs < Wait())
            return false;
        m_held = 0;
        return true;
    }
    /// Messages that waited were taken in.
    void HeldTaken() { m_held = qMin(m_held + 1, kHeldBeforeLonger); }

private:
    int m_interval = 250;
    int m_held = 0;
};

} // namespace ks::chat::impl
