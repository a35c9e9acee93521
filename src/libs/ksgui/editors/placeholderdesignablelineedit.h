#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QLineEdit>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// A line edit whose placeholder has its own colours (set by the style sheet) and, unless told
/// otherwise, hides while the edit has focus. Can replace a line edit built by a form in place.
class KSGUI_EXPORT PlaceholderDesignableLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QColor placeholderColor READ GetPlaceholderColor WRITE SetPlaceholderColor)
    Q_PROPERTY(QColor placeholderDisabledColor READ GetPlaceholderDisabledColor WRITE
            SetPlaceholderDisabledColor)

public:
    explicit PlaceholderDesignableLineEdit(QWidget *parent = nullptr);
    /// Takes over the parent and the settings of a line edit (not its text).
    explicit PlaceholderDesignableLineEdit(const QLineEdit &other);
    /// As above, and the placeholder colours too.
    PlaceholderDesignableLineEdit(const PlaceholderDesignableLineEdit &other);

    void SetPlaceholder(const QString &text);
    /// The placeholder as set; what the base line edit shows may differ while focused.
    QString GetPlaceholder() const { return m_placeholder; }

    void SetPlaceholderColor(const QColor &color);
    QColor GetPlaceholderColor() const { return m_placeholderColor; }
    void SetPlaceholderDisabledColor(const QColor &color);
    QColor GetPlaceholderDisabledColor() const { return m_placeholderDisabledColor; }

    void SetPlaceholderHideOnFocus(bool hide);
    bool GetPlaceholderHideOnFocus() const { return m_hideOnFocus; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void OnTextChanged();

private:
    void CopySettings(const QLineEdit &other);
    void ApplyPlaceholder();
    void DrawPlaceholder();

    QColor m_placeholderColor;
    QColor m_placeholderDisabledColor;
    QString m_placeholder;
    bool m_hideOnFocus = true;
};

} // namespace common::gui::ext
