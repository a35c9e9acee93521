#pragma once

#include <QtCore/QString>

#include <functional>

class AppSettings;
class Config;
class IWindowSession;
class ProfileSettings;
class QFileIconProvider;
class QObject;
class QQmlEngine;

namespace ChatApi {
class ApiEnvironment;
}

namespace ks::gui {
class IChatSessionSource;
}

namespace ks::tracker {
class ITrackerService;
}

namespace Glue {
class CallGlue;
class ErrorGlue;
class MonitorGlue;
class StatusGlue;
class TrackerServiceGlue;
class UiGlue;
class UtilityGlue;
struct Glues;
} // namespace Glue

namespace QmlApp {

class ClientContext;
class LoginForm;
class Tracker;

/// What the QML tree is given of the running services. The QML modules declare their types
/// themselves (see cmake/KsQml.cmake); a declared singleton hands out the object given here,
/// through its holder (QmlApp::SingletonInstance). A null member leaves its singleton without
/// an instance: QML that touches it gets an error and a warning names it, and the image
/// providers that need it answer with errors.
struct Services
{
    Config *config = nullptr;
    AppSettings *appSettings = nullptr;
    ProfileSettings *profileSettings = nullptr;
    ks::gui::IChatSessionSource *chat = nullptr;
    QFileIconProvider *fileIcons = nullptr;
    /// What the pages' web API clients follow: the singleton "ApiEnvironment" of "Solvek.Client".
    ChatApi::ApiEnvironment *apiEnvironment = nullptr;
    /// The service hub's objects the pages reach by name: "Login", "SettingsManager" and
    /// "NoticeManager" (the in-app notices) of "Solvek.Core", "LoginUtils" of "Kavro.Utils",
    /// and "ReportConsent" of "Solvek.Core" (the service's log requests waiting for the
    /// user). Neither this library nor the QML modules link their classes, so these are the
    /// only singletons registered at run time, and only when given.
    QObject *login = nullptr;
    QObject *settingsManager = nullptr;
    QObject *noticeManager = nullptr;
    QObject *reportConsent = nullptr;
    QObject *loginUtils = nullptr;
    /// The login page's form over the login object: "LoginForm" of "Solvek.Core".
    LoginForm *loginForm = nullptr;
    /// The hub's video-call manager (a VideoCallManager): the singleton "VideoCallManager" of
    /// "Kavro.Services".
    QObject *videoCallManager = nullptr;
    /// The sign-in the main window's handlers follow; when empty, a view of `login` (the
    /// client's login object) is made.
    IWindowSession *windowSession = nullptr;
    /// Where the window's handlers send usage events; none are sent without it.
    ks::tracker::ITrackerService *tracker = nullptr;
    /// Whether the phone holds a call (the dialer opened for a call closes after it).
    std::function<bool()> phoneHasCalls;
    /// The main window's title (product and version); the client's own when empty.
    QString windowTitle;
    /// What the objects that pages make take once QML has set them up: the singleton
    /// "ClientContext" of "Solvek.Core", made over these services (see ClientContext).
    ClientContext *context = nullptr;
    /// The analytics of the pages: "Tracker" of "Kavro.Utils".
    Tracker *pageTracker = nullptr;
    /// The glue singletons of "Kavro.Glue".
    Glue::UiGlue *uiGlue = nullptr;
    Glue::CallGlue *callGlue = nullptr;
    Glue::ErrorGlue *errorGlue = nullptr;
    Glue::TrackerServiceGlue *trackerServiceGlue = nullptr;
    Glue::StatusGlue *statusGlue = nullptr;
    Glue::MonitorGlue *monitorGlue = nullptr;
    Glue::UtilityGlue *utilityGlue = nullptr;

    /// Points the glue members at a client's set of them.
    void setGlues(Glue::Glues &glues);
};

/// Prepares the engine before "qrc:/qml/main.qml" loads: setupEngine, the icon theme, then
/// registerTypes. Once per process, on the GUI thread (Qt's type registry is process-wide).
void initQmlApp(QQmlEngine *engine, const Services &services);

/// Remembers the engine, adds the import path "qrc:/qml" and installs the eight image
/// providers. Once per engine.
void setupEngine(QQmlEngine *engine, const Services &services);

/// Points the icon theme at the client's icon set ("kavro").
void setupIconTheme(const Services &services);

/// Gives the declared singletons their instances (provideSingletons), checks that the QML
/// modules with native types are linked in, and registers what cannot be declared: the hub's
/// objects of classes the QML tree does not link, and the meta types. Once per process.
void registerTypes(const Services &services);

/// Fills the holders of the declared singletons from services (Config, AppSettings,
/// ProfileSettings, ApiEnvironment, VideoCallManager, ClientContext, Tracker and the glue);
/// null members empty them. May be called again, for engines made afterwards (an engine keeps
/// the instance it got first).
void provideSingletons(const Services &services);

/// What the main window's handlers are made over, each engine's own (MainWindowHandler,
/// ConnectionStateHandler, ShortcutsHandler and AppTimeCounter of "Solvek.MainWindow",
/// OnboardingHandler of "Solvek.Onboarding"), and the window's saved place and size
/// ("WindowSettings"). Called by registerTypes; again for another set of services.
void provideWindowServices(const Services &services);

/// The engine given to setupEngine; null before.
QQmlEngine *engine();

} // namespace QmlApp
