/*
 * Connects a running client's hub to its notices, sounds, tray icon and badges. WireChatNotices
 * does the wiring: it gives the notice manager its presenters, binds the managers' signals to the
 * window's glue and feeds the badge counters from the history and treatment watchers. The counters
 * see a WatcherConversationSource instead of a watcher, so a watcher can be swapped or dropped
 * under them. What depends on the signed-in user is read through functions or refreshed by the
 * login's signals, and callbacks that can outlive the hub, login or glue hold them weakly.
 */
#include "qmlapp/services/chatnotices.h"

#include "composer/textinputhandler.h"
#include "kschat/iconversation.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/app/iloginservice.h"
#include "libks/app/isettingsmanager.h"
#include "libks/app/noticemanager.h"
#include "libks/app/services.h"
#include "libks/gui/emoji/emojiindex.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"
#include "libks/gui/history/base/controllers/totalmessagescountercontroller.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/gui/history/historywidgetmanager.h"
#include "libks/gui/trayicon.h"
#include "models/glue/uiglue.h"
#include "qmlapp/notify/qmlnotificationbackend.h"
#include "qmlapp/notify/systemnotificationbackend.h"
#include "qmlapp/services/noticepresenter.h"
#include "qmlapp/services/noticesound.h"
#include "qmlapp/services/uitrayicon.h"
#include "qmlapp/singletoninstance.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

namespace QmlApp {

WatcherConversationSource::~WatcherConversationSource() = default;

// Swaps the watcher and makes the change look like ordinary list traffic. With conversations A and
// B in the old watcher and C in the new one, a listener gets A and B as removed, then C as added.
void WatcherConversationSource::SetWatcher(
    QSharedPointer<ks::gui::history::BaseConversationsChangesWatcher> watcher)
{
    using Watcher = ks::gui::history::BaseConversationsChangesWatcher;
    // Setting the same watcher again must not replay its list as removed and added.
    if (watcher == m_watcher)
        return;
    if (m_watcher) {
        m_watcher->disconnect(this);
        const ks::chat::IConversationPtrList old = m_watcher->GetConversations();
        // The list is copied out before the reset and announced after it, so a listener that calls
        // GetConversations() meanwhile gets an empty list, not the departing one.
        m_watcher.reset();
        emit conversationsRemoved(old);
    }
    m_watcher = std::move(watcher);
    if (!m_watcher)
        return;
    connect(m_watcher.data(), &Watcher::conversationsAdded, this,
        &ConversationListSource::conversationsAdded);
    connect(m_watcher.data(), &Watcher::conversationsRemoved, this,
        &ConversationListSource::conversationsRemoved);
    // The connections above tell of later changes; what the watcher already holds has to be
    // announced here.
    emit conversationsAdded(m_watcher->GetConversations());
}

ks::chat::IConversationPtrList WatcherConversationSource::GetConversations() const
{
    return m_watcher ? m_watcher->GetConversations() : ks::chat::IConversationPtrList();
}

ks::chat::ISessionPtr WatcherConversationSource::GetSession() const
{
    return m_watcher ? m_watcher->GetSession() : ks::chat::ISessionPtr();
}

// The counters take raw pointers to their sources. The header declares the sources first, so they
// are built before the counters and destroyed after them; keep that order.
NotificationCounters::NotificationCounters(QObject *parent)
    : QObject(parent)
    , m_chatSource(std::make_unique<WatcherConversationSource>())
    , m_mccSource(std::make_unique<WatcherConversationSource>())
    , m_chat(std::make_unique<ks::ChatNotificationCounter>(m_chatSource.get()))
    , m_mcc(std::make_unique<ks::MccNotificationCounter>(m_mccSource.get()))
    , m_callLog(std::make_unique<ks::CallLogNotificationCounter>())
{
}

NotificationCounters::~NotificationCounters() = default;

void NotificationCounters::provideToQml(NotificationCounters *counters)
{
    SingletonInstance<NotificationCounters>::set(counters);
}

void FollowPublicChatFeature(
    const QSharedPointer<ks::chat::ISession> &session, Glue::UiGlue *ui, QObject *context)
{
    using Profile = ks::chat::IProfile;
    const ks::chat::IProfilePtr profile = ks::gui::history::GetProfile(session);
    if (!profile || !ui || !context)
        return;
    // The current value is set before subscribing, so the glue does not wait for a first change.
    ui->setShowNewPublicChat(profile->HasFeature(Profile::NewPublicChat));
    profile->SubscribeFeatures(context, { Profile::NewPublicChat },
        [ui = QPointer<Glue::UiGlue>(ui)](const Profile::FeatureMap &features) {
            // The glue may be gone while the context still lives. A feature absent from the update
            // counts as off.
            if (ui)
                ui->setShowNewPublicChat(features.value(Profile::NewPublicChat, false));
        });
}

void WireChatNotices(ks::Services *hub, Glue::UiGlue *ui, NotificationCounters *counters)
{
    if (!hub)
        return;
    // Each chat sign-in has its own profile: the subscription of the previous one goes.
    if (ks::app::ILoginService *login = hub->GetLogin(); login && ui) {
        // The context sits behind a shared pointer because connect() keeps a copy of this lambda
        // while the direct call below runs another, and both must see the same object. A later run
        // can then delete what the first one created, which ends its subscription.
        const auto follow = [login = QPointer<ks::app::ILoginService>(login),
                                ui = QPointer<Glue::UiGlue>(ui),
                                context = std::make_shared<QPointer<QObject>>()] {
            // Dropped before the checks, so a run without a registered chat also ends the old
            // subscription.
            delete context->data();
            if (!login || !ui || !login->IsChatRegistered())
                return;
            *context = new QObject(ui);
            FollowPublicChatFeature(login->GetChatSession(), ui, context->data());
        };
        QObject::connect(login, &ks::app::ILoginService::chatRegistered, ui, follow);
        // Covers a chat that registered before this wiring.
        follow();
    }
    using History = ks::gui::history::HistoryWidgetManager;
    // Read at each notice: the profile changes with the signed-in user.
    const auto profileOf = [hub = QPointer<ks::Services>(hub)]() -> ProfileSettings * {
        ks::app::ISettingsManager *settings = hub ? hub->GetSettingsManager() : nullptr;
        return settings ? settings->GetProfileSettings() : nullptr;
    };
    if (ks::app::NoticeManager *notices = hub->GetNoticeManager()) {
        notices->SetPresenters(
            new BackendNoticePresenter(new ks::gui::notify::QmlNotificationBackend()),
            new BackendNoticePresenter(new ks::gui::notify::SystemNotificationBackend()));
        notices->SetUseSystemNotifications([profileOf] {
            ProfileSettings *profile = profileOf();
            return profile && profile->useSystemNotifications();
        });
        // Read when a notice is first cut, not at sign-in: few notices are long.
        notices->SetEmojiIndex(std::function<std::shared_ptr<const ks::gui::emoji::EmojiIndex>()>(
            &CatalogueEmojiIndex));
        if (ui)
            QObject::connect(
                notices, &ks::app::NoticeManager::openTicket, ui, &Glue::UiGlue::openBpmTicket);
    }
    auto *sound = new NoticeSound(
        [profileOf] {
            ProfileSettings *profile = profileOf();
            return profile && profile->sound() ? profile->sound()->speaker() : QString();
        },
        hub);
    QObject::connect(hub, &ks::Services::notificationSoundRequested, sound, &NoticeSound::Play);
    History *history = hub->GetHistoryManager();
    if (history && ui) {
        QObject::connect(history, &History::activateApp, ui, &Glue::UiGlue::activate);
        QObject::connect(history, &History::openTab, ui, &Glue::UiGlue::showHistory);
        QObject::connect(history->GetApplicationIconController(),
            &ks::gui::history::ApplicationIconController::totalChanged, ui,
            &Glue::UiGlue::emitNotifyTaskbarButtonAboutPainting);
    }
    using Treatments = ks::gui::history::TreatmentWidgetManager;
    Treatments *treatments = hub->GetTreatmentManager();
    if (treatments && ui)
        QObject::connect(treatments, &Treatments::openTreatmentsTab, ui, [ui] {
            ui->showTreatments();
            ui->activate();
        });
    // The main window's UiTrayIcon takes the tray's menu over.
    UiTrayIcon::provideTrayIcon([hub = QPointer<ks::Services>(hub)] {
        return hub ? hub->GetTrayIcon() : QSharedPointer<ks::gui::TrayIcon>();
    });
    // Counters are optional and nothing above needs them, so this return comes after the rest of
    // the wiring.
    if (!counters)
        return;
    if (history)
        counters->chatSource()->SetWatcher(history->GetChangesWatcher());
    if (treatments) {
        const auto watcher = treatments->GetTreatmentsWatcher();
        counters->mccSource()->SetWatcher(watcher);
        QObject::connect(watcher.data(),
            &ks::gui::history::TreatmentsChangesWatcher::sessionStarted, counters->mcc(),
            &ks::MccNotificationCounter::OnSessionChanged);
    }
    // The watchers hold the chat session: let it go with the hub.
    QObject::connect(hub, &QObject::destroyed, counters, [counters] {
        // Emptying a source also announces its conversations as removed. The counters are the
        // connection's context, so nothing runs if they die before the hub.
        counters->chatSource()->SetWatcher({});
        counters->mccSource()->SetWatcher({});
    });
    if (ks::app::ILoginService *login = hub->GetLogin()) {
        // One handler serves both signals because it reads the login's state instead of relying on
        // which signal fired: with the chat registered the counter gets that session's recent
        // calls, otherwise a null pointer in place of the former log.
        const auto follow = [counters = QPointer<NotificationCounters>(counters),
                                login = QPointer<ks::app::ILoginService>(login)] {
            if (!counters)
                return;
            const ks::chat::ISessionPtr session =
                login && login->IsChatRegistered() ? login->GetChatSession() : nullptr;
            counters->callLog()->SetRecentCalls(
                session ? session->GetRecentCalls() : ks::chat::IRecentCallsPtr());
        };
        QObject::connect(login, &ks::app::ILoginService::chatRegistered, counters, follow);
        QObject::connect(login, &ks::app::ILoginService::unregistered, counters, follow);
        follow();
    }
}

} // namespace QmlApp
