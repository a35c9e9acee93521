// Renders the installer's wizard pages to PNG files under the application frame's styles,
// for people to look at and for the screenshot test: run it under Xvfb.
#include <QtCore/QCommandLineParser>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtGui/QWindow>

#include "core/iinstaller.h"
#include "gui/installerwidget.h"
#include "ksgui/app/application.h"

using ks::installer::gui::InstallerWidget;

namespace {

class ScreenshotApplication : public common::app::Application
{
public:
    using common::app::Application::Application;
    QString GetLangFilePrefix() const override { return QStringLiteral("installer_"); }
};

void Settle(QWidget *widget)
{
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (widget->windowHandle() && widget->windowHandle()->isExposed())
            break;
    }
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    ScreenshotApplication app(QStringLiteral("Kavro-Installer-Screenshots"), argc, argv);
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("output"), QStringLiteral("Folder of the pictures"),
        QStringLiteral("folder"), QDir::currentPath() });
    parser.process(app);
    const QDir output(parser.value(QStringLiteral("output")));
    app.InitializeStyles(app.GetStylesFilenames());

    // Without an engine the window shows the constant product text and its form defaults.
    auto *window = new InstallerWidget({}, [](int) {});
    window->show();
    const struct
    {
        InstallerWidget::Page page;
        const char *name;
    } pages[] = {
        { InstallerWidget::StartPage, "start" },
        { InstallerWidget::SettingsPage, "settings" },
        { InstallerWidget::TermsOfUsePage, "terms" },
        { InstallerWidget::UninstallPage, "uninstall" },
        { InstallerWidget::InstallingPage, "installing" },
        { InstallerWidget::ResultPage, "result" },
    };
    int failures = 0;
    for (const auto &entry : pages) {
        window->SetPage(entry.page);
        if (entry.page == InstallerWidget::InstallingPage)
            QMetaObject::invokeMethod(window, "OnInstallationProgress", Q_ARG(int, 37));
        Settle(window);
        if (!window->grab().save(
                output.filePath(QLatin1String(entry.name) + QStringLiteral(".png"))))
            ++failures;
    }
    delete window;
    return failures;
}
