#pragma once

#include <memory>

#include <QtCore/QTemporaryDir>

#include "ksgui/utils/fileiconprovider.h"
#include "models/glue/glues.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/loginform.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/services/callservices.h"
#include "qmlapp/services/tracker.h"
#include "standins/demochatprofile.h"
#include "standins/democontactsstage.h"
#include "standins/standinchat.h"
#include "standins/standinwindow.h"

class AppSettings;
class Config;
class ProfileSettings;
class QNetworkAccessManager;

namespace ks::app {
class UpdateService;
}

namespace demo {

/// The configuration and settings the QML tree reads, over a temporary settings folder, and
/// the stand-in services.
class DemoServices
{
public:
    DemoServices();
    ~DemoServices();

    /// The client context the QML tree is given, over these stand-ins; made at the first call.
    QmlApp::ClientContext &context();
    AppSettings *appSettings() const { return m_appSettings.get(); }
    void setDarkTheme(bool dark);
    /// Whether the next sign-in shows the onboarding.
    void setOnboardingShown(bool shown);
    /// The release channel offers this version to the window's update state (soon after the
    /// window loads).
    void offerUpdate(const QString &version);

    /// The pages' events, as "category/action".
    QStringList events;
    QmlApp::Tracker tracker { [this](const QString &category, const QString &action,
                                  const QString &,
                                  int) { events.append(category + QLatin1Char('/') + action); } };
    Glue::Glues glues;
    standins::ChatSessionSource chat;
    /// Signs alice's chat session with her lines into `chat`.
    standins::DemoChatProfile chatProfile { &chat };
    standins::WindowSession windowSession;
    standins::Login login { &windowSession };
    /// The login page's form over `login`.
    QmlApp::LoginForm loginForm { nullptr };
    /// The contacts page's state for its scenes and tests.
    standins::DemoContactsStage contactsStage;
    /// What the call pages' own objects use: no phone, no call cards; their events go to
    /// `events`.
    QmlApp::CallServices calls { callParts() };

private:
    class Context;

    QmlApp::CallServices::Parts callParts();

    QTemporaryDir m_folder;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<AppSettings> m_appSettings;
    std::unique_ptr<ProfileSettings> m_profileSettings;
    tools::FileIconProvider m_fileIcons;
    // An update service that never checks: the update scene announces its version itself.
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<ks::app::UpdateService> m_updates;
    // Made over the other services at their first hand-over.
    std::unique_ptr<Context> m_context;
};

} // namespace demo
