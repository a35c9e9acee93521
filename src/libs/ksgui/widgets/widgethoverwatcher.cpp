#include "ksgui/widgets/widgethoverwatcher.h"

#include <QtCore/QEvent>
#include <QtWidgets/QTextEdit>

#include "ksgui/utils/widgetutils.h"

namespace common::gui::ext {

namespace {

const char kHoverProperty[] = "hover";

} // namespace

WidgetHoverWatcher::WidgetHoverWatcher(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    if (!widget)
        return;
    // A text edit gets its mouse events on the viewport.
    if (auto *textEdit = qobject_cast<QTextEdit *>(widget))
        textEdit->viewport()->installEventFilter(this);
    else
        widget->installEventFilter(this);
}

bool WidgetHoverWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Hide: {
        if (!m_widget)
            break;
        const bool hovered = event->type() == QEvent::MouseMove || event->type() == QEvent::Enter;
        const QVariant value(hovered);
        if (m_widget->property(kHoverProperty) != value) {
            m_widget->setProperty(kHoverProperty, value);
            WidgetUtils::Repolish(m_widget);
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace common::gui::ext
