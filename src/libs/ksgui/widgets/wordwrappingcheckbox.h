#pragma once

#include <QtWidgets/QCheckBox>

#include "ksgui/ksgui_export.h"

class QLabel;

namespace common::gui::ext {

/// A check box whose text wraps over several lines: an inner check box draws the indicator
/// and a word-wrapped label the text; clicking the text toggles the check box. The text is
/// always shown as plain text.
class KSGUI_EXPORT WordWrappingCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ GetWordWrap WRITE SetWordWrap)
public:
    explicit WordWrappingCheckBox(QWidget *parent = nullptr);
    /// Takes over the other check box's parent, cursor, focus and size policy, object name,
    /// text, check state, enabled state, tool tip and visibility; the caller puts it into
    /// the other's place.
    explicit WordWrappingCheckBox(QCheckBox &other);

    void SetWordWrap(bool wrap);
    bool GetWordWrap() const;
    QLabel *Label() const { return m_textLabel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void textChanged();

protected:
    QLabel *TextLabel() const { return m_textLabel; }
    QCheckBox *InnerCheckBox() const { return m_innerCheckBox; }
    /// Moves the check box's own text into the label.
    void UpdateLabelText();

    void paintEvent(QPaintEvent *event) override;

private:
    void BuildForm();

    QLabel *m_textLabel = nullptr;
    QCheckBox *m_innerCheckBox = nullptr;
};

} // namespace common::gui::ext
