#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

class ElidedStyle;

/// Combo box whose current text and list items are shortened with an ellipsis when they do not
/// fit; the full text then shows as a tooltip.
class KSGUI_EXPORT ElidedComboBox : public QComboBox
{
public:
    explicit ElidedComboBox(QWidget *parent = nullptr);
    /// Takes over the parent and the settings of a combo box built by a form (not its items).
    explicit ElidedComboBox(const QComboBox &other);
    ~ElidedComboBox() override;

    /// Swaps a combo box of a form for an elided one in the same layout place and tab order,
    /// deletes the old box and points `comboBox` at the new one, which is also returned.
    static ElidedComboBox *Replace(QComboBox *&comboBox);

    void SetElideMode(Qt::TextElideMode mode);

protected:
    bool event(QEvent *event) override;

private:
    void CreateStyle();
    void CreateView();
    void ShowToolTipIfElided();

    QPointer<ElidedStyle> m_elidedStyle;
};

} // namespace common::gui::ext
