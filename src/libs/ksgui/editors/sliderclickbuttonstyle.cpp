#include "ksgui/editors/sliderclickbuttonstyle.h"

namespace common::gui::ext {

SliderClickButtonStyle::SliderClickButtonStyle(QStyle *style)
    : QProxyStyle(style)
{
}

int SliderClickButtonStyle::styleHint(StyleHint hint, const QStyleOption *option,
    const QWidget *widget, QStyleHintReturn *returnData) const
{
    if (hint == SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton | Qt::RightButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace common::gui::ext
