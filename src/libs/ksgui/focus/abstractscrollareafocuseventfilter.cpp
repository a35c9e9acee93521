#include "ksgui/focus/abstractscrollareafocuseventfilter.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>

namespace common::gui::ext {

namespace {
constexpr int kVisibleMargin = 50;
} // namespace

AbstractScrollAreaFocusEventFilter::AbstractScrollAreaFocusEventFilter(QScrollArea *scrollArea)
    : QObject(scrollArea)
    , m_scrollArea(scrollArea)
{
    if (!scrollArea)
        return;
    scrollArea->installEventFilter(this);
    if (QWidget *content = scrollArea->widget())
        InstallOn(content);
}

void AbstractScrollAreaFocusEventFilter::InstallOn(QWidget *widget)
{
    if (!widget)
        return;
    // Installing twice would only move the filter to the front; removing first keeps one copy.
    widget->removeEventFilter(this);
    widget->installEventFilter(this);
    if (auto *nested = qobject_cast<QScrollArea *>(widget)) {
        if (QWidget *content = nested->widget())
            InstallOn(content);
        return;
    }
    InstallOn(widget->layout());
}

void AbstractScrollAreaFocusEventFilter::InstallOn(QLayout *layout)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!item)
            continue;
        if (QWidget *widget = item->widget())
            InstallOn(widget);
        else if (QLayout *nested = item->layout())
            InstallOn(nested);
    }
}

bool AbstractScrollAreaFocusEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (m_scrollArea && watched->isWidgetType())
            m_scrollArea->ensureWidgetVisible(
                static_cast<QWidget *>(watched), kVisibleMargin, kVisibleMargin);
        break;
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child && child->isWidgetType())
            InstallOn(static_cast<QWidget *>(child));
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace common::gui::ext
