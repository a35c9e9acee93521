#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtQml/QQmlParserStatus>

#include <QtPromise/QtPromise>

#include <functional>
#include <memory>

#include "libks/settings/personaldatacleaner.h"
#include "models/base/modelcontext.h"
#include "qmlapp/qmlapp.h"

class AppSettings;
class Config;
class IWindowSession;
class InteractionIncubator;
class QFileIconProvider;
class QJSEngine;
class QMediaPlayer;
class QQmlEngine;
class VideoCallManager;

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

namespace ks::settings {
class NativeSettings;
}

namespace QmlApp {

class CallServices;
class LoginForm;
class Tracker;

/// The running client as the objects that pages make see it, built once over the service
/// hub: the call services, what the settings pages work on, the main window's glue and the
/// glue facade. QML hands it out as the singleton "ClientContext" of "Solvek.Core"; the
/// objects take it through ContextAttached (the models through Models::ContextAttached), never
/// by looking it up themselves.
class ClientContext : public Models::ModelContext
{
    Q_OBJECT

public:
    struct Parts
    {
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
    /// the chat source of the pictures, the page analytics, the rail's badges) and wires the
    /// hub to the glue once the hub is initialized.
    static std::unique_ptr<ClientContext> build(ks::Services *hub, Glue::Glues &glue, Shell shell);

    Glue::UiGlue *ui() const override;
    /// The glue facade; null in a context made from parts without one.
    Glue::Facade *facade() const;

    // What the QML bootstrap hands out (initQmlApp) besides the context itself: the QML
    // modules' singletons and the hub's objects QML reaches by name. A built context reads
    // its hub and shell at each call; one made from parts hands out none of them.
    virtual Config *config() const;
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
    void showTitledError(const QString &title, const QString &text) const override;
    void showInfo(
        const QString &title, const QString &text, std::function<void()> onClicked) const override;
    void startStorage(QThread *thread) const override;
    Models::ConversationListSortFilterProxyModel *newMainChatList(QObject *parent) const override;

    // What the settings pages' handlers take. A context that was not built over a hub has
    // none of it: its getters give null, empty or false, and its actions do nothing.
    /// The global settings; null without them.
    virtual AppSettings *appSettings() const;
    /// The SIP, chat and virtual-PBX sign-ins are all registered (the glue facade reads it too).
    bool isLoggedIn() const override;
    /// The chat is signed in, no notice when it is not (the glue facade reads it too).
    bool isChatRegistered() const override;
    /// The chat is signed in; when it is not, the user is told the service is unavailable.
    virtual bool checkChatLogin() const;
    /// The signed-in user may use the chat.
    virtual bool chatAllowed() const;
    /// The signed-in account's SIP identifier; empty when there is none.
    virtual QString sipAccount() const;
    /// Asks the virtual PBX to look again at a SIP identifier the user's card lacks.
    virtual void checkSipList(const QString &sipId) const;
    /// The access rights to change the outgoing number and the means that take calls.
    virtual bool outgoingNumberChangeAllowed() const;
    virtual bool receivingMeansChangeAllowed() const;
    /// Marks every chat and missed call as seen.
    virtual void markAllSeen() const;
    /// Opens a local folder in the file manager; false when that could not start.
    virtual bool openFolder(const QUrl &folder) const;
    /// What the personal-data page's cleaner deletes through.
    virtual ks::settings::PersonalDataCleaner::Services cleanerServices() const;
    /// The autostart entry's keeper; null without one.
    virtual ks::settings::NativeSettings *nativeSettings() const;
    /// Restarts the program with its current command line.
    virtual void restart() const;
    /// The locale names the program has translations for, and the system's own.
    virtual QStringList enabledLanguages() const;
    virtual QString systemLocaleName() const;
    /// Puts the committed proxy of the global settings on the process's network access.
    virtual void applyProxy() const;
    /// Tries a proxy; resolves with the proxy tester's status number, never rejects (a
    /// failure without a tester).
    virtual QtPromise::QPromise<int> testProxy(
        const QString &host, quint16 port, const QString &user, const QString &password) const;
    /// The e-mail digest kept by the service: fetch its values, send the profile's copy.
    virtual void fetchEmailSettings() const;
    virtual void sendEmailSettings() const;
    /// The desktop's own notifications can be shown.
    virtual bool systemNotificationsAvailable() const;
    /// Places a call the ordinary way, with its own notices.
    virtual void makeCall(const QString &number, bool video) const;
    /// Collects the logs and sends them to the support desk.
    virtual void sendReport(bool isCallProblem) const;
    /// Clears every local datum and restarts the client.
    virtual void clearData() const;
    /// Finds a program on PATH (empty when there is none) and starts one detached with an
    /// argument list, no shell (false when it did not start).
    virtual QString findProgram(const QString &program) const;
    virtual bool startDetached(const QString &program, const QStringList &arguments) const;
    /// Opens a web page in the system's browser: https pages only, since the pages' links
    /// come from the service too.
    void openUrl(const QUrl &page) const;
    /// Starts a letter to an address in the system's mail program.
    void openMail(const QString &address) const;
    /// Hands a link to the desktop's opener as it is: only one its caller has checked (as
    /// openUrl and openMail do, or the promotions for their plain web pages).
    virtual void openExternal(const QUrl &link) const;
    /// A context without services, for an object made without one.
    static const ClientContext &none();

    // What the call pages' objects take (the interaction gateway, the call handler, the
    // balance...), besides the programs and links above. Without a hub each does nothing and
    // returns null or empty.
    /// An in-app warning notice.
    virtual void showWarning(const QString &text) const;
    /// The chosen microphone's level meter; null without a microphone.
    virtual QSharedPointer<ks::phone::IPeekMeter> microphoneMeter() const;
    /// A microphone is chosen and it is a real device.
    virtual bool hasMicrophone() const;
    /// The personal-account link resolver over a virtual-PBX session; null without a hub.
    virtual QSharedPointer<ks::vpbx::IPersonalAccountUrlResolver> makeResolver(
        const QSharedPointer<ks::vpbx::IVPBX> &session) const;
    /// The video-call manager, also "VideoCallManager" of "Kavro.Services"; null without one.
    virtual VideoCallManager *videoCalls() const;
    /// The media player every audio player of the client drives, so that one sound stops
    /// another: the context's own, made on first use; null where nothing may play.
    virtual QMediaPlayer *mediaPlayer() const;
    /// Where interactors run; null for the process's incubator.
    virtual InteractionIncubator *incubator() const;

signals:
    /// The microphone choice or the list of devices changed.
    void microphoneChanged();

public:
    /// QML's factory: the context the client handed to the bootstrap.
    static ClientContext *create(QQmlEngine *, QJSEngine *js);
    static void provideToQml(ClientContext *context);

private:
    friend class ContextAttached;
    /// The context of the engine `object` lives in; null outside QML or without one.
    static ClientContext *of(const QObject *object);

    struct Built;
    /// The service hub build was given; null for a context made from its parts.
    ks::Services *hub() const;

    QPointer<Glue::UiGlue> m_ui;
    QPointer<Glue::Facade> m_facade;
    std::unique_ptr<Models::VideoLinks> m_videoLinks;
    /// The media player and the floating windows' placement the call pages share.
    std::unique_ptr<CallServices> m_calls;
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

protected:
    virtual void beginWithContext(const ClientContext *) { }
    virtual void attachContext(const ClientContext *) { }

private:
    QPointer<ClientContext> m_context;
};

} // namespace QmlApp
