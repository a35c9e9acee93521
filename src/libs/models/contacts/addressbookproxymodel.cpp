/*
 * Connects the address-book list to the running client by answering the base model's and the
 * actions' callbacks from a shared Link, which looks each service up at the moment of the call.
 * The Link is built before any context is known, so login, session and book lookups give null
 * until attachContext() sets one, while settings can still come from the facade. attachContext()
 * then wires settings, books, rights and chat features in turn. Later signals from the facade, the
 * book manager and the chat profile run the same binding and refresh steps again, so those steps
 * have to bear repetition.
 */
#include "models/contacts/addressbookproxymodel.h"

#include "kschat/iconversation.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/icallpresencemonitor.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "libks/call/callcardmanager.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/login/login.h"
#include "models/glue/facade.h"
#include "settings/profilesettings/addressbooksettings.h"
#include "settings/profilesettings/profilesettings.h"
#include "vpbx/ivpbx.h"

namespace Models {

/// What the proxy's and the actions' sources read: the client context, set once the page is
/// complete (the sources are made before the object is).
struct AddressBookProxyModel::Link
{
    // A QPointer turns null when the context is destroyed, so the callbacks below that test it do
    // nothing instead of reaching a dead object.
    QPointer<ModelContext> context;

    ks::login::Login *login() const { return context ? context->login() : nullptr; }
    ks::addressbook::AddressBookManager *books() const
    {
        return context ? context->addressBook() : nullptr;
    }
    // The session is asked for on each call and not kept, so a callback made before sign-in sees
    // the session that exists when it runs.
    ks::chat::ISessionPtr session() const
    {
        ks::login::Login *held = login();
        return held ? held->GetChatSession() : ks::chat::ISessionPtr();
    }
    // An empty token stands for both "no login" and "no VPBX session"; callers cannot tell the two
    // apart.
    QString vpbxToken() const
    {
        ks::login::Login *held = login();
        const auto vpbx = held ? held->GetVpbxSession() : nullptr;
        return vpbx ? vpbx->GetAuthToken() : QString();
    }
    // Without a login each right reads as denied. The number is cast straight to AccessRight, so
    // the constants callers pass have to match that enum.
    bool hasRight(int right) const
    {
        ks::login::Login *held = login();
        return held && held->HasAccessRight(ks::login::AccessRight(right));
    }
    QSharedPointer<ks::addressbook::ICallPresenceMonitor> callPresence() const
    {
        ks::addressbook::AddressBookManager *held = books();
        return held ? held->GetCallPresenceMonitor()
                    : QSharedPointer<ks::addressbook::ICallPresenceMonitor>();
    }
    // A missing session or profile reads as "feature absent". Rows learn of a feature that arrives
    // later through availabilityChanged(), which followChatFeatures() calls.
    bool hasChatFeature(int feature) const
    {
        const ks::chat::ISessionPtr held = session();
        const ks::chat::IProfilePtr profile = held ? held->GetProfile() : ks::chat::IProfilePtr();
        return profile && profile->HasFeature(feature);
    }
    // The context's own profile settings win; the facade's are the fallback, also when there is no
    // context at all.
    ProfileSettings *profile() const
    {
        ProfileSettings *held = context ? context->profile() : nullptr;
        return held ? held : Glue::Facade::profileSettings();
    }
    AddressBookSettings *settings() const
    {
        ProfileSettings *held = profile();
        return held ? held->addressBook() : nullptr;
    }

    AddressBookModel::Sources modelSources() const;
    AddressBookActions::Sources actionSources() const;
};

// The callbacks capture the raw Link pointer and own nothing, so they may run only while the Link
// lives. Sources::reportSearchTime stays empty here, which the struct permits.
AddressBookModel::Sources AddressBookProxyModel::Link::modelSources() const
{
    AddressBookModel::Sources sources;
    sources.hasAccessRight = [this](int right) { return hasRight(right); };
    sources.hasChatFeature = [this](int feature) { return hasChatFeature(feature); };
    // With no settings the list is empty, and the proxy's type check then hides employees,
    // personal contacts and favourites alike.
    sources.shownContactTypes = [this] {
        QList<int> types;
        if (AddressBookSettings *held = settings()) {
            for (const auto type : held->showAddressBookContactTypes())
                types.append(int(type));
        }
        return types;
    };
    sources.shownExternalSources = [this] {
        AddressBookSettings *held = settings();
        return held ? held->showAddressBookExternalContactTypes() : QStringList();
    };
    sources.hasConversation = [this](const QString &account) {
        const ks::chat::ISessionPtr held = session();
        return held && held->GetConversation(account);
    };
    sources.isMuted = [this](const QString &account) {
        const ks::chat::ISessionPtr held = session();
        const ks::chat::IConversationPtr conversation =
            held ? held->GetConversation(account) : ks::chat::IConversationPtr();
        return conversation && conversation->IsMuted();
    };
    sources.ownContactId = [this] {
        ks::addressbook::AddressBookManager *held = books();
        const ks::addressbook::IContactPtr own =
            held ? held->GetProfileContact() : ks::addressbook::IContactPtr();
        return own ? own->GetId() : QString();
    };
    sources.showError = [this](const QString &text) {
        if (context)
            context->showError(text);
    };
    // The return type is spelled out because `return {}` gives the compiler nothing to deduce and
    // the two books come from different getters.
    sources.newContactBook = [this](bool external) -> ks::addressbook::IAddressBookPtr {
        ks::addressbook::AddressBookManager *held = books();
        if (!held)
            return {};
        if (external)
            return held->GetExternalAddressBook();
        return held->GetPersonalAddressBook();
    };
    sources.trackEvent = [this](const QString &category, const QString &action) {
        if (context)
            context->sendEvent(category, action);
    };
    // The raw pointer carries no ownership: the shared pointer it is taken from ends with this
    // statement, so it stays valid only while something else holds the conversation.
    sources.conversationObject = [this](const QString &account) -> QObject * {
        const ks::chat::ISessionPtr held = session();
        return held ? held->GetConversation(account).data() : nullptr;
    };
    // `receiver` is the connection's context, so Qt drops the callback when either object dies.
    // Each call adds another connection, as a functor cannot be connected uniquely; a caller has
    // to follow a conversation once. An object that is no IConversation is ignored.
    sources.followConversation = [](QObject *conversation, QObject *receiver,
                                     std::function<void()> changed) {
        if (auto *chat = qobject_cast<ks::chat::IConversation *>(conversation))
            QObject::connect(chat, &ks::chat::IConversation::changed, receiver, std::move(changed));
    };
    sources.isTalking = [this](const ks::addressbook::IContactPtr &contact) {
        const auto monitor = callPresence();
        return monitor && monitor->IsOnline(contact, ks::addressbook::ContactsView);
    };
    sources.watchContact = [this](const ks::addressbook::IContactPtr &contact) {
        if (const auto monitor = callPresence())
            monitor->SetAddressBookContact(contact);
    };
    sources.historyNumbers = [this](const ks::addressbook::IContactPtr &contact) {
        ks::gui::history::BaseConversationsManager *manager =
            context ? context->conversations() : nullptr;
        return manager ? manager->GetHistoryNumbers(contact)
                       : ks::addressbook::IContactNumberList();
    };
    return sources;
}

AddressBookActions::Sources AddressBookProxyModel::Link::actionSources() const
{
    AddressBookActions::Sources sources;
    // The link is given a getter and not the manager itself, because the context is still null
    // when the constructor runs this.
    sources.conversations = std::make_shared<ks::gui::history::ConversationsManagerLink>(
        [this]() -> ks::gui::history::IConversationsManager * {
            return context ? context->conversations() : nullptr;
        });
    sources.conversationOf = [this](const QString &account) {
        const ks::chat::ISessionPtr held = session();
        return held ? held->GetConversation(account) : ks::chat::IConversationPtr();
    };
    // Without a context or a card manager the request is dropped without a message.
    sources.makeCall = [this](const QString &number, bool video) {
        if (auto *cards = context ? context->callCards() : nullptr)
            cards->MakeCall(number, video, false);
    };
    sources.hasAccessRight = [this](int right) { return hasRight(right); };
    sources.trackEvent = [this](const QString &category, const QString &action) {
        if (context)
            context->sendEvent(category, action);
    };
    // Tells the user about the failure itself, so a caller that gets false can simply stop.
    sources.checkChatLogin = [this] {
        ks::login::Login *held = login();
        if (held && held->IsChatRegistered())
            return true;
        if (context)
            context->showError(QObject::tr("Сервис временно недоступен"));
        return false;
    };
    sources.showError = [this](const QString &text) {
        if (context)
            context->showError(text);
    };
    sources.session = [this] { return session(); };
    sources.vpbxToken = [this] { return vpbxToken(); };
    // The token is read at the time of the request and is empty when there is no VPBX session.
    sources.requestVcsLink = [this] {
        if (const ks::chat::ISessionPtr held = session())
            held->RequestVcsLink(vpbxToken());
    };
    return sources;
}

// Delegates so that the Link exists before the base class is constructed: the base takes its
// sources as a constructor argument, when no member of this class is initialised yet.
AddressBookProxyModel::AddressBookProxyModel(QObject *parent)
    : AddressBookProxyModel(std::make_shared<Link>(), parent)
{
}

// The base constructor already calls hasChatFeature() for the invitation row; with no context set
// that answers false, so the row starts hidden.
AddressBookProxyModel::AddressBookProxyModel(const std::shared_ptr<Link> &link, QObject *parent)
    : AddressBookSortFilterProxyModel(link->modelSources(), parent)
    , m_link(link)
    , m_actions(new AddressBookActions(this, link->actionSources(), this))
{
    Glue::Facade *facade = Glue::Facade::instance();
    connectFacade(facade);
    // Either signal may complete what the handler looks for, a login or a registered chat, so both
    // run it again.
    if (facade) {
        connect(
            facade, &Glue::Facade::loginReady, this, &AddressBookProxyModel::followChatFeatures);
        connect(facade, &Glue::Facade::chatRegistered, this,
            &AddressBookProxyModel::followChatFeatures);
    }
}

// Waiting needs a login: signed out gives false, as no answer is coming. Signed in with the chat
// unregistered, or with the manager unbound or uninitialised, gives true; once all of these hold
// it gives false again.
void AddressBookProxyModel::followBookAnswer()
{
    ks::login::Login *login = m_link->login();
    const bool answered =
        login && login->IsChatRegistered() && m_boundManager && m_boundManager->IsInitialized();
    addressBookModel()->setWaitingForBook(login && !answered);
}

// Runs on attaching and again on each facade signal. The session and profile connections are
// therefore unique and the feature subscription is renewed, otherwise one change would refresh the
// rows several times over.
void AddressBookProxyModel::followChatFeatures()
{
    followBookAnswer();
    addressBookModel()->availabilityChanged();
    const ks::chat::ISessionPtr session = m_link->session();
    // The session may come after the page: video-call answers are followed from then on.
    if (session) {
        m_actions->connectChatSession(session.data());
        // A chat started later gives its contact's card the chat's own entries.
        connect(session.data(), &ks::chat::ISession::conversationCreated, this,
            &AddressBookProxyModel::followCreatedConversation, Qt::UniqueConnection);
    }
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    // Stands before the null check so that a profile that is gone also takes the invitation row
    // away.
    refreshPromoInviteContact();
    if (!profile)
        return;
    connect(profile.data(), &ks::chat::IProfile::changed, this,
        &AddressBookProxyModel::refreshPromoInviteContact, Qt::UniqueConnection);
    // Drops the subscription of an earlier run before making the new one.
    profile->UnsubscribeFeatures(this);
    profile->SubscribeFeatures(this,
        { ks::chat::IProfile::SmsAndFax, ks::chat::IProfile::InvitePromotion },
        [this](const ks::chat::IProfile::FeatureMap &) {
            addressBookModel()->availabilityChanged();
            refreshPromoInviteContact();
        });
}

// A named method because Qt::UniqueConnection compares member-function pointers and does not work
// with lambdas.
void AddressBookProxyModel::followCreatedConversation()
{
    addressBookModel()->conversationCreated();
}

AddressBookProxyModel::~AddressBookProxyModel() = default;

// Goes through the same callback as the filter, so the page and the list read the types in one
// way.
QList<int> AddressBookProxyModel::shownContactTypes() const
{
    return m_link->modelSources().shownContactTypes();
}

QStringList AddressBookProxyModel::shownSources() const
{
    AddressBookSettings *settings = m_link->settings();
    return settings ? settings->showAddressBookExternalContactTypes() : QStringList();
}

// Does not refresh the list itself: attachContext() connected refreshContactTypes() to the
// settings' change signal.
void AddressBookProxyModel::setShownContactTypes(const QList<int> &types)
{
    AddressBookSettings *settings = m_link->settings();
    if (!settings)
        return;
    QList<settings::AddressBookContactType> kept;
    for (const int type : types)
        kept.append(settings::AddressBookContactType(type));
    settings->setShowAddressBookContactTypes(kept);
    // profile() cannot be null here, since settings() was reached through it.
    m_link->profile()->commitSection(ProfileSettings::AddressBook);
}

void AddressBookProxyModel::setShownSources(const QStringList &sources)
{
    AddressBookSettings *settings = m_link->settings();
    if (!settings)
        return;
    settings->setShowAddressBookExternalContactTypes(sources);
    m_link->profile()->commitSection(ProfileSettings::AddressBook);
}

// The context has to be stored first, as each Link lookup starts from it. The unique connections
// let a second call with the same settings pass without doubling the signals.
void AddressBookProxyModel::attachContext(ModelContext *context)
{
    m_link->context = context;
    // Each settings signal has two receivers: the property notifier that QML reads, and the
    // proxy's own sorting and filtering.
    if (AddressBookSettings *settings = m_link->settings()) {
        connect(settings, &AddressBookSettings::showAddressBookContactTypesChanged, this,
            &AddressBookProxyModel::shownContactTypesChanged, Qt::UniqueConnection);
        connect(settings, &AddressBookSettings::showAddressBookExternalContactTypesChanged, this,
            &AddressBookProxyModel::shownSourcesChanged, Qt::UniqueConnection);
        connect(settings, &AddressBookSettings::showAddressBookContactTypesChanged, this,
            &AddressBookProxyModel::refreshContactTypes, Qt::UniqueConnection);
        connect(settings, &AddressBookSettings::showAddressBookExternalContactTypesChanged, this,
            &AddressBookProxyModel::refreshContactTypes, Qt::UniqueConnection);
    }
    if (context && context->contactCards())
        m_actions->connectCardManager(context->contactCards());
    // The first binding is not forced; the manager's `initialized` signal binds again with force.
    bindBooks(false);
    // Called by hand because the user may have signed in before the page was made, in which case
    // no userChanged needs to follow.
    onUserChanged();
    followChatFeatures();
}

// Connects to a manager the first time it is seen, but hands its books to the model on each call.
void AddressBookProxyModel::bindBooks(bool force)
{
    ks::addressbook::AddressBookManager *books = m_link->books();
    // The comparison keeps the lambdas below from being connected twice: `initialized` calls this
    // method again with the same manager, and lambda connections cannot be made unique.
    if (books && books != m_boundManager) {
        m_boundManager = books;
        if (const auto monitor = books->GetCallPresenceMonitor())
            connect(monitor.data(), &ks::addressbook::ICallPresenceMonitor::presenceUpdated, this,
                [this](const QString &sipId) { addressBookModel()->callPresenceUpdated(sipId); });
        connect(books, &ks::addressbook::AddressBookManager::initialized, this,
            [this] { bindBooks(true); });
        // The waiting state is worked out again after clearing, since the manager may no longer
        // report itself initialised.
        connect(books, &ks::addressbook::AddressBookManager::cleared, this, [this] {
            addressBookModel()->clearAll();
            followBookAnswer();
        });
    }
    if (!books)
        return;
    addressBookModel()->setAddressBooks(
        books->GetPersonalAndEmployeesAddressBook(), books->GetExternalAddressBook(), force);
    // Comes after m_boundManager is set, which followBookAnswer() reads; without that the page
    // would go on waiting.
    followBookAnswer();
}

} // namespace Models
