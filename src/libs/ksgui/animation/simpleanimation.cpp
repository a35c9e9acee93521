#include "ksgui/animation/simpleanimation.h"

namespace common::gui::ext {

SimpleAnimation::SimpleAnimation(const AnimationOptions &options, QObject *parent)
    : QAbstractAnimation(parent)
    , m_options(options)
{
    connect(this, &QAbstractAnimation::finished, this, &SimpleAnimation::OnFinished);
}

int SimpleAnimation::duration() const
{
    return m_options.duration;
}

void SimpleAnimation::updateCurrentTime(int) { }

void SimpleAnimation::OnFinished()
{
    if (m_options.reverse)
        setDirection(direction() == Forward ? Backward : Forward);
    // A run of no length would finish inside start() and restart forever.
    if (m_options.restart && totalDuration() > 0)
        start();
}

} // namespace common::gui::ext
