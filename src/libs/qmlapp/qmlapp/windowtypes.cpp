// The main window's handlers: made per engine by their singleton factories over the
// context handed to provideWindowServices.

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include <memory>

#include "common/tools/sleepwatcher.h"
#include "libks/app/application.h"
#include "libks/login/login.h"
#include "models/glue/callglue.h"
#include "models/glue/errorglue.h"
#include "models/glue/glues.h"
#include "models/glue/uiglue.h"
#include "phone/iphone.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/services/apptimecounter.h"
#include "qmlapp/services/connectionstatehandler.h"
#include "qmlapp/services/loginwindowsession.h"
#include "qmlapp/services/mainwindowhandler.h"
#include "qmlapp/services/onboardingflag.h"
#include "qmlapp/services/onboardinghandler.h"
#include "qmlapp/services/onboardingpagetype.h"
#include "qmlapp/services/shortcutshandler.h"
#include "qmlapp/singletoninstance.h"
#include "settings/appsettings/appsettings.h"
#include "settings/launcher/launcher.h"
#include "settings/network/network.h"

namespace {

struct WindowServices
{
    QPointer<QmlApp::ClientContext> context;
    QPointer<IWindowSession> session;
    std::unique_ptr<OnboardingFlag> onboarding;
};

WindowServices &Window()
{
    static WindowServices window;
    return window;
}

ProfileSettings *Profile()
{
    const QmlApp::ClientContext *context = Window().context;
    return context ? context->profile() : nullptr;
}

ks::tracker::ITrackerService *UsageTracker()
{
    const QmlApp::ClientContext *context = Window().context;
    return context ? context->trackerService() : nullptr;
}

} // namespace

MainWindowHandler *MainWindowHandler::create(QQmlEngine *, QJSEngine *)
{
    WindowServices &window = Window();
    Environment environment;
    environment.session = window.session;
    environment.profileSettings = Profile();
    environment.onboarding = window.onboarding.get();
    const QmlApp::ClientContext *context = window.context;
    const QString title = context ? context->windowTitle() : QString();
    environment.title = title.isEmpty()
        ? QStringLiteral("Kavro Solvek %1").arg(ks::Application::GetApplicationVersion())
        : title;
    environment.phoneHasCalls = [context = window.context] {
        ks::phone::IPhone *phone = context ? context->phone() : nullptr;
        return phone && phone->GetCallCount() > 0;
    };
    // A settings page holding invalid input keeps the window on the Settings tab.
    Glue::Glues *glues = context ? context->glues() : nullptr;
    environment.settingsHaveErrors =
        [glue = QPointer<Glue::ErrorGlue>(glues ? &glues->error : nullptr)] {
            return glue && glue->hasErrors();
        };
    auto *handler = new MainWindowHandler(std::move(environment));
    // The services reach the window's tabs through the glue; a finished call may ask for a
    // rating in the window.
    if (Glue::UiGlue *ui = context ? context->ui() : nullptr)
        ui->setMainWindow(handler);
    if (Glue::CallGlue *calls = context ? context->callGlue() : nullptr)
        QObject::connect(calls, &Glue::CallGlue::callNeedRateChanged, handler,
            &MainWindowHandler::onCallNeedRateChanged);
    return handler;
}

ConnectionStateHandler *ConnectionStateHandler::create(QQmlEngine *, QJSEngine *)
{
    Environment environment;
    environment.session = Window().session;
    environment.tracker = UsageTracker();
    environment.checkNetwork = []() -> QtPromise::QPromise<bool> {
        if (Network *network = Launcher::network())
            return network->checkConnection();
        return QtPromise::resolve(false);
    };
    environment.sleeping = [] { return tools::SleepWatcher::instance()->isSleeping(); };
    auto *handler = new ConnectionStateHandler(std::move(environment));
    QObject::connect(tools::SleepWatcher::instance(), &tools::SleepWatcher::wake, handler,
        &ConnectionStateHandler::onWake);
    return handler;
}

ShortcutsHandler *ShortcutsHandler::create(QQmlEngine *, QJSEngine *)
{
    Environment environment;
    environment.session = Window().session;
    environment.profileSettings = Profile();
    environment.tracker = UsageTracker();
    // The glue names the current call read-only; the phone, which holds the calls, answers it.
    environment.answer = [context = Window().context](const ks::phone::ICall *call) {
        ks::phone::IPhone *phone = context ? context->phone() : nullptr;
        if (!phone)
            return;
        for (const ks::phone::ICallPtr &held : phone->GetCalls()) {
            if (held.data() == call)
                held->Answer(false);
        }
    };
    auto *handler = new ShortcutsHandler(environment);
    // The answer key follows the current call.
    const QmlApp::ClientContext *context = Window().context;
    if (Glue::CallGlue *calls = context ? context->callGlue() : nullptr)
        QObject::connect(
            calls, &Glue::CallGlue::currentCallChanged, handler, &ShortcutsHandler::setCurrentCall);
    return handler;
}

AppTimeCounter *AppTimeCounter::create(QQmlEngine *, QJSEngine *)
{
    Environment environment;
    environment.tracker = UsageTracker();
    return new AppTimeCounter(std::move(environment));
}

OnboardingHandler *OnboardingHandler::create(QQmlEngine *engine, QJSEngine *)
{
    WindowServices &window = Window();
    Environment environment;
    environment.mainWindow = engine->singletonInstance<MainWindowHandler *>(
        qmlTypeId("Solvek.MainWindow", 1, 0, "MainWindowHandler"));
    environment.onboarding = window.onboarding.get();
    environment.profileSettings = Profile();
    environment.tracker = UsageTracker();
    return new OnboardingHandler(environment);
}

namespace QmlApp {

void provideWindowServices(ClientContext *context)
{
    WindowServices &window = Window();
    window.context = context;
    window.session = context ? context->windowSession() : nullptr;
    if (!window.session)
        if (auto *login =
                qobject_cast<ks::login::Login *>(context ? context->loginObject() : nullptr))
            window.session = new LoginWindowSession(login, login);
    const AppSettings *app = context ? context->appSettings() : nullptr;
    window.onboarding = std::make_unique<OnboardingFlag>(app && !app->organizationName().isEmpty()
            ? app->organizationName()
            : QStringLiteral("Kavro Telecom"),
        app && !app->applicationName().isEmpty() ? app->applicationName()
                                                 : QStringLiteral("Kavro Solvek"));

    // The window keeps its place and size in the "Gui" settings.
    SingletonInstance<GuiSettings>::set(app ? app->gui() : nullptr);
}

} // namespace QmlApp
