// Renders the send-report window in its states to PNG files, under the application frame's
// styles, for people to look at: scripts/render-screenshots.sh runs it under Xvfb.
#include <QtCore/QCommandLineParser>
#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtGui/QWindow>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include "app/config.h"
#include "gui/sendreport.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/icrashgenerationserver.h"
#include "ksgui/app/application.h"

using ks::watchdog::gui::SendReport;

namespace {

// Supplies the watchdog's own prefix for language files, as this program runs under a different
// application name.
class ScreenshotApplication : public common::app::Application
{
public:
    using common::app::Application::Application;
    QString GetLangFilePrefix() const override { return QStringLiteral("kswatchdog_"); }
};

// Handles events until the window system exposes the window, for at most 10 seconds, then runs
// five more rounds so that pending layout and painting can finish. The state is checked again at
// the end, so a time-out returns false.
bool WaitUntilExposed(QWidget *widget)
{
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (widget->windowHandle() && widget->windowHandle()->isExposed())
            break;
    }
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return widget->windowHandle() && widget->windowHandle()->isExposed();
}

// A window that never appears counts as a failure and leaves no file.
bool Save(QWidget *widget, const QString &path)
{
    if (!WaitUntilExposed(widget))
        return false;
    const bool saved = widget->grab().save(path, "PNG");
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << Qt::endl;
    return saved;
}

// Returns null for an unknown name, and the callers use the result unchecked: the names must match
// the object names in the window's form.
template<typename T>
T *Child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

void Fill(QWidget *dialog, const QString &description, const QString &name, const QString &email)
{
    Child<QPlainTextEdit>(dialog, "edProblemDesc")->setPlainText(description);
    Child<QLineEdit>(dialog, "edUserName")->setText(name);
    Child<QLineEdit>(dialog, "edEmail")->setText(email);
}

} // namespace

int main(int argc, char *argv[])
{
    ScreenshotApplication application(QStringLiteral("kswatchdog-screenshots"), argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption output(QStringLiteral("output"),
        QStringLiteral("Save the pictures in <folder>."), QStringLiteral("folder"));
    parser.addOption(output);
    parser.process(application);
    // Without the option the pictures go to the current folder.
    const QDir folder(parser.value(output).isEmpty() ? QStringLiteral(".") : parser.value(output));
    if (!QDir().mkpath(folder.path()))
        return 1;

    // The window reads and writes the user's values in the data folder: a scratch one.
    QTemporaryDir data;
    common::app::Application::SetDataPath(data.path());
    application.InitializeStyles(application.GetStylesFilenames());
    const QSharedPointer<ks::diagnost::ICrashGenerationServer> server =
        ks::diagnost::Diagnost::CreateCrashGenerationServer(nullptr,
            QStringLiteral("kswatchdog-screenshots"), data.path() + QStringLiteral("/logs"),
            data.path() + QStringLiteral("/cache"), data.path() + QStringLiteral("/sentry"));
    ks::watchdog::Config config;
    // Becomes the exit code: 0 when every picture was saved, at most 12 for six pictures in each
    // of two languages.
    int failures = 0;

    for (const QString &language : { QStringLiteral("ru_RU"), QStringLiteral("en_US") }) {
        application.SetLocale(QLocale(language));
        // "ru_RU" gives "-ru.png", so the first file is "sendreport-empty-ru.png".
        const QString suffix = QLatin1Char('-') + language.left(2) + QStringLiteral(".png");

        // With no client the restart box is unticked, and with no reporter nothing is sent: the
        // later click on Send only brings up the sending state, which then lasts long enough to be
        // drawn.
        auto *dialog = new SendReport(server, {}, nullptr, config, nullptr);
        failures +=
            Save(dialog, folder.filePath(QStringLiteral("sendreport-empty") + suffix)) ? 0 : 1;
        Fill(dialog, QStringLiteral("Собеседник не слышит меня после перевода звонка."),
            QStringLiteral("Анна Смирнова"), QStringLiteral("anna.smirnova@example.org"));
        failures +=
            Save(dialog, folder.filePath(QStringLiteral("sendreport-filled") + suffix)) ? 0 : 1;
        Child<QLineEdit>(dialog, "edEmail")->setText(QStringLiteral("anna.smirnova@"));
        failures +=
            Save(dialog, folder.filePath(QStringLiteral("sendreport-invalid-email") + suffix)) ? 0
                                                                                               : 1;
        // click() does nothing on a disabled button, so the full address has to be back before
        // Send is pressed.
        Child<QLineEdit>(dialog, "edEmail")->setText(QStringLiteral("anna.smirnova@example.org"));
        Child<QPushButton>(dialog, "btnSend")->click();
        failures +=
            Save(dialog, folder.filePath(QStringLiteral("sendreport-sending") + suffix)) ? 0 : 1;
        // The slot is private, so it is called by name. The direct connection runs it at once, and
        // the message dialog exists when it is looked up next.
        QMetaObject::invokeMethod(dialog, "ShowSuccessReportDialog", Qt::DirectConnection,
            Q_ARG(QString, QStringLiteral("104-2381")));
        if (QWidget *success = dialog->findChild<QWidget *>(QStringLiteral("successReportDialog")))
            failures +=
                Save(success, folder.filePath(QStringLiteral("sendreport-success") + suffix)) ? 0
                                                                                              : 1;
        else
            ++failures;
        // The destructor writes to the same config, so the window has to be gone before the report
        // time below is stored. Deleting it also removes the message dialog, its child.
        delete dialog;

        // A report sent two minutes ago: the next one waits three more.
        config.WriteUserInfo({ { QStringLiteral("last_report_time"),
                                 QString::number(QDateTime::currentMSecsSinceEpoch() - 120000) } },
            { QStringLiteral("last_report_time") });
        dialog = new SendReport(server, {}, nullptr, config, nullptr);
        failures +=
            Save(dialog, folder.filePath(QStringLiteral("sendreport-throttled") + suffix)) ? 0 : 1;
        delete dialog;
        // Must follow the deletion: the window read the earlier report time, and its destructor
        // would write that time back over the 0. The next language's first window would then open
        // throttled.
        config.WriteUserInfo({ { QStringLiteral("last_report_time"), QStringLiteral("0") } },
            { QStringLiteral("last_report_time") });
    }
    return failures;
}
