#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "ksgui/ksgui_export.h"

class QLayout;
class QScrollArea;
class QWidget;

namespace common::gui::ext {

/// Scrolls a scroll area so that the widget of its content that receives focus is visible.
/// A child of the scroll area; it follows widgets added to the content later.
class KSGUI_EXPORT AbstractScrollAreaFocusEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit AbstractScrollAreaFocusEventFilter(QScrollArea *scrollArea);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InstallOn(QWidget *widget);
    void InstallOn(QLayout *layout);

    QPointer<QScrollArea> m_scrollArea;
};

} // namespace common::gui::ext
