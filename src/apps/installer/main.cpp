#include "app/application.h"
#include "app/options.h"
#include "settings/launcher/launcher.h"

int main(int argc, char *argv[])
{
    Launcher launcher;
    launcher.setApplicationName(QStringLiteral("installer"));
    launcher.setOptionsStep(&ks::installer::Options);
    launcher.setApplicationFactory([&argc, argv]() -> QCoreApplication * {
        return new ks::installer::Application(argc, argv);
    });
    return launcher.execute([](QCoreApplication *application) {
        return static_cast<ks::installer::Application *>(application)->run();
    });
}
