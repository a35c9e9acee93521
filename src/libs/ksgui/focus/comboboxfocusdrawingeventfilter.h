#pragma once

#include <QtCore/QObject>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// Draws the focus frame over non-editable combo boxes, whose look from the style sheet has none.
/// Install it with installEventFilter on any number of combo boxes.
class KSGUI_EXPORT ComboboxFocusDrawingEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit ComboboxFocusDrawingEventFilter(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace common::gui::ext
