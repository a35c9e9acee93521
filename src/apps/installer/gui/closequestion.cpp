/*
 * Shows a modal question with OK and Cancel and blocks the caller until the user has answered.
 */
#include "gui/closequestion.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include "core/texts.h"
#include "ksgui/dialogs/messagedialog.h"

namespace ks::installer::gui {

int AskToCloseApplications(const QString &applicationName)
{
    common::gui::dialogs::MessageDialog dialog;
    dialog.setWindowIcon(QApplication::windowIcon());
    dialog.setWindowTitle(applicationName);
    dialog.setType(common::gui::dialogs::MessageDialog::Information);
    dialog.setIcon(common::gui::dialogs::MessageDialog::InformationIcon);
    dialog.setText(texts::Tr("Внимание"));
    // The name is inserted after the translation, so that each language can place %1 where it
    // needs it.
    dialog.setDetailedText(
        texts::Tr("Обнаружен запущенный экземпляр %1. Пожалуйста, закройте все экземпляры "
                  "приложения, затем нажмите \"ОК\", чтобы продолжить, или \"Отмена\", чтобы "
                  "выйти.")
            .arg(applicationName));
    dialog.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    dialog.setButtonType(QDialogButtonBox::Ok, common::gui::dialogs::MessageDialog::PrimaryButton);
    dialog.setDefaultButton(QDialogButtonBox::Ok);
    // Every other way to end the dialog counts as Cancel. A 1 says only that OK was pressed;
    // nothing here tests whether the application has really closed.
    return dialog.exec() == QDialogButtonBox::Ok ? 1 : 0;
}

} // namespace ks::installer::gui
