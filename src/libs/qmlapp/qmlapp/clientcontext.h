#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlParserStatus>

#include <functional>
#include <memory>

#include "models/base/modelcontext.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/settings/settingscontext.h"

class AppSettings;
class Config;
class IWindowSession;
class QFileIconProvider;
class QJSEngine;
class QQmlEngine;

namespace ks::gui {
class IChatSessionSource;
}

namespace ks::tracker {
class ITrackerService;
}

namespace Glue {
class Facade;
class UiGlue;
struct Glues;
} // namespace Glue

namespace QmlApp {

class CallServices;
class LoginForm;
class Tracker;

/// The running client as the objects that pages make see it, built once over the service
/// hub: the call services, the settings pages' context, the main window's glue and the glue
/// facade. QML hands it out as the singleton "ClientContext" of "Solvek.Core"; the objects
/// take it through ContextAttached (the models through Models::ContextAttached), never by
/// looking it up themselves.
class ClientContext : public Models::ModelContext
{
    Q_OBJECT

public:
    struct Parts
    {
        /// The settings pages' context; its call services are the ones every object works on.
        SettingsContext settings;
        /// The main window's state; none outside the client's window.
        Glue::UiGlue *ui = nullptr;
        Glue::Facade *facade = nullptr;
    };

    /// What the client's context is built over besides its hub.
    struct Shell
    {
        Config *config = nullptr;
        AppSettings *appSettings = nullptr;
        /// The service's log requests waiting for the user.
        QObject *reportConsent = nullptr;
        /// The login page's form over the hub's sign-in, made and kept by the program (the
        /// form's class is declared by a QML module above this library); null for none.
        std::function<LoginForm *(ks::login::Login *login)> loginForm;
    };

    explicit ClientContext(Parts parts, QObject *parent = nullptr);
    ~ClientContext() override;

    /// The client's context over its service hub (null: a window without services). It makes
    /// and owns what the pages work on besides the hub (the glue facade, the call services,
    /// the chat source of the pictures, the page analytics, the rail's badges), fills every
    /// view the lower layers take of it (the call services' parts, the settings pages'
    /// context) and wires the hub to the glue once the hub is initialized.
    static std::unique_ptr<ClientContext> build(ks::Services *hub, Glue::Glues &glue, Shell shell);

    /// The call services; null only in a context made from parts without them.
    CallServices *calls() const;
    const SettingsContext &settings() const { return m_settings; }
    Glue::UiGlue *ui() const override;
    /// The glue facade; null in a context made from parts without one.
    Glue::Facade *facade() const;

    // What the QML bootstrap hands out (initQmlApp) besides the context itself: the QML
    // modules' singletons and the hub's objects QML reaches by name. A built context reads
    // its hub and shell at each call; one made from parts hands out none of them.
    virtual Config *config() const;
    virtual AppSettings *appSettings() const;
    /// Where avatars, message pictures and link previews are drawn from.
    virtual ks::gui::IChatSessionSource *chatSource() const;
    virtual QFileIconProvider *fileIcons() const;
    /// The sign-in QML reaches as "Login" of "Solvek.Core": login() unless replaced.
    virtual QObject *loginObject() const;
    /// "SettingsManager", "NoticeManager", "ReportConsent" (the service's log requests waiting
    /// for the user) of "Solvek.Core" and "LoginUtils" of "Kavro.Utils"; neither this library
    /// nor the QML modules link their classes.
    virtual QObject *settingsManager() const;
    virtual QObject *noticeManager() const;
    virtual QObject *reportConsent() const;
    virtual QObject *loginUtils() const;
    /// The login page's form over the sign-in: "LoginForm" of "Solvek.Core".
    virtual LoginForm *loginForm() const;
    /// The hub's video-call manager (a VideoCallManager): "VideoCallManager" of
    /// "Kavro.Services".
    virtual QObject *videoCallManager() const;
    /// The sign-in the main window's handlers follow; when null, a view of loginObject() is
    /// made.
    virtual IWindowSession *windowSession() const;
    /// Where the window's handlers send usage events; none are sent without it.
    virtual ks::tracker::ITrackerService *trackerService() const;
    /// The main window's title (product and version); the client's own when empty.
    virtual QString windowTitle() const;
    /// The analytics of the pages: "Tracker" of "Kavro.Utils".
    virtual Tracker *pageTracker() const;
    /// The glue singletons of "Kavro.Glue" (UiGlue and CallGlue are ui() and callGlue()).
    virtual Glue::Glues *glues() const;

    // What the models take.
    ks::phone::IPhone *phone() const override;
    ks::login::Login *login() const override;
    QSharedPointer<ks::chat::ISession> chatSession() const override;
    QString voiceMessagesFolder() const override;
    Glue::CallGlue *callGlue() const override;
    ks::addressbook::AddressBookManager *addressBook() const override;
    ks::gui::callcard::CallCardManager *callCards() const override;
    ks::gui::addressbook::ContactCardManager *contactCards() const override;
    ks::gui::calllog::CallLogWidgetManager *callLog() const override;
    ks::gui::history::BaseConversationsManager *conversations() const override;
    ks::gui::history::BaseConversationsManager *treatments() const override;
    ChatApi::ApiEnvironment *apiEnvironment() const override;
    ks::settings::MediaSettings *media() const override;
    ks::settings::CDeviceManager *devices() const override;
    ProfileSettings *profile() const override;
    Models::VideoLinks &videoLinks() const override;
    ks::webpreview::WebPagePreviewManager *linkPreviews() const override;
    bool isCatalogueEmoji(const QString &text) const override;
    Models::SoundPlayer *newSoundPlayer(QObject *owner) const override;
    QLocale locale() const override;
    Models::FloatingCallController::Placement floatingPlacement() override;
    void showError(const QString &text) const override;
    void notify(Notice kind, const QString &title, const QString &text) const override;
    void sendEvent(const QString &category, const QString &action) const override;
    bool showFile(const QString &path) const override;
    void addPreviewSource(QAbstractItemModel *model) const override;

    // What the glue facade reads, over the hub; nothing in a context made from parts.
    void followSignIn(Glue::Facade &facade) const override;
    QSharedPointer<ks::vpbx::IVPBX> vpbx() const override;
    bool isChatRegistered() const override;
    bool isLoggedIn() const override;
    void showTitledError(const QString &title, const QString &text) const override;
    void showInfo(
        const QString &title, const QString &text, std::function<void()> onClicked) const override;
    void startStorage(QThread *thread) const override;
    Models::ConversationListSortFilterProxyModel *newMainChatList(QObject *parent) const override;

    /// QML's factory: the context the client handed to the bootstrap.
    static ClientContext *create(QQmlEngine *, QJSEngine *js);
    static void provideToQml(ClientContext *context);

private:
    friend class ContextAttached;
    /// The context of the engine `object` lives in; null outside QML or without one.
    static ClientContext *of(const QObject *object);

    struct Built;
    /// The hub build was given; null for a context made from parts.
    ks::Services *hub() const;

    SettingsContext m_settings;
    QPointer<Glue::UiGlue> m_ui;
    QPointer<Glue::Facade> m_facade;
    std::unique_ptr<Models::VideoLinks> m_videoLinks;
    // What build made; goes first.
    std::unique_ptr<Built> m_built;
};

/// A type that pages make and that works on the client context. The one place such objects
/// reach their engine's context: it is looked up when QML begins the object and handed to
/// beginWithContext (before QML sets the object's properties) and to attachContext (once QML
/// has set the object up). Null outside a client's engine.
class ContextAttached : public QQmlParserStatus
{
public:
    void classBegin() final;
    void componentComplete() final;

    /// The call services of a context; null with no context.
    static CallServices *callsOf(const ClientContext *context);
    /// The settings pages' context of a context; an empty one with no context.
    static SettingsContext settingsOf(const ClientContext *context);

protected:
    virtual void beginWithContext(const ClientContext *) { }
    virtual void attachContext(const ClientContext *) { }

private:
    QPointer<ClientContext> m_context;
};

} // namespace QmlApp
