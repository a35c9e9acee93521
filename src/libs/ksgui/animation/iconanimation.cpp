/*
 * Maps each loop of the base animation to one icon: the list's size is the loop count, and the
 * current loop indexes the list.
 */
#include "ksgui/animation/iconanimation.h"

namespace common::gui::ext {

IconAnimation::IconAnimation(QList<QIcon> icons, const AnimationOptions &options, QObject *parent)
    : SimpleAnimation(options, parent)
    , m_icons(std::move(icons))
{
    setLoopCount(int(m_icons.size()));
    connect(this, &QAbstractAnimation::currentLoopChanged, this, &IconAnimation::frameChanged);
}

QIcon IconAnimation::currentIcon() const
{
    return m_icons.value(currentLoop());
}

} // namespace common::gui::ext
