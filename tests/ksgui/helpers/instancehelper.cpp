// A small program on the application frame for the single-instance tests. The test starts
// it several times with the same id; the environment says which part it plays, so that
// its command line stays free for the message a later instance forwards.
//   KS_HELPER_ID      the application id
//   KS_HELPER_MODE    "primary": become the running instance, report on standard output
//                     "second":  forward the first argument (or "activate") and exit
//                     "kill":    ask the running instance to stop and exit
//                     "restart": restart itself with the argument "restarted" and exit
//   KS_HELPER_MARKER  file that a restarted instance writes
#include <cstdio>

#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include "ksgui/app/application.h"

namespace {

void Report(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class HelperApplication : public common::app::Application
{
public:
    using common::app::Application::Application;

    void ShowApplication() override
    {
        common::app::Application::ShowApplication();
        QWidget *window = activationWindow();
        Report(QStringLiteral("shown:%1").arg(window && window->isVisible() ? 1 : 0));
    }
};

int WriteMarker()
{
    QSaveFile marker(qEnvironmentVariable("KS_HELPER_MARKER"));
    if (!marker.open(QIODevice::WriteOnly))
        return 5;
    marker.write("restarted");
    return marker.commit() ? 0 : 5;
}

} // namespace

int main(int argc, char **argv)
{
    HelperApplication app(qEnvironmentVariable("KS_HELPER_ID"), argc, argv);
    const QString mode = qEnvironmentVariable("KS_HELPER_MODE");
    const QStringList args = app.arguments();

    if (args.value(1) == QLatin1String("restarted"))
        return WriteMarker();

    if (mode == QLatin1String("primary")) {
        if (app.isRunning())
            return 3;
        QWidget window;
        app.setActivationWindow(&window);
        QObject::connect(&app, &singleapp::SingleApplication::messageReceived, &app,
            [](const QString &message) { Report(QStringLiteral("message:") + message); });
        QObject::connect(&app, &common::app::Application::started, &app,
            []() { Report(QStringLiteral("ready")); });
        return app.run();
    }
    if (mode == QLatin1String("second"))
        return app.isRunning() ? app.ActivateApplication() : 2;
    if (mode == QLatin1String("kill"))
        return app.isRunning() ? app.KillApplication() : 2;
    if (mode == QLatin1String("restart")) {
        QTimer::singleShot(0, &app, [&app]() {
            if (!app.RestartApplication({ QStringLiteral("restarted") }))
                app.exit(4);
        });
        return app.run();
    }
    return 1;
}
