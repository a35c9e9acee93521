/*
 * Sets up a launcher with the watchdog's options step and application factory, then runs it; the
 * cast in the run step holds because the factory creates that very type.
 */
#include "app/application.h"
#include "app/options.h"
#include "settings/launcher/launcher.h"

int main(int argc, char *argv[])
{
    Launcher launcher;
    launcher.setApplicationName(QStringLiteral("watchdog"));
    launcher.setOptionsStep(&ks::watchdog::Options);
    launcher.setApplicationFactory([&argc, argv]() -> QCoreApplication * {
        return new ks::watchdog::Application(argc, argv, ks::watchdog::ProgramTrackerFactory());
    });
    return launcher.execute([](QCoreApplication *application) {
        return static_cast<ks::watchdog::Application *>(application)->run();
    });
}
