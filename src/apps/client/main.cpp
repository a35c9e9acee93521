#include <QtQml/QQmlEngine>

#include <memory>

#include "ksgui/utils/fileiconprovider.h"
#include "libks/app/application.h"
#include "libks/app/clientoptions.h"
#include "libks/app/services.h"
#include "phone/iphone.h"
#include "qmlapp/qmlapp.h"
#include "settings/launcher/launcher.h"
#include "standins/standinservices.h"

namespace {

ks::app::ServiceFactory ClientServices()
{
    ks::app::ServiceFactory factory;
    factory.appSettings = Launcher::appSettings();
    factory.cachePath = common::app::Application::cachePath();
    factory.version = ks::Application::GetApplicationVersion();
    factory.phone = [] { return ks::phone::CreateInstance(false, false); };
    return factory;
}

} // namespace

int main(int argc, char *argv[])
{
    ks::app::ClientOptions::PrepareProcess(ks::app::ClientOptions::DataFolderAtStart());

    // The window's glue and tracker singletons, until the client's own ones exist.
    std::unique_ptr<standins::Tracker> tracker;
    std::unique_ptr<standins::UiGlue> glue;
    std::unique_ptr<tools::FileIconProvider> icons;

    Launcher launcher;
    launcher.setApplicationName(QStringLiteral("solvek"));
    launcher.setOptionsStep(&ks::app::ClientOptions::Options);
    launcher.setApplicationFactory([&]() -> QCoreApplication * {
        ks::ApplicationSetup setup;
        setup.services = &ClientServices;
        setup.prepareQml = [&](QQmlEngine *engine, ks::Services *) {
            icons = std::make_unique<tools::FileIconProvider>();
            QmlApp::initQmlApp(engine,
                { Launcher::config(), Launcher::appSettings(), nullptr, nullptr, icons.get() });
            standins::registerTypes(tracker.get(), glue.get());
        };
        auto *application = new ks::Application(argc, argv, setup);
        tracker = std::make_unique<standins::Tracker>();
        glue = std::make_unique<standins::UiGlue>();
        QObject::connect(application, &common::app::Application::activateRequested, glue.get(),
            &standins::UiGlue::restoreActivation);
        return application;
    });
    const int result = launcher.execute([](QCoreApplication *application) {
        return static_cast<ks::Application *>(application)->run();
    });
    return result;
}
