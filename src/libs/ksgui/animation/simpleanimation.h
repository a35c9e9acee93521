#pragma once

#include <QtCore/QAbstractAnimation>

#include "ksgui/animation/animationoptions.h"
#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// A timed animation that only measures time and can restart and reverse itself when it ends.
class KSGUI_EXPORT SimpleAnimation : public QAbstractAnimation
{
    Q_OBJECT

public:
    explicit SimpleAnimation(const AnimationOptions &options, QObject *parent = nullptr);

    int duration() const override;

protected:
    void updateCurrentTime(int currentTime) override;

private slots:
    void OnFinished();

private:
    AnimationOptions m_options;
};

} // namespace common::gui::ext
