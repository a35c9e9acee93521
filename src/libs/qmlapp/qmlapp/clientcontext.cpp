/*
 * Gives the pages and models one way to the hub's services, the glue and process-wide things such
 * as the proxy, programs and external links. build makes the context with its helper objects and
 * wires the hub's signals, at once or when the hub reports that it is initialized. Accessors that
 * need the hub look it up anew on each call and answer null, false or an empty value when there is
 * none. A context made straight from Parts has no Built, which is how none() gets one that does
 * nothing. QML reaches the provided context through create, C++ objects through of.
 */
#include "qmlapp/clientcontext.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QDesktopServices>
#include <QtQml/QQmlEngine>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "common/tools/externallink.h"
#include "composer/textinputhandler.h"
#include "kschat/isession.h"
#include "ksgui/app/application.h"
#include "ksgui/utils/fileiconprovider.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/app/application.h"
#include "libks/app/noticemanager.h"
#include "libks/app/servicechecks.h"
#include "libks/app/services.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/calllogseencountupdater.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/historywidgetmanager.h"
#include "libks/login/accessright.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "libks/login/vpbxlogin.h"
#include "libks/settings/devicemanager.h"
#include "libks/settings/devicemanagerholder.h"
#include "libks/settings/mediasettings.h"
#include "libks/settings/serversettings.h"
#include "libks/settings/settingsmanager.h"
#include "libks/tracker/itrackerservice.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/glue/facade.h"
#include "models/glue/glues.h"
#include "phone/core/iaudiodevice.h"
#include "phone/core/ipeekmeter.h"
#include "phone/iphone.h"
#include "qmlapp/heldcontext.h"
#include "qmlapp/loginsessionsource.h"
#include "qmlapp/services/audioplayer.h"
#include "qmlapp/services/callservices.h"
#include "qmlapp/services/chatnotices.h"
#include "qmlapp/services/qmlutils.h"
#include "qmlapp/services/tracker.h"
#include "qmlapp/singletoninstance.h"
#include "settings/appsettings/appsettings.h"
#include "settings/launcher/launcher.h"
#include "settings/network/network.h"
#include "settings/network/proxytester.h"
#include "settings/storage/storage.h"
#include "solvek/client/videocallmanager.h"
#include "solvek/ui/messagelinkpreviewprovider.h"
#include "solvek/ui/messagepreviewprovider.h"
#include "vpbx/ipersonalaccounturlresolver.h"
#include "vpbx/ivpbx.h"
#include "webapi/apiclient/apienvironment.h"

KS_LOG_CATEGORY("qmlapp.app");

namespace QmlApp {

namespace {

/// The meeting links of the models open through the hub's video-call manager.
class ClientVideoLinks final : public Models::VideoLinks
{
public:
    // Only the pointer is kept. This object is made inside the context's constructor, before a hub
    // can be known, so each method asks for the video-call manager when it is called and does
    // nothing, or answers empty, without one.
    explicit ClientVideoLinks(const ClientContext *context)
        : m_context(context)
    {
    }

    void openVideoLink(const QString &link) override
    {
        if (VideoCallManager *videoCalls = m_context->videoCalls())
            videoCalls->openVideoLink(link);
    }

    void openChatVideoLink(const QString &link, const QString &account, bool initiator) override
    {
        if (VideoCallManager *videoCalls = m_context->videoCalls())
            videoCalls->openChatVideoLink(link, account, initiator);
    }

    QString joinHost() const override
    {
        const VideoCallManager *videoCalls = m_context->videoCalls();
        return videoCalls ? videoCalls->joinHost() : QString();
    }

    QString webSite() const override
    {
        const VideoCallManager *videoCalls = m_context->videoCalls();
        return videoCalls ? videoCalls->ksWebUrl() : QString();
    }

private:
    const ClientContext *m_context;
};

/// The models' sounds on the client's shared media player.
class ClientSoundPlayer final : public Models::SoundPlayer
{
public:
    ClientSoundPlayer(const ClientContext *context, QObject *owner)
        : Models::SoundPlayer(owner)
        , m_player(context, this)
    {
        // Only the change to stopped is passed on; a change back to false is silent. The lambda's
        // parameter hides the signal of the same name, hence the explicit this in the emit.
        connect(&m_player, &AudioPlayer::stoppedChanged, this, [this](bool stopped) {
            if (stopped)
                emit this->stopped();
        });
    }

    void play(const QString &path) override { m_player.play(path); }
    void stop() override { m_player.stop(); }

private:
    AudioPlayer m_player;
};

/// Connects the hub's call cards, tracker and sound devices to the glue and the context, once
/// the hub has made them.
void WireCalls(ks::Services *hub, Glue::Glues *glues, ClientContext *context)
{
    // Each manager is tested on its own, so a hub that lacks one leaves just that part unwired.
    if (auto *cards = hub->GetCallCardManager()) {
        using Cards = ks::gui::callcard::CallCardManager;
        Glue::CallGlue *call = &glues->call;
        QObject::connect(
            cards, &Cards::currentCallChanged, call, &Glue::CallGlue::currentCallChanged);
        QObject::connect(
            cards, &Cards::makeResultCallback, call, &Glue::CallGlue::makeResultCallback);
        QObject::connect(cards, &Cards::makeResultCallbackFailed, call,
            &Glue::CallGlue::makeResultCallbackFailed);
        QObject::connect(
            cards, &Cards::callNeedRateChanged, call, &Glue::CallGlue::callNeedRateChanged);
        // Holds a plain pointer to the glue's UI part, and the two connections below end with the
        // cards, not with the glue. The glue therefore has to live as long as the cards can emit.
        const auto openDialer = [ui = &glues->ui] {
            ui->changeTabAndActivate(settings::MainWindowTab_Dialer);
        };
        QObject::connect(cards, &Cards::openDialerAndActivateApp, cards, openDialer);
        QObject::connect(cards, &Cards::makeCall, cards, openDialer);
    }
    if (auto *callLog = hub->GetCallLogManager()) {
        // The glue's UI part is the receiver here, so the connection ends with it. Unlike the
        // dialer lambda above, this one calls changeTab and not changeTabAndActivate.
        QObject::connect(callLog, &ks::gui::calllog::CallLogWidgetManager::goToCall, &glues->ui,
            [ui = &glues->ui] { ui->changeTab(settings::MainWindowTab_Dialer); });
    }
    if (auto *contactCards = hub->GetContactCardManager()) {
        QObject::connect(contactCards, &ks::gui::addressbook::ContactCardManager::openContactTab,
            &glues->ui, [ui = &glues->ui] { ui->changeTab(settings::MainWindowTab_Contacts); });
    }
    if (auto *tracker = hub->GetTrackerService()) {
        // The sink keeps a plain tracker pointer, so the tracker must stay alive for as long as
        // the glue may send statistics.
        glues->ui.setStatsSink([tracker](const QString &name, const QJsonObject &parameters) {
            tracker->PushStat(name, parameters, false);
        });
        // Quitting goes both ways: the glue's appAboutToQuit reaches the tracker's OnQuit, and the
        // tracker's finished comes back to the glue through the next connection.
        QObject::connect(&glues->tracker, &Glue::TrackerServiceGlue::appAboutToQuit, tracker,
            &ks::tracker::ITrackerService::OnQuit);
        QObject::connect(tracker, &ks::tracker::ITrackerService::finished, &glues->tracker,
            &Glue::TrackerServiceGlue::trackerServiceFinished);
    }
    ks::settings::SettingsManager *settings = hub->GetClientSettings();
    if (auto *media = settings ? settings->GetMediaSettings() : nullptr) {
        using Media = ks::settings::MediaSettings;
        // A change of the device list counts as a microphone change whatever kind of device came
        // or went, because this signal is passed on unfiltered. The one below names a device type
        // and can be filtered.
        QObject::connect(
            media, &Media::audioDeviceListChanged, context, &ClientContext::microphoneChanged);
        QObject::connect(media, &Media::audioDeviceChanged, context,
            [context](::settings::AudioDeviceType type, const QString &) {
                if (type == ::settings::AudioDeviceType::Microphone)
                    emit context->microphoneChanged();
            });
    }
}

// The hub is used without a test, so callers check it first, as microphoneMeter and hasMicrophone
// do. Missing settings or media settings give a null pointer.
QSharedPointer<ks::phone::IAudioDevice> ChosenMicrophone(ks::Services *hub)
{
    ks::settings::SettingsManager *settings = hub->GetClientSettings();
    ks::settings::MediaSettings *media = settings ? settings->GetMediaSettings() : nullptr;
    return media ? media->audioDevice(::settings::AudioDeviceType::Microphone) : nullptr;
}

} // namespace

/// What build was given, then the objects it makes for the pages, in the order they go.
struct ClientContext::Built
{
    // Clears itself when the hub is destroyed. hub() reads it on each call, so the accessors turn
    // empty then instead of using a dead hub.
    QPointer<ks::Services> hub;
    // A plain pointer to what the caller of build owns: the glue has to outlive the context.
    Glue::Glues *glues = nullptr;
    QPointer<AppSettings> appSettings;
    Config *config = nullptr;
    QPointer<QObject> reportConsent;
    // The program's, made and kept by it.
    LoginForm *loginForm = nullptr;

    std::unique_ptr<Glue::Facade> facade;
    std::unique_ptr<Tracker> tracker;
    std::unique_ptr<NotificationCounters> counters;
    std::unique_ptr<LoginSessionSource> chatSource;
    std::unique_ptr<tools::FileIconProvider> icons;
};

// Leaves Built unset, so hub() is null until build fills it in. The video links and the call
// services are made here in either case, which lets videoLinks, mediaPlayer and floatingPlacement
// use them without a test.
ClientContext::ClientContext(Parts parts, QObject *parent)
    : Models::ModelContext(parent)
    , m_ui(parts.ui)
    , m_facade(parts.facade)
    , m_videoLinks(std::make_unique<ClientVideoLinks>(this))
    , m_calls(std::make_unique<CallServices>(this))
{
}

// Defaulted here, where Built is a complete type, so that its owning pointer can delete it.
ClientContext::~ClientContext() = default;

// Works in stages: Built is filled, the hub's signals are wired, Built is moved into the context,
// and the facade comes last. The hub may be null; the chat source, sign-in form, wiring and facade
// are then left out, while the tracker, counters, icons and glue are still there.
std::unique_ptr<ClientContext> ClientContext::build(
    ks::Services *hub, Glue::Glues &glue, Shell shell)
{
    auto context = std::make_unique<ClientContext>(Parts());
    auto built = std::make_unique<Built>();
    built->hub = hub;
    built->glues = &glue;
    built->appSettings = shell.appSettings;
    built->icons = std::make_unique<tools::FileIconProvider>();
    built->config = shell.config;
    built->reportConsent = shell.reportConsent;
    if (hub) {
        // Avatars, message pictures and link previews are drawn from the sign-in's chat.
        built->chatSource = std::make_unique<LoginSessionSource>(hub->GetLogin());
        // The pages drive the sign-in itself, not the hub's view of it.
        if (ks::login::Login *login = hub->GetSignIn(); login && shell.loginForm)
            built->loginForm = shell.loginForm(login);
    }
    // Page events go to the hub's tracker service, looked up for each event. The guarded pointer
    // drops events that come after the hub is gone, and the unnamed last argument is not passed
    // on.
    built->tracker =
        std::make_unique<Tracker>([hub = QPointer<ks::Services>(hub)](const QString &category,
                                      const QString &action, const QString &label, int) {
            if (hub && hub->GetTrackerService())
                hub->GetTrackerService()->SendEvent(category, action, label);
        });
    // Made before wireHub, which captures the address. The same object is given to QML, so the
    // pages see the counters that the chat notices are wired to.
    built->counters = std::make_unique<NotificationCounters>();
    NotificationCounters::provideToQml(built->counters.get());
    if (hub) {
        // The captured pointers may be used much later, when the hub becomes initialized. Those to
        // the client and counters stay valid because moving the owning pointers further down
        // changes the owner and not the address.
        const auto wireHub = [hub, glues = &glue, client = context.get(),
                                 counters = built->counters.get()] {
            WireCalls(hub, glues, client);
            WireChatNotices(hub, &glues->ui, counters);
            // A chat's "send a fax" goes to the fax sender, which asks for the file.
            if (auto *history = hub->GetHistoryManager())
                QObject::connect(history, &ks::gui::history::HistoryWidgetManager::sendFaxRequested,
                    &glues->utility, &Glue::UtilityGlue::emitTryingSendingFax);
        };
        // Wiring has to happen exactly when the managers exist. With a hub that is ready it runs
        // right here, before Built has been moved into the context, so context->hub() is still
        // null at that point. That is why wireHub and WireCalls use the hub they are given and do
        // not ask the context for it. In the other branch the context is the receiver, so nothing
        // is wired if it is destroyed before the signal comes.
        if (hub->IsInitialized())
            wireHub();
        else
            QObject::connect(hub, &ks::Services::initialized, context.get(), wireHub);
    }
    context->m_ui = &glue.ui;
    context->m_built = std::move(built);
    // The facade reads the context, so it comes once the context is whole.
    if (hub)
        context->m_built->facade = std::make_unique<Glue::Facade>(context.get());
    // Null without a hub, so callers of facade() have to test for it.
    context->m_facade = context->m_built->facade.get();
    return context;
}

Glue::UiGlue *ClientContext::ui() const
{
    return m_ui;
}

Glue::Facade *ClientContext::facade() const
{
    return m_facade;
}

// The smart pointer from the hub is reduced to a plain one, so the caller gets no share in the
// phone's lifetime and should ask again rather than keep it.
ks::phone::IPhone *ClientContext::phone() const
{
    ks::Services *services = hub();
    return services ? services->GetPhone().data() : nullptr;
}

// Takes the sign-in from GetSignIn. The chat source made in build gets GetLogin instead, so the
// two are not interchangeable.
ks::login::Login *ClientContext::login() const
{
    ks::Services *services = hub();
    return services ? services->GetSignIn() : nullptr;
}

QSharedPointer<ks::chat::ISession> ClientContext::chatSession() const
{
    const ks::login::Login *signIn = login();
    return signIn ? signIn->GetChatSession() : nullptr;
}

QString ClientContext::voiceMessagesFolder() const
{
    const auto session = chatSession();
    return session ? session->GetVoiceMessagesFolder() : QString();
}

// Depends on Built and not on the hub, so the glue can still be reached after the hub has been
// destroyed.
Glue::CallGlue *ClientContext::callGlue() const
{
    return m_built ? &m_built->glues->call : nullptr;
}

ks::addressbook::AddressBookManager *ClientContext::addressBook() const
{
    ks::Services *services = hub();
    return services ? services->GetAddressBookManager().data() : nullptr;
}

ks::gui::callcard::CallCardManager *ClientContext::callCards() const
{
    ks::Services *services = hub();
    return services ? services->GetCallCardManager() : nullptr;
}

ks::gui::addressbook::ContactCardManager *ClientContext::contactCards() const
{
    ks::Services *services = hub();
    return services ? services->GetContactCardManager() : nullptr;
}

ks::gui::calllog::CallLogWidgetManager *ClientContext::callLog() const
{
    ks::Services *services = hub();
    return services ? services->GetCallLogManager() : nullptr;
}

ks::gui::history::BaseConversationsManager *ClientContext::conversations() const
{
    ks::Services *services = hub();
    return services ? services->GetHistoryManager() : nullptr;
}

ks::gui::history::BaseConversationsManager *ClientContext::treatments() const
{
    ks::Services *services = hub();
    return services ? services->GetTreatmentManager() : nullptr;
}

ChatApi::ApiEnvironment *ClientContext::apiEnvironment() const
{
    return hub() ? hub()->GetApiEnvironment() : nullptr;
}

ks::settings::MediaSettings *ClientContext::media() const
{
    ks::Services *services = hub();
    ks::settings::SettingsManager *settings = services ? services->GetClientSettings() : nullptr;
    return settings ? settings->GetMediaSettings() : nullptr;
}

// Goes hub, client settings, media settings, device manager; a null at any step ends the chain
// with null.
ks::settings::CDeviceManager *ClientContext::devices() const
{
    ks::settings::MediaSettings *settings = media();
    return settings ? settings->deviceManager() : nullptr;
}

ProfileSettings *ClientContext::profile() const
{
    ks::Services *services = hub();
    ks::settings::SettingsManager *settings = services ? services->GetClientSettings() : nullptr;
    return settings ? settings->GetProfileSettings() : nullptr;
}

Models::VideoLinks &ClientContext::videoLinks() const
{
    return *m_videoLinks;
}

ks::webpreview::WebPagePreviewManager *ClientContext::linkPreviews() const
{
    ks::Services *services = hub();
    return services ? services->GetWebPagePreviewManager() : nullptr;
}

bool ClientContext::isCatalogueEmoji(const QString &text) const
{
    return !CatalogueEmojiIndex()->EmojiFromText(text).isNull();
}

// Each call makes a new sound player with its own AudioPlayer inside, so stopped is reported
// separately for each.
Models::SoundPlayer *ClientContext::newSoundPlayer(QObject *owner) const
{
    return new ClientSoundPlayer(this, owner);
}

QLocale ClientContext::locale() const
{
    return Utils::appLocale();
}

Models::FloatingCallController::Placement ClientContext::floatingPlacement()
{
    return m_calls->floatingPlacement();
}

// With a hub but no notice manager the text still ends up in the error log. With no hub, as in the
// context from none(), only the debug line is written.
void ClientContext::showError(const QString &text) const
{
    LOG_DEBUG() << text;
    ks::Services *services = hub();
    if (services && services->GetNoticeManager())
        services->GetNoticeManager()->ShowError(text);
    else if (services)
        LOG_ERROR() << text;
}

void ClientContext::notify(Notice kind, const QString &title, const QString &text) const
{
    // A message needs the hub's notice manager and is dropped without one. The other kinds do not
    // use the hub and go on to the general notification below.
    if (kind == Notice::Message) {
        ks::Services *services = hub();
        if (services && services->GetNoticeManager())
            services->GetNoticeManager()->ShowMessage(title, text);
        return;
    }
    // Any kind other than Error is shown as Info, Message having returned above. Note that the
    // text comes before the title here, the reverse of this method's own parameters.
    Utils::showNotification(kind == Notice::Error ? Utils::Error : Utils::Info, text, title, {});
}

void ClientContext::sendEvent(const QString &category, const QString &action) const
{
    ks::Services *services = hub();
    if (services && services->GetTrackerService())
        services->GetTrackerService()->SendEvent(category, action, QString());
}

bool ClientContext::showFile(const QString &path) const
{
    return hub() && common::Shell::ShowFile(path);
}

void ClientContext::addPreviewSource(QAbstractItemModel *model) const
{
    // A model that belongs to no QML engine is skipped without a word, so it has to be tied to an
    // engine before this is called.
    QQmlEngine *engine = model ? qmlEngine(model) : nullptr;
    if (!engine)
        return;
    // The engine gives null for an image provider that was not added, and the cast gives null for
    // one of another class. Each of the two providers is therefore tried on its own, and a missing
    // one does not stop the other.
    if (auto *provider = dynamic_cast<ks::gui::MessagePreviewProvider *>(
            engine->imageProvider(QStringLiteral("preview"))))
        provider->RegisterModel(model);
    // The same model answers for the pictures of its link previews.
    if (auto *provider = dynamic_cast<ks::gui::MessageLinkPreviewProvider *>(
            engine->imageProvider(QStringLiteral("linkPreview"))))
        provider->RegisterModel(model);
}

// What the settings pages' handlers take: over the hub, the glue and the process once build
// made the context; the rest over the context's own services, so empty without them.

AppSettings *ClientContext::appSettings() const
{
    return m_built ? m_built->appSettings.data() : nullptr;
}

bool ClientContext::isLoggedIn() const
{
    ks::login::Login *login = hub() ? hub()->GetSignIn() : nullptr;
    return login && login->IsRegistered();
}

bool ClientContext::isChatRegistered() const
{
    ks::login::Login *login = hub() ? hub()->GetSignIn() : nullptr;
    return login && login->IsChatRegistered();
}

// Does more than answer: when the chat is not registered it also shows the user an error. Use
// isChatRegistered for a silent test.
bool ClientContext::checkChatLogin() const
{
    if (isChatRegistered())
        return true;
    showError(ks::app::ServiceUnavailableText(ks::app::CheckedService::Chat));
    return false;
}

bool ClientContext::chatAllowed() const
{
    const ks::login::Login *signIn = login();
    return signIn && signIn->HasAccessRight(ks::login::AccessRight::ChatAccess);
}

QString ClientContext::sipAccount() const
{
    const ks::login::Login *signIn = login();
    return signIn ? signIn->GetCache().sipId() : QString();
}

// Starts the check on the VPBX session and returns nothing; without a sign-in or a session it does
// nothing.
void ClientContext::checkSipList(const QString &sipId) const
{
    const ks::login::Login *signIn = login();
    if (const auto vpbx = signIn ? signIn->GetVpbxSession() : nullptr)
        vpbx->CheckSipList(sipId);
}

bool ClientContext::outgoingNumberChangeAllowed() const
{
    return ks::login::IsOutgoingNumberChangeAllowed(login());
}

bool ClientContext::receivingMeansChangeAllowed() const
{
    return ks::login::IsReceivingCallMeansChangeAllowed(login());
}

void ClientContext::markAllSeen() const
{
    // The missed calls first: they are counted whether or not the chat is signed in.
    if (auto *history = callLog()) {
        if (const auto updater = history->GetSeenCountUpdater())
            updater->ResetNotSeenCount();
    }
    const ks::login::Login *signIn = login();
    // Messages are marked only while the chat is registered. Otherwise the missed calls have been
    // reset above and the messages stay as they are.
    if (signIn && isChatRegistered())
        ks::gui::history::MarkAllMessagesViewed(signIn->GetChatSession());
}

// Opening a folder needs no hub, only the desktop. Testing Built keeps a context made without
// build from acting on the user's system, and the methods below that use the process or the
// desktop do the same.
bool ClientContext::openFolder(const QUrl &folder) const
{
    return m_built && QDesktopServices::openUrl(folder);
}

// Returns functions, not objects, so each call looks up the sign-in and its session at that moment
// and a later sign-in is seen. Without Built all of them are left unset, and the receiver has to
// allow for that.
ks::settings::PersonalDataCleaner::Services ClientContext::cleanerServices() const
{
    ks::settings::PersonalDataCleaner::Services cleaner;
    if (!m_built)
        return cleaner;
    // The cleaner may outlive the context.
    const HeldContext self(this);
    // Each function that needs the context captures its own copy of self, so none of them relies
    // on the local variable or on the others.
    cleaner.chatRegistered = [self] { return self->isChatRegistered(); };
    cleaner.session = [self]() -> ks::chat::ISessionPtr {
        const ks::login::Login *signIn = self->login();
        return signIn ? signIn->GetChatSession() : nullptr;
    };
    // Captures a copy of the session function and not a reference to the local cleaner, which is
    // gone after the return. The session function has to be assigned first, or an unset one would
    // be copied.
    cleaner.recentCalls = [session = cleaner.session]() -> ks::chat::IRecentCallsPtr {
        const ks::chat::ISessionPtr held = session();
        return held ? held->GetRecentCalls() : nullptr;
    };
    cleaner.personalContacts = [self]() -> ks::addressbook::IAddressBook * {
        ks::addressbook::AddressBookManager *books = self->addressBook();
        return books ? books->GetPersonalAddressBook().data() : nullptr;
    };
    return cleaner;
}

ks::settings::NativeSettings *ClientContext::nativeSettings() const
{
    ks::Services *services = hub();
    ks::settings::SettingsManager *settings = services ? services->GetClientSettings() : nullptr;
    return settings ? settings->GetNativeSettings() : nullptr;
}

void ClientContext::restart() const
{
    if (m_built)
        m_built->glues->monitor.restart();
}

// Three outcomes: an empty list without Built, the application's own list when it has entries, and
// otherwise a list with the single entry ru_RU. The last also covers an application object of
// another class, for which the cast gives null.
QStringList ClientContext::enabledLanguages() const
{
    if (!m_built)
        return {};
    auto *application = qobject_cast<common::app::Application *>(QCoreApplication::instance());
    const QStringList languages = application ? application->GetEnabledLanguages() : QStringList();
    // Without translation files the texts show as written, in Russian.
    return languages.isEmpty() ? QStringList { QStringLiteral("ru_RU") } : languages;
}

QString ClientContext::systemLocaleName() const
{
    return m_built ? common::Shell::LocaleName() : QString();
}

void ClientContext::applyProxy() const
{
    if (!m_built)
        return;
    if (Network *network = Launcher::network())
        network->applyProxySettings();
}

// The caller gets a promise in both cases. Without Built it is already resolved with OtherError;
// otherwise it resolves with the tester's status as an int. Only success is handled in then, so a
// rejection from the check passes on to the caller.
QtPromise::QPromise<int> ClientContext::testProxy(
    const QString &host, quint16 port, const QString &user, const QString &password) const
{
    if (!m_built)
        return QtPromise::resolve(int(ProxyTester::OtherError));
    return ProxyTester::checkProxy(host, port, user, password).then([](ProxyTester *tester) {
        return int(tester->status());
    });
}

void ClientContext::fetchEmailSettings() const
{
    ks::Services *services = hub();
    ks::settings::SettingsManager *settings = services ? services->GetClientSettings() : nullptr;
    if (auto *server = settings ? settings->GetServerSettings() : nullptr)
        server->onSessionRestoredOnline();
}

void ClientContext::sendEmailSettings() const
{
    ks::Services *services = hub();
    ks::settings::SettingsManager *settings = services ? services->GetClientSettings() : nullptr;
    if (auto *server = settings ? settings->GetServerSettings() : nullptr)
        server->sendEmailNotification();
}

bool ClientContext::systemNotificationsAvailable() const
{
    ks::Services *services = hub();
    const ks::app::NoticeManager *notices = services ? services->GetNoticeManager() : nullptr;
    return notices && notices->IsSystemAvailable();
}

// Without call cards the request is dropped, with no notice to the user.
void ClientContext::makeCall(const QString &number, bool video) const
{
    if (auto *cards = callCards())
        cards->MakeCall(number, video);
}

// The application object is used only if it is a ks::Application. In a program with another
// application class, or without Built, nothing is sent.
void ClientContext::sendReport(bool isCallProblem) const
{
    auto *application =
        m_built ? dynamic_cast<ks::Application *>(QCoreApplication::instance()) : nullptr;
    if (application)
        application->SendReport(QString(), isCallProblem);
}

void ClientContext::clearData() const
{
    auto *application =
        m_built ? dynamic_cast<ks::Application *>(QCoreApplication::instance()) : nullptr;
    if (application)
        application->ClearData();
}

QString ClientContext::findProgram(const QString &program) const
{
    return m_built ? QStandardPaths::findExecutable(program) : QString();
}

// True means that the program was started; how it ends is not reported.
bool ClientContext::startDetached(const QString &program, const QStringList &arguments) const
{
    return m_built && QProcess::startDetached(program, arguments);
}

void ClientContext::openUrl(const QUrl &page) const
{
    // QUrl gives the scheme in lower case, so a link typed with HTTPS passes, while http, file and
    // links without a scheme are refused. Only the scheme is logged, which keeps the rest of the
    // link out of the log.
    if (!page.isValid() || page.scheme() != QLatin1String("https")) {
        LOG_WARN() << "Refused to open a link that is not https:" << page.scheme();
        return;
    }
    openExternal(page);
}

// Goes to openExternal directly, because openUrl lets only https through and would refuse a mailto
// link.
void ClientContext::openMail(const QString &address) const
{
    openExternal(QUrl(QStringLiteral("mailto:") + address));
}

void ClientContext::openExternal(const QUrl &link) const
{
    if (m_built)
        tools::url::OpenExternalLink(link);
}

// Gives a reference that callers can use without a null test. The one shared object has no Built,
// so hub() is null in it and requests for services come back empty.
const ClientContext &ClientContext::none()
{
    // Never destroyed: objects may ask it while the program ends.
    static const ClientContext *const empty = new ClientContext(Parts());
    return *empty;
}

// What the call pages' objects take.

ks::Services *ClientContext::hub() const
{
    // Null in three cases: the context has no Built, build was given no hub, or the hub has been
    // destroyed since. Callers test the result each time and should not store it.
    return m_built ? m_built->hub.data() : nullptr;
}

// Unlike showError, leaves just the debug line when there is no notice manager.
void ClientContext::showWarning(const QString &text) const
{
    LOG_DEBUG() << text;
    ks::Services *services = hub();
    if (services && services->GetNoticeManager())
        services->GetNoticeManager()->ShowWarning(text);
}

QSharedPointer<ks::phone::IPeekMeter> ClientContext::microphoneMeter() const
{
    ks::Services *services = hub();
    const auto microphone = services ? ChosenMicrophone(services) : nullptr;
    ks::settings::SettingsManager *settings = services ? services->GetClientSettings() : nullptr;
    ks::settings::DeviceManagerHolder *holder =
        settings ? settings->GetDeviceManagerHolder() : nullptr;
    ks::settings::CDeviceManager *current = holder ? holder->Current() : nullptr;
    // The meter needs both the chosen microphone and the current device manager that can measure
    // it. If either is missing the result is a null pointer.
    if (!microphone || !current)
        return {};
    return current->GetAudioDevicePeekMeter(microphone);
}

bool ClientContext::hasMicrophone() const
{
    ks::Services *services = hub();
    const auto microphone = services ? ChosenMicrophone(services) : nullptr;
    // A device object can exist and still stand for no device, so a pointer that is not null does
    // not suffice.
    return microphone && !ks::settings::IsNullDevice(microphone);
}

QSharedPointer<ks::vpbx::IPersonalAccountUrlResolver> ClientContext::makeResolver(
    const QSharedPointer<ks::vpbx::IVPBX> &session) const
{
    // The hub serves only as a gate here: the resolver is made from the session alone.
    if (!hub())
        return {};
    return ks::vpbx::IPersonalAccountUrlResolver::CreateInstance(session);
}

// Null also when the hub's manager is not of this class, because of the cast. ClientVideoLinks
// then ignores links and answers with empty strings.
VideoCallManager *ClientContext::videoCalls() const
{
    ks::Services *services = hub();
    return services ? qobject_cast<VideoCallManager *>(services->GetVideoCallManager()) : nullptr;
}

QMediaPlayer *ClientContext::mediaPlayer() const
{
    return m_calls->mediaPlayer();
}

// This context has no incubator, so code that asks for one has to work with null.
InteractionIncubator *ClientContext::incubator() const
{
    return nullptr;
}

// What the glue facade reads and the QML bootstrap hands out.

void ClientContext::followSignIn(Glue::Facade &facade) const
{
    // Follows the sign-in and its VPBX login together. As it goes through hub(), it has an effect
    // only once build has moved Built into the context.
    if (ks::login::Login *login = hub() ? hub()->GetSignIn() : nullptr) {
        facade.followLogin(login);
        facade.followVpbxLogin(login->vpbx());
    }
}

QSharedPointer<ks::vpbx::IVPBX> ClientContext::vpbx() const
{
    ks::login::Login *login = hub() ? hub()->GetSignIn() : nullptr;
    return login ? login->GetVpbxSession() : nullptr;
}

void ClientContext::showTitledError(const QString &title, const QString &text) const
{
    if (ks::app::NoticeManager *notices = hub() ? hub()->GetNoticeManager() : nullptr)
        notices->ShowTitledError(title, text);
}

// The click handler is moved on to the notice manager. Without one it is dropped and not called,
// so nothing that must happen may depend on it.
void ClientContext::showInfo(
    const QString &title, const QString &text, std::function<void()> onClicked) const
{
    if (ks::app::NoticeManager *notices = hub() ? hub()->GetNoticeManager() : nullptr)
        notices->ShowInfo(title, text, std::move(onClicked));
}

void ClientContext::startStorage(QThread *thread) const
{
    // Storage is reached through its own instance and not through the hub; the test only keeps it
    // from being started where there is no hub.
    if (hub())
        Storage::instance()->start(thread);
}

Models::ConversationListSortFilterProxyModel *ClientContext::newMainChatList(QObject *parent) const
{
    // The chat page and the folders share the one the facade makes.
    if (!hub())
        return nullptr;
    // Each call makes another list, so sharing relies on the caller keeping the one it got. The
    // cast removes const because this method is const and the list's constructor is handed a
    // context that is not.
    return new Models::ConversationListSortFilterProxyModel(
        const_cast<ClientContext *>(this), parent);
}

Config *ClientContext::config() const
{
    return m_built ? m_built->config : nullptr;
}

// Owned by Built and made only when build had a hub. The pointer is good no longer than the
// context.
ks::gui::IChatSessionSource *ClientContext::chatSource() const
{
    return m_built ? m_built->chatSource.get() : nullptr;
}

QFileIconProvider *ClientContext::fileIcons() const
{
    return m_built ? m_built->icons.get() : nullptr;
}

QObject *ClientContext::loginObject() const
{
    return login();
}

QObject *ClientContext::settingsManager() const
{
    return hub() ? hub()->GetSettingsManager() : nullptr;
}

QObject *ClientContext::noticeManager() const
{
    return hub() ? hub()->GetNoticeManager() : nullptr;
}

// Read from a guarded pointer, so this turns null when the object is destroyed elsewhere.
QObject *ClientContext::reportConsent() const
{
    return m_built ? m_built->reportConsent.data() : nullptr;
}

QObject *ClientContext::loginUtils() const
{
    return m_built ? ks::login::LoginUtils::instance() : nullptr;
}

// Null unless build had a hub with a sign-in and the shell gave a function that makes the form.
// The program keeps the form, so the caller must not delete it.
LoginForm *ClientContext::loginForm() const
{
    return m_built ? m_built->loginForm : nullptr;
}

IWindowSession *ClientContext::windowSession() const
{
    return nullptr;
}

ks::tracker::ITrackerService *ClientContext::trackerService() const
{
    return hub() ? hub()->GetTrackerService() : nullptr;
}

QString ClientContext::windowTitle() const
{
    return {};
}

// The object made in build for the pages, which forwards their events to the hub. trackerService
// gives the hub's service itself.
Tracker *ClientContext::pageTracker() const
{
    return m_built ? m_built->tracker.get() : nullptr;
}

Glue::Glues *ClientContext::glues() const
{
    return m_built ? m_built->glues : nullptr;
}

// Returns what provideToQml has set; the engine argument is not used.
ClientContext *ClientContext::create(QQmlEngine *, QJSEngine *js)
{
    return SingletonInstance<ClientContext>::create(js, "ClientContext");
}

// Sets the context in two places: for the QML singleton, which create returns, and for the models,
// where of looks it up. Both have to name the same object, or pages and C++ objects would work
// with different contexts.
void ClientContext::provideToQml(ClientContext *context)
{
    SingletonInstance<ClientContext>::set(context);
    Models::ModelContext::provide(context);
}

// An object without a QML engine gets null quietly. With an engine, a missing context or one of
// another class also gives null, but create is called first for its message alone and its result
// is ignored.
ClientContext *ClientContext::of(const QObject *object)
{
    if (!object || !qmlEngine(object))
        return nullptr;
    auto *context = qobject_cast<ClientContext *>(Models::ModelContext::of(object));
    if (!context)
        create(nullptr, nullptr); // says that none was given
    return context;
}

// Qt calls this before the object's QML properties are set, so setters can already use m_context.
// The cast goes through the finished object because this class is not itself a QObject; it would
// not work from a constructor. The context may be null.
void ContextAttached::classBegin()
{
    m_context = ClientContext::of(dynamic_cast<const QObject *>(this));
    beginWithContext(m_context);
}

// Runs after the properties are set and uses the context found in classBegin, so both steps see
// the same one. Qt makes these two calls only for objects created by QML; one made in C++ needs
// them from its maker, in this order.
void ContextAttached::componentComplete()
{
    attachContext(m_context);
}

} // namespace QmlApp
