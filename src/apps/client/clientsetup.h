#pragma once

#include <memory>

#include "libks/app/application.h"

class QQmlEngine;
class VideoCallFactory;

namespace Glue {
struct Glues;
}

namespace ks::app {
class ClientServices;
}

namespace ks::sentry {
class SentryManager;
}

namespace QmlApp {
class ClientContext;
class LoginForm;
} // namespace QmlApp

/// What the client program adds to its application: the service hub's factory over the
/// launcher's configuration, the window's glue, and, once the window is due, the client
/// context over the hub and the run's crash reports. Made before the application and kept
/// until it has run: the hub and the window use what it keeps.
class ClientSetup
{
public:
    /// `videoCalls` makes the chat's meeting invitations calls; it outlives this object.
    explicit ClientSetup(VideoCallFactory *videoCalls);
    ~ClientSetup();

    /// What the application is made with.
    ks::ApplicationSetup applicationSetup();
    /// The application just made: its restarts, activations and end reach the glue.
    void follow(ks::Application *application);
    /// The application has run.
    void close();

private:
    ks::app::ServiceFactory makeServices();
    void prepareQml(QQmlEngine *engine, ks::Services *hub);
    void startCrashReports(ks::Services *hub);

    VideoCallFactory *m_videoCalls;
    ks::Application *m_application = nullptr;
    std::unique_ptr<ks::app::ClientServices> m_services;
    std::unique_ptr<Glue::Glues> m_glues;
    std::unique_ptr<QmlApp::LoginForm> m_loginForm;
    std::unique_ptr<QmlApp::ClientContext> m_context;
    // Crash reports carry this run's scope; closed when the application has run.
    std::unique_ptr<ks::sentry::SentryManager> m_crashReports;
};
