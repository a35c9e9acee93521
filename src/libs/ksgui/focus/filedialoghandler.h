#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "ksgui/ksgui_export.h"

class QFileDialog;
class QWidget;

namespace common::gui::ext {

/// Makes a file dialog window-modal. At most one handler lives under each dialog.
class KSGUI_EXPORT FileDialogHandler : public QObject
{
    Q_OBJECT

public:
    /// A new handler (a child of the dialog), or none when the dialog is empty or has one.
    static FileDialogHandler *CreateHandler(QFileDialog *dialog);

private:
    explicit FileDialogHandler(QFileDialog *dialog);

    QPointer<QFileDialog> m_dialog;
    QPointer<QWidget> m_dialogParent;
};

} // namespace common::gui::ext
