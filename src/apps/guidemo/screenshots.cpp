#include "screenshots.h"

#include <memory>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QTextStream>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include "demowindow.h"
#include "ksgui/dialogs/messagedialog.h"

namespace guidemo {

namespace {

using common::gui::dialogs::MessageDialog;

constexpr int kExposeTimeoutMs = 10000;

bool WaitUntilExposed(QWidget *widget)
{
    QDeadlineTimer deadline(kExposeTimeoutMs);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (widget->windowHandle() && widget->windowHandle()->isExposed())
            break;
    }
    // Let the layouts settle and the first paint happen.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return widget->windowHandle() && widget->windowHandle()->isExposed();
}

bool Save(QWidget *widget, const QString &path)
{
    widget->show();
    if (!WaitUntilExposed(widget))
        return false;
    const bool saved = widget->grab().save(path, "PNG");
    widget->close();
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << Qt::endl;
    return saved;
}

MessageDialog *CreateQuestionDialog(QWidget *parent)
{
    auto *dialog = new MessageDialog(parent);
    dialog->setType(MessageDialog::Information);
    dialog->setIcon(MessageDialog::QuestionIcon);
    dialog->setText(QStringLiteral("Удалить запись разговора?"));
    dialog->setDetailedText(QStringLiteral("Запись разговора с «Отдел продаж» от 12 марта будет "
                                           "удалена без возможности восстановления."));
    dialog->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    dialog->setButtonText(QDialogButtonBox::Yes, QStringLiteral("Удалить"));
    dialog->setButtonText(QDialogButtonBox::No, QStringLiteral("Отмена"));
    dialog->setButtonType(QDialogButtonBox::Yes, MessageDialog::WarningButton);
    dialog->checkBox()->show();
    return dialog;
}

} // namespace

QWidget *CreateDemoDialog(QWidget *parent)
{
    auto *dialog = new MessageDialog(parent);
    dialog->setType(MessageDialog::Critical);
    dialog->setIcon(MessageDialog::CriticalIcon);
    dialog->setText(QStringLiteral("Не удалось подключиться к серверу"));
    // A server's reply: whatever it holds is shown as text, never as markup.
    dialog->setDetailedText(QStringLiteral("Сервер ответил: <b>503</b> Service Unavailable "
                                           "<a href=\"https://example.org\">подробнее</a>\n"
                                           "Повторите попытку через несколько минут."));
    dialog->setButtonText(QDialogButtonBox::Ok, QStringLiteral("Повторить"));
    dialog->setButtonText(QDialogButtonBox::Cancel, QStringLiteral("Закрыть"));
    dialog->setButtonType(QDialogButtonBox::Ok, MessageDialog::PrimaryButton);
    return dialog;
}

int RenderScreenshots(const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        QTextStream(stderr) << "cannot create " << folder << Qt::endl;
        return 1;
    }
    const QDir dir(folder);
    int failures = 0;

    std::unique_ptr<QWidget> dialog(CreateDemoDialog(nullptr));
    failures += Save(dialog.get(), dir.filePath(QStringLiteral("messagedialog.png"))) ? 0 : 1;

    std::unique_ptr<MessageDialog> question(CreateQuestionDialog(nullptr));
    failures +=
        Save(question.get(), dir.filePath(QStringLiteral("messagedialog-question.png"))) ? 0 : 1;

    DemoWindow window;
    failures += Save(&window, dir.filePath(QStringLiteral("framelesswindow.png"))) ? 0 : 1;
    return failures;
}

} // namespace guidemo
