#pragma once

#include <memory>

#include <QtWidgets/QWidget>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// The header bar of a frameless window: logo, elided title, and the minimise, maximise,
/// restore and close buttons that the window's flags ask for. Dragging it moves the
/// window; a double click maximises or restores it.
class KSGUI_EXPORT FramelessWindowHeaderWidget : public QWidget
{
    Q_OBJECT
public:
    FramelessWindowHeaderWidget(QWidget *window, QWidget *parent = nullptr);
    ~FramelessWindowHeaderWidget() override;

    /// Shows the title as plain text, elided to the header's width.
    virtual void SetHeaderText(const QString &title);
    /// Shows and enables the buttons by the window's flags and state.
    virtual void UpdateButtonsStates();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void activationChanged(bool active);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Form;

    void RetranslateUi();

    QWidget *m_window = nullptr;
    std::unique_ptr<Form> m_form;
};

} // namespace common::gui::ext
