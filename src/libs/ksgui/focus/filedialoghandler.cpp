/*
 * Ties a handler's lifetime to a file dialog by making it the dialog's child, and sets the
 * dialog's modality on construction.
 */
#include "ksgui/focus/filedialoghandler.h"

#include <QtWidgets/QFileDialog>

namespace common::gui::ext {

FileDialogHandler *FileDialogHandler::CreateHandler(QFileDialog *dialog)
{
    if (!dialog || dialog->findChild<FileDialogHandler *>())
        return nullptr;
    return new FileDialogHandler(dialog);
}

FileDialogHandler::FileDialogHandler(QFileDialog *dialog)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_dialogParent(dialog->parentWidget())
{
    // Qt applies a modality change only at the next show, so create the handler before showing the
    // dialog.
    dialog->setWindowModality(Qt::WindowModal);
}

} // namespace common::gui::ext
