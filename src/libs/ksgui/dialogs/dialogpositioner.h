#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>

#include "ksgui/ksgui_export.h"

class QWidget;

namespace common::gui::ext {

/// Keeps registered dialogs centred on the program's main window and sized to a fixed
/// fraction of its height, also while that window moves or resizes.
class KSGUI_EXPORT DialogPositioner : public QObject
{
    Q_OBJECT
public:
    explicit DialogPositioner(QObject *parent = nullptr);

    /// Registers the dialog (again) with its height as a fraction of the window's height.
    void AddDialog(QWidget *dialog, double heightRatio);
    /// Centres on this window from the next dialog event on; null returns to the
    /// application's activation window.
    void SetPositionerWindow(QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void OnDialogDestroyed(QObject *object);

private:
    QWidget *window() const;
    void Reposition(QWidget *dialog);

    QMap<QWidget *, double> m_dialogs;
    bool m_windowFiltered = false;
    QWidget *m_window = nullptr;
};

} // namespace common::gui::ext
