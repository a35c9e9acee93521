#pragma once

#include <QtWidgets/QPushButton>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// A push button whose label (icon and text) can be moved below its contents by a spacing.
class KSGUI_EXPORT VerticalButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int spacing READ GetSpacing WRITE SetSpacing)

public:
    explicit VerticalButton(QWidget *parent = nullptr);
    /// Takes over the parent and the settings of a button built by a form.
    explicit VerticalButton(const QPushButton &other);

    /// The gap between the contents and the label below them; -1 keeps the usual label place.
    virtual void SetSpacing(int spacing);
    int GetSpacing() const { return m_spacing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_spacing = -1;
};

} // namespace common::gui::ext
