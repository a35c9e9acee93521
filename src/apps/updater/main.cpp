#include "app/application.h"
#include "app/updateroptions.h"
#include "settings/launcher/launcher.h"

int main(int argc, char *argv[])
{
    Launcher launcher;
    launcher.setApplicationName(QStringLiteral("updater"));
    launcher.setOptionsStep(&ks::updater::UpdaterOptions::List);
    launcher.setApplicationFactory(
        [&argc, argv]() -> QCoreApplication * { return new ks::updater::Application(argc, argv); });
    return launcher.execute([](QCoreApplication *application) {
        return static_cast<ks::updater::Application *>(application)->run();
    });
}
