#include "ksgui/editors/verticalbutton.h"

#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStylePainter>

namespace common::gui::ext {

VerticalButton::VerticalButton(QWidget *parent)
    : QPushButton(parent)
{
}

VerticalButton::VerticalButton(const QPushButton &other)
    : QPushButton(other.parentWidget())
{
    setObjectName(other.objectName());
    setText(other.text());
    setSizePolicy(other.sizePolicy());
    setFocusPolicy(other.focusPolicy());
    setCursor(other.cursor());
    setCheckable(other.isCheckable());
    setChecked(other.isChecked());
}

void VerticalButton::SetSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void VerticalButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionButton::HasMenu;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }

    QStyleOptionButton label = option;
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    label.rect = contents;
    if (m_spacing != -1) {
        const int lineHeight = fontMetrics().height();
        const int top =
            static_cast<int>(contents.top() + contents.height() + m_spacing - 0.25 * lineHeight);
        label.rect = QRect(contents.left(), top, contents.width(), lineHeight);
    }
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
}

} // namespace common::gui::ext
