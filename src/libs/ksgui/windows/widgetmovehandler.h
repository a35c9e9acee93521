#pragma once

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>

#include "ksgui/ksgui_export.h"

class QWidget;

namespace common::gui::ext {

/// Lets the user drag a frameless window by a handle widget (its title bar) and maximise
/// or restore it by a double click on the handle.
class KSGUI_EXPORT WidgetMoveHandler : public QObject
{
    Q_OBJECT
public:
    /// The widget also becomes the handler's parent; a null handle means the widget itself.
    WidgetMoveHandler(QWidget *widget, QWidget *handle = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnPress(const QPoint &globalPos, const QPoint &pos);
    void OnMove(const QPoint &globalPos, const QPoint &pos);
    void OnDoubleClick();
    void OnHandleResize(int oldWidth, int newWidth);

    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_handle;
    QPoint m_lastGlobalPos;
    QPoint m_pressPos;
    bool m_dragging = false;
};

} // namespace common::gui::ext
