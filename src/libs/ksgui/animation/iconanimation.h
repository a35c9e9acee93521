#pragma once

#include <QtCore/QList>
#include <QtGui/QIcon>

#include "ksgui/animation/simpleanimation.h"
#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// Steps through a list of icons, each shown for one duration of the options.
class KSGUI_EXPORT IconAnimation : public SimpleAnimation
{
    Q_OBJECT

public:
    IconAnimation(QList<QIcon> icons, const AnimationOptions &options, QObject *parent = nullptr);

    /// The icon of the current loop; an empty icon when there are none.
    QIcon currentIcon() const;

signals:
    void frameChanged(int index);

private:
    QList<QIcon> m_icons;
};

} // namespace common::gui::ext
