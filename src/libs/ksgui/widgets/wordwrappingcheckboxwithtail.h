#pragma once

#include "ksgui/widgets/wordwrappingcheckbox.h"

namespace common::gui::ext {

/// A word-wrapping check box with a second, non-wrapping label (the tail) right after the
/// text: the text label takes only the width it needs, so the tail follows the text.
class KSGUI_EXPORT WordWrappingCheckBoxWithTail : public WordWrappingCheckBox
{
    Q_OBJECT
public:
    explicit WordWrappingCheckBoxWithTail(QWidget *parent = nullptr);
    explicit WordWrappingCheckBoxWithTail(QCheckBox &other);

    /// The owner sets its text.
    QLabel *TailLabel() const { return m_tailLabel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildTail();
    void UpdateTextLabelWidth(int width);

    QLabel *m_tailLabel = nullptr;
};

} // namespace common::gui::ext
