#pragma once

#include <memory>

#include <QtCore/QTemporaryDir>

#include "ksgui/utils/fileiconprovider.h"
#include "models/glue/glues.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/loginform.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/services/tracker.h"
#include "standins/demochatprofile.h"
#include "standins/democontactsstage.h"
#include "standins/demophone.h"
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
    class Context;

    DemoServices();
    ~DemoServices();

    /// The client context the QML tree is given, over these stand-ins; made at the first call.
    QmlApp::ClientContext &context();
    AppSettings *appSettings() const { return m_appSettings.get(); }
    ProfileSettings *profileSettings() const { return m_profileSettings.get(); }
    void setDarkTheme(bool dark);
    /// Whether the next sign-in shows the onboarding.
    void setOnboardingShown(bool shown);
    /// The release channel offers this version to the window's update state (soon after the
    /// window loads).
    void offerUpdate(const QString &version);
    /// The phone the call pages' own objects work on, made at the first call; until then
    /// they show no call.
    DemoPhone &usePhone(DemoPhone::Placing placing);
    DemoPhone *phone() const { return m_phone.get(); }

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

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<AppSettings> m_appSettings;
    std::unique_ptr<ProfileSettings> m_profileSettings;
    tools::FileIconProvider m_fileIcons;
    // An update service that never checks: the update scene announces its version itself.
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<ks::app::UpdateService> m_updates;
    // Made over the other services at their first hand-over. The call pages' own objects'
    // events go to `events`.
    std::unique_ptr<Context> m_context;
    // Last: its call cards read the profile.
    std::unique_ptr<DemoPhone> m_phone;
};

/// The client context of the demo: the demo's settings, glue and stand-ins, the process's
/// facade, the desktop and the demo's phone once there is one; no hub, so no login and no
/// report. A test's context derives from it to replace what the test drives.
class DemoServices::Context : public QmlApp::ClientContext
{
public:
    explicit Context(DemoServices *demo);

    Glue::CallGlue *callGlue() const override;
    ProfileSettings *profile() const override;
    QSharedPointer<ks::chat::ISession> chatSession() const override;
    QMediaPlayer *mediaPlayer() const override;
    void sendEvent(const QString &category, const QString &action) const override;

    AppSettings *appSettings() const override;
    bool outgoingNumberChangeAllowed() const override;
    bool receivingMeansChangeAllowed() const override;
    bool openFolder(const QUrl &folder) const override;
    ks::settings::PersonalDataCleaner::Services cleanerServices() const override;
    void restart() const override;
    QStringList enabledLanguages() const override;
    QString systemLocaleName() const override;
    void applyProxy() const override;
    QtPromise::QPromise<int> testProxy(const QString &host, quint16 port, const QString &user,
        const QString &password) const override;

    // What the QML tree is given of the stand-ins.
    Config *config() const override;
    ks::gui::IChatSessionSource *chatSource() const override;
    QFileIconProvider *fileIcons() const override;
    QObject *loginObject() const override;
    QmlApp::LoginForm *loginForm() const override;
    IWindowSession *windowSession() const override;
    QmlApp::Tracker *pageTracker() const override;
    Glue::Glues *glues() const override;

    // The demo's phone and its call cards.
    ks::phone::IPhone *phone() const override;
    ks::gui::callcard::CallCardManager *callCards() const override;

private:
    static Parts parts(DemoServices *demo);

    DemoServices *m_demo;
};

} // namespace demo
