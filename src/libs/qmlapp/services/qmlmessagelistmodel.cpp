/*
 * Connects the conversation's message list to the running client. attachContext finds the
 * services, and Attach then turns them into an environment of callbacks, wires the signals for
 * meetings, call records, window state and sign-in, and starts the model at once if a chat session
 * exists. Most callbacks go through a guarded pointer to the services and ask for the wanted
 * manager at the time of the call, so they yield an empty or false result, or do nothing, when it
 * is absent. The paste callback instead reads the chooser that the page sets as a property.
 */
#include "services/qmlmessagelistmodel.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "client/videocallmanager.h"
#include "common/tools/externallink.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/login/login.h"
#include "models/glue/uiglue.h"
#include "models/messages/chatdownloads.h"
#include "services/callservices.h"
#include "services/imagetextpastechooser.h"

namespace QmlApp {

QmlMessageListModel::QmlMessageListModel(QObject *parent)
    : Models::MessageListModel(parent)
{
}

void QmlMessageListModel::attachContext(const ClientContext *context)
{
    // Attach makes signal connections, so running it a second time would deliver each signal
    // twice. A context that yielded no services leaves this open for a later one.
    if (m_services)
        return;
    // Set before Attach, which builds the download and fetch callbacks from it.
    m_context = context;
    m_services = callsOf(context);
    Attach();
}

void QmlMessageListModel::Attach()
{
    if (!m_services)
        return;
    // The callbacks capture this guarded copy rather than the raw member, so they see null once
    // the services are destroyed.
    QPointer<CallServices> services = m_services;
    Models::MessageListEnvironment environment;
    environment.session = [services] {
        auto *login = services ? services->login() : nullptr;
        return login ? login->GetChatSession() : ks::chat::ISessionPtr();
    };
    // Signed in, or signing in again: the chat went with its connection, not by a sign-out.
    environment.connectionLost = [services] {
        auto *login = services ? services->login() : nullptr;
        using State = ks::login::Login::State;
        return login &&
            (login->GetState() == State::kRegistered || login->GetState() == State::kRegistering);
    };
    environment.showError = [services](const QString &text) {
        if (services)
            services->showError(text);
    };
    environment.track = [services](const QString &category, const QString &action) {
        if (services)
            services->sendEvent(category, action);
    };
    // The model lets only web and mail links through.
    environment.openUrl = [](const QUrl &url) { return tools::url::OpenExternalLink(url); };
    environment.showFile = [services](const QString &path) {
        return services && services->showFile(path);
    };
    environment.call = [services](const QString &number) {
        if (auto *cards = services ? services->callCards() : nullptr)
            cards->MakeCall(number, false);
    };
    environment.linkPreviews = [services] { return services ? services->webPreviews() : nullptr; };
    environment.newContact = [services](const ks::addressbook::IContactPtr &contact) {
        if (auto *cards = services ? services->contactCards() : nullptr)
            cards->NewContact(contact);
    };
    environment.download = Models::chatAttachmentDownload(m_context);
    environment.fetch = Models::chatAutomaticFetch(m_context);
    environment.sendFax = [services](const QString &number, const QString &account) {
        if (auto *conversations = services ? services->conversations() : nullptr)
            conversations->SendFax(number, account);
    };
    // The meeting site's join address and the web site's meetings page, as the video-call
    // manager knows them.
    environment.meetingAddresses = [services] {
        QStringList addresses;
        const VideoCallManager *videoCalls = services ? services->videoCalls() : nullptr;
        // No video-call manager means an empty list; below, an empty join host or web address is
        // likewise left out instead of being added as a blank entry.
        if (!videoCalls)
            return addresses;
        const QString joinHost = videoCalls->joinHost();
        if (!joinHost.isEmpty())
            addresses.append(joinHost);
        QString site = videoCalls->ksWebUrl();
        // Removes every trailing slash so that the suffix joins cleanly: "site//" becomes "site"
        // and then "site/meetings". An address made only of slashes ends up empty and is skipped.
        while (site.endsWith(QLatin1Char('/')))
            site.chop(1);
        if (!site.isEmpty())
            addresses.append(site + QStringLiteral("/meetings"));
        return addresses;
    };
    environment.meetingJoinAddress = [services] {
        const VideoCallManager *videoCalls = services ? services->videoCalls() : nullptr;
        return videoCalls ? videoCalls->joinHost() : QString();
    };
    environment.clipboard = [] { return QGuiApplication::clipboard(); };
    // Reads m_chooser at paste time, so a chooser set or replaced after Attach is the one used.
    // False means the chooser was not engaged: there is none, or the content does not hold both
    // text and an image.
    environment.offerTextOrPicture = [this](const QMimeData *content,
                                         const ks::chat::IConversationPtr &conversation) {
        ImageTextPasteChooser *chooser = m_chooser.data();
        if (!chooser || !ImageTextPasteChooser::hasTextAndImage(content))
            return false;
        chooser->reset();
        chooser->setMimeData(content);
        chooser->setConversation(conversation);
        return true;
    };
    // A forward to somebody without a chat yet: the controller starts it and the chats tab
    // opens it when it arrives.
    environment.startChat = [services](const QString &account) {
        if (auto *conversations = services ? services->conversations() : nullptr)
            conversations->SendChatMessage(account);
    };
    // A clicked meeting link opens as a meeting through the video-call manager.
    connect(this, &Models::MessageListModel::openVideoLink, this, [services](const QString &link) {
        if (VideoCallManager *videoCalls = services ? services->videoCalls() : nullptr)
            videoCalls->openVideoLink(link);
    });
    connect(this, &Models::MessageListModel::openChatVideoLink, this,
        [services](const QString &link, const QString &account) {
            if (VideoCallManager *videoCalls = services ? services->videoCalls() : nullptr)
                videoCalls->openChatVideoLink(link, account);
        });
    // A call record from the call history: the chat tab asks where it goes.
    if (auto *conversations = m_services->conversations())
        connect(conversations, &ks::gui::history::BaseConversationsManager::forwardRecord, this,
            [this](const QString &sid) {
                // The mode is checked when the record arrives, not when connecting, so a change of
                // mode takes effect without reconnecting.
                if (!mccMode())
                    emit forwardRecord(sid);
            });
    // Walks the watcher's calls and returns the first whose sid matches, or null if none does. An
    // empty sid is turned away first, as it would otherwise match a call that has no sid.
    environment.callRecord = [services](const QString &sid) -> ks::chat::IMessagePtr {
        auto *callLog = services ? services->callLog() : nullptr;
        const auto watcher = callLog ? callLog->GetCallLogWatcher() : nullptr;
        if (!watcher || sid.isEmpty())
            return {};
        for (const auto &call : watcher->GetCalls()) {
            if (ks::gui::history::GetSid(call) == sid)
                return call;
        }
        return {};
    };
    // A message counts as seen only in the active window; without one, as soon as shown.
    if (QPointer<Glue::UiGlue> ui = m_services->parts().uiGlue) {
        // Once the glue object is destroyed the window counts as inactive.
        environment.windowActive = [ui] { return ui && ui->isActiveWindow(); };
        connect(
            ui, &Glue::UiGlue::activeWindowChanged, this, &QmlMessageListModel::windowStateChanged);
        connect(ui, &Glue::UiGlue::tabChanged, this, &QmlMessageListModel::windowStateChanged);
    }
    // The environment must be in place before initialize runs, whether directly below or from the
    // chatRegistered signal.
    setEnvironment(std::move(environment));
    auto *login = m_services->login();
    // Without a login the environment stays set, but there is no sign-in to follow.
    if (!login)
        return;
    connect(login, &ks::login::Login::chatRegistered, this, &QmlMessageListModel::initialize);
    connect(login, &ks::login::Login::chatUnregistered, this, &QmlMessageListModel::onUnregistered);
    // The session may have been there before the connections above were made, in which case no
    // signal is due and the model has to be started here.
    if (login->GetChatSession())
        initialize();
}

QObject *QmlMessageListModel::imageTextPasteChooser() const
{
    return m_chooser.data();
}

void QmlMessageListModel::setImageTextPasteChooser(QObject *object)
{
    // An object of another type casts to null, so passing one clears the chooser just as null
    // does.
    auto *chooser = qobject_cast<ImageTextPasteChooser *>(object);
    if (m_chooser == chooser)
        return;
    // Held without ownership: the pointer turns null when the chooser is destroyed.
    m_chooser = chooser;
    emit imageTextPasteChooserChanged();
}

} // namespace QmlApp
