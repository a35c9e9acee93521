#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "ksgui/ksgui_export.h"

class QWidget;

namespace common::gui::ext {

/// Keeps the dynamic property "hover" of a widget up to date, so that style sheets can
/// style the hovered state of any widget.
class KSGUI_EXPORT WidgetHoverWatcher : public QObject
{
    Q_OBJECT
public:
    /// The widget also becomes the watcher's parent.
    explicit WidgetHoverWatcher(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
};

} // namespace common::gui::ext
