/*
 * Fills a flat list model with the chats of a chat session and keeps it in step with that
 * session's signals. Initialize binds to the session and builds the rows under one model reset;
 * Unbind undoes the connections and empties the model. Each row is an item whose signals pass
 * through EmitRowChanged, which gathers them and announces them together from a queued call. A
 * list of sort keys runs parallel to the rows and must change with them. The open chat is known by
 * its account, from which its call state and SMS destination are worked out anew.
 */
#include "models/conversations/conversationlistmodel.h"

#include <algorithm>

#include <QtCore/QJsonObject>
#include <QtCore/QVariant>

#include "kschat/iconversation.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/historycontextmanager.h"
#include "libks/gui/history/base/utils/profilehelpers.h"

namespace Models {

namespace {

// Serves both as a JSON key and as a property name on the conversation, so marking, testing and
// clearing must all use this one constant.
const char *const kConversationListModelNotJoined = "not_joined_public_conversation";

} // namespace

ConversationListModel::ConversationListModel(QObject *parent)
    : AbstractDataModel(parent)
    , m_environment(QSharedPointer<ChatListEnvironment>::create())
{
    setCanFetchMore(false);
}

ConversationListModel::~ConversationListModel() = default;

// The order matters: Unbind still needs the old environment to find the manager it disconnects
// from. A null argument becomes an empty environment, so the other methods can use m_environment
// without a null test.
void ConversationListModel::setEnvironment(ChatListEnvironmentPtr environment)
{
    Unbind();
    m_environment = environment ? environment : QSharedPointer<ChatListEnvironment>::create();
    // The callback may be unset. Then, or when it answers false, the rows wait for a later call to
    // Initialize.
    if (m_environment->chatRegistered && m_environment->chatRegistered())
        Initialize();
    UpdateLoading();
}

void ConversationListModel::SetWaitsForChat(bool waits)
{
    m_waitsForChat = waits;
    UpdateLoading();
}

void ConversationListModel::UpdateLoading()
{
    // Derived from two fields, so this has to run after either changes. With waits true and no
    // session it gives true; once m_session is set it gives false, and the signal goes out for
    // that change alone.
    const bool loading = m_waitsForChat && !m_session;
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

int ConversationListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Either mark is enough: the JSON data is asked first, then the property. A null conversation
// counts as not marked, which lets Initialize call this before its own null test.
bool ConversationListModel::IsNotJoinedPublic(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation)
        return false;
    const QJsonValue data = conversation->GetJsonData();
    if (data.isObject() && data.toObject().value(kConversationListModelNotJoined).toBool())
        return true;
    return conversation->property(kConversationListModelNotJoined).toBool();
}

bool ConversationListModel::AcceptsConversation(
    const ks::chat::IConversationPtr &conversation) const
{
    return ks::gui::history::IsSmsConversation(conversation) ||
        ks::gui::history::IsPrivate(conversation) || ks::gui::history::IsMultiUser(conversation);
}

ConversationListItemPtr ConversationListModel::MakeItem(
    const ks::chat::IConversationPtr &conversation, qsizetype row)
{
    // The item is released through deleteLater, so one dropped while its own signal is being
    // handled lives until control is back in the event loop.
    auto item = ConversationListItemPtr(
        new ConversationListItem(conversation, true, m_environment, this), &QObject::deleteLater);
    auto *raw = item.data();
    // Each connection names its row's item: sender() walks every connection made to this
    // model, thousands with a long chat list, on every change of every row.
    // The row is remembered per connection, from the one the item goes to: finding it among
    // thousands costs more than the re-sort its change brings.
    connect(raw, &ConversationListItem::changed, this,
        [this, raw, row]() mutable { EmitRowChanged(raw, {}, row); });
    // Every arrival changes these: the delegates read only them again. The display role is
    // the proxies' sort and filter role: with it they place the row anew.
    static const QList<int> lastMessageRoles { TopicRole, LastMessageRole, FromRole,
        LastMessageIsDraftRole, LastMessageIconTypeRole, LastMessageStatusRole, DateRole,
        SectionRole, UnreadCountRole, IsMentionedRole, UnreadMentionsOrRepliesRole };
    connect(raw, &ConversationListItem::lastMessageChanged, this,
        [this, raw, row]() mutable { EmitRowChanged(raw, lastMessageRoles, row); });
    // The rest only once the row is read: a long list fills with one connection per row.
    raw->WhenComplete([this, raw] { FollowItemDetails(raw); });
    return item;
}

// Runs from the item's WhenComplete callback. These connections share the hint m_rowHint instead
// of keeping a row each.
void ConversationListModel::FollowItemDetails(ConversationListItem *raw)
{
    connect(raw, &ConversationListItem::memberStatusChanged, this,
        [this, raw] { EmitRowChanged(raw, { DescriptionRole }); });
    connect(raw, &ConversationListItem::typingUpdated, this, [this, raw] {
        EmitRowChanged(raw,
            { TypingRole, DescriptionRole, LastMessageRole, FromRole, LastMessageIconTypeRole,
                LastMessageStatusRole });
    });
    connect(raw, &ConversationListItem::avatarChanged, this,
        [this, raw] { EmitRowChanged(raw, { AvatarIdRole }); });
    connect(raw, &ConversationListItem::joinLinkChanged, this,
        [this, raw] { EmitRowChanged(raw, { ChatJoinLinkRole }); });
    connect(raw, &ConversationListItem::createJoinLinkFailed, this, [this, raw] {
        // Passed on at once, not queued with the row changes. A failure for an item that no longer
        // has a row is dropped.
        const int row = RowOfItem(raw);
        if (row >= 0)
            emit createJoinLinkFailed(index(row));
    });
}

// Does nothing while a session is bound, so a repeated registration does not rebuild the rows.
// Without a session from the environment the model stays unbound and the call can be repeated
// later.
void ConversationListModel::Initialize()
{
    if (m_session)
        return;
    Unbind();
    const auto session = m_environment->Session();
    if (!session)
        return;
    m_session = session;
    OnChatVcsUpdated();
    auto *raw = session.data();
    connect(raw, &ks::chat::ISession::conversationCreated, this,
        &ConversationListModel::OnConversationCreated);
    connect(raw, &ks::chat::ISession::conversationRemoved, this,
        &ConversationListModel::OnConversationRemoved);
    connect(raw, &ks::chat::ISession::chatVcsConferenceInfoReceived, this,
        &ConversationListModel::OnChatVcsUpdated);
    connect(raw, &ks::chat::ISession::chatVcsConferenceAdded, this,
        &ConversationListModel::OnChatVcsUpdated);
    connect(raw, &ks::chat::ISession::chatVcsConferenceRemoved, this,
        &ConversationListModel::OnChatVcsUpdated);
    connect(raw, &ks::chat::ISession::vcsLinkCreated, this, &ConversationListModel::vcsLinkCreated);
    connect(raw, &ks::chat::ISession::vcsLinkCreationFailed, this,
        &ConversationListModel::vcsLinkCreationFailed);
    if (auto *manager = m_environment->Conversations()) {
        connect(manager, &ks::gui::history::BaseConversationsManager::selectContact, this, [this] {
            // Forgets the number chosen for the open chat, so UpdateDestination falls back to the
            // conversation's own number.
            m_destinations.remove(m_currentAccount);
            UpdateDestination();
        });
        connect(manager, &ks::gui::history::BaseConversationsManager::selectConversation, this,
            [this](const ks::chat::IConversationPtr &conversation) {
                m_requestedAccount = ks::gui::history::GetConversationAccount(conversation);
            });
        connect(manager, &ks::gui::history::BaseConversationsManager::selectSmsContact, this,
            [this](const ks::addressbook::contact::IAddressBookContactContextPtr &context) {
                // The choice is filed under the chat requested last, which may not be open yet.
                // With "a" open and "b" requested it is stored under "b"; UpdateDestination then
                // repeats the destination of "a", and that of "b" follows when
                // SetCurrentConversation("b") runs.
                m_destinations.insert(
                    m_requestedAccount.isEmpty() ? m_currentAccount : m_requestedAccount, context);
                UpdateDestination();
            });
        // Joins a signal to a signal: opening a chat here makes the manager emit
        // selectConversation, which comes back through the connection above and sets
        // m_requestedAccount to the chat just opened.
        connect(this, &ConversationListModel::selectConversation, manager,
            &ks::gui::history::BaseConversationsManager::selectConversation);
    }

    // The rows below are added with no insert notifications of their own; this reset covers them
    // all.
    beginResetModel();
    // Accepted chats are gathered first and get rows afterwards, so a removal reported during
    // Discard finds no row for the chat and OnConversationRemoved returns without touching the
    // model.
    ks::chat::IConversationPtrList conversations;
    for (const auto &conversation : session->GetConversations()) {
        if (IsNotJoinedPublic(conversation)) {
            // A public chat opened only to look at it is not kept across sign-ins.
            conversation->Discard();
            continue;
        }
        // The null test is needed here, since IsNotJoinedPublic answers false for null and lets it
        // through.
        if (conversation && AcceptsConversation(conversation))
            conversations.append(conversation);
    }
    const auto profile = ks::gui::history::GetProfile(session);
    // The support row has no conversation, which is how the other methods recognise it. It goes in
    // before the chats and so stands above them.
    if (profile && profile->HasFeature(ks::chat::IProfile::SupportTickets))
        InsertItem(m_rows.size(),
            ConversationListItemPtr(new ConversationListItem(nullptr, false, m_environment, this),
                &QObject::deleteLater));
    if (profile) {
        // OnFeatures compares the report with the rows, so being told of a state already shown
        // adds no second support row. Unbind ends both subscriptions.
        profile->SubscribeFeatures(this, { ks::chat::IProfile::SupportTickets },
            [this](const ks::chat::IProfile::FeatureMap &features) {
                OnFeatures(features.value(ks::chat::IProfile::SupportTickets, false));
            });
        // The features often come after the stored chats: a row read before them offers no
        // SMS or fax until told.
        profile->SubscribeFeatures(this, { ks::chat::IProfile::SmsAndFax },
            [this](const ks::chat::IProfile::FeatureMap &) { RecheckNumbers(); });
    }
    m_rows.reserve(m_rows.size() + conversations.size());
    m_sortKeys.reserve(m_rows.capacity());
    // The current size is both the place of insertion and the item's first row hint. With a
    // support row at 0, three chats get rows and hints 1, 2 and 3.
    for (const auto &conversation : std::as_const(conversations))
        InsertItem(m_rows.size(), MakeItem(conversation, m_rows.size()));
    endResetModel();
    // The signals come after the reset has ended, so whoever handles them reads the filled list.
    emit countChanged(count());
    UpdateLoading();
    emit initialized();
}

// Acts only when the feature and the rows disagree: on with no support row inserts one at 0, off
// with one present removes it. The other two combinations change nothing.
void ConversationListModel::OnFeatures(bool supportTickets)
{
    qsizetype bpmRow = -1;
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        if (!m_rows.at(row)->GetConversation())
            bpmRow = row;
    if (supportTickets && bpmRow < 0) {
        beginInsertRows(QModelIndex(), 0, 0);
        InsertItem(0,
            ConversationListItemPtr(new ConversationListItem(nullptr, false, m_environment, this),
                &QObject::deleteLater));
        endInsertRows();
        emit countChanged(count());
        emit requestBpmData();
    } else if (!supportTickets && bpmRow >= 0) {
        beginRemoveRows(QModelIndex(), int(bpmRow), int(bpmRow));
        RemoveItem(bpmRow);
        endRemoveRows();
        emit countChanged(count());
    }
}

// May be called when nothing is bound: the empty destination is still announced, but countChanged
// is left out.
void ConversationListModel::Unbind()
{
    // Has to be read before the reset, which empties what it tests.
    const bool wasEmpty = m_rows.isEmpty() && !m_session;
    if (m_session) {
        // Needs the session, so it comes before the reset; otherwise the profile would go on
        // calling back into a model that has let go of its rows.
        if (const auto profile = ks::gui::history::GetProfile(m_session))
            profile->UnsubscribeFeatures(this);
        disconnect(m_session.data(), nullptr, this, nullptr);
    }
    if (auto *manager = m_environment ? m_environment->Conversations() : nullptr) {
        disconnect(manager, nullptr, this, nullptr);
        // The model is also a sender towards the manager. If this direction stayed connected,
        // binding again would make one opened chat reach the manager twice.
        disconnect(this, nullptr, manager, nullptr);
    }
    reset();
    emit destinationChanged(QString());
    if (!wasEmpty)
        emit countChanged(count());
    UpdateLoading();
}

void ConversationListModel::clear()
{
    // m_changesScheduled is left as it is: a queued EmitPendingChanges may still be on its way,
    // and it resets the flag itself and announces only what was added since.
    m_pendingChanges.clear();
    m_rows.clear();
    m_sortKeys.clear();
    m_destinations.clear();
    m_currentAccount.clear();
    m_requestedAccount.clear();
    m_session.reset();
}

// A chat that already has a row is ignored, so a repeated signal makes no duplicate. New rows go
// to 0 whatever their time or pinned state, as order is the proxy's concern; the row hints this
// shifts are corrected on next use.
void ConversationListModel::OnConversationCreated(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation || RowOf(conversation) >= 0 || !AcceptsConversation(conversation))
        return;
    beginInsertRows(QModelIndex(), 0, 0);
    InsertItem(0, MakeItem(conversation, 0));
    endInsertRows();
    emit countChanged(count());
}

void ConversationListModel::OnConversationRemoved(const ks::chat::IConversationPtr &conversation)
{
    const int row = RowOf(conversation);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    RemoveItem(row);
    endRemoveRows();
    emit countChanged(count());
}

// Keeps both lists equal in length and order. It sends no notification, so the caller must bracket
// it with a reset or with begin and end of an insertion.
void ConversationListModel::InsertItem(qsizetype row, ConversationListItemPtr item)
{
    m_rows.insert(row, std::move(item));
    m_sortKeys.insert(row, SortKey());
    // Read now, while the new item is in the cache: the sort that follows reads every row.
    SortKeyAt(int(row));
}

void ConversationListModel::RemoveItem(qsizetype row)
{
    m_rows.removeAt(row);
    m_sortKeys.removeAt(row);
}

// Fills the key on first read and returns the kept one until EmitRowChanged drops it. A row out of
// range gives the default key: time 0, not pinned.
ConversationListModel::SortKey ConversationListModel::SortKeyAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return SortKey();
    SortKey &key = m_sortKeys[row];
    if (!key.kept) {
        const ConversationListItem &item = *m_rows.at(row);
        key.timeMs = item.GetSortTimeMs();
        key.pinned = item.IsPinnedForSort();
        // The support row changes with no signal to this model: it is read afresh each time.
        key.kept = item.GetConversation() != nullptr;
    }
    return key;
}

int ConversationListModel::RowOf(const ks::chat::IConversationPtr &conversation) const
{
    // Without this test a null conversation would match the support row, whose own conversation is
    // null.
    if (!conversation)
        return -1;
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row)->GetConversation() == conversation)
            return int(row);
    return -1;
}

int ConversationListModel::RowOfItem(const QObject *item) const
{
    return RowOfItem(item, m_rowHint);
}

int ConversationListModel::RowOfItem(const QObject *item, qsizetype &hint) const
{
    // The hint may be stale or out of range after rows were inserted or removed, so it counts only
    // if that row still holds this very item. Otherwise all rows are searched; a failed search
    // leaves the hint alone.
    if (hint >= 0 && hint < m_rows.size() && m_rows.at(hint).data() == item)
        return int(hint);
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).data() == item) {
            hint = row;
            return int(row);
        }
    }
    return -1;
}

void ConversationListModel::EmitRowChanged(const QObject *item, const QList<int> &roles)
{
    EmitRowChanged(item, roles, m_rowHint);
}

// Merges the changes of one item into a single entry. An empty role list means every role and wins
// over any other: { DescriptionRole } followed by {} becomes {}. Two filled lists are united, so {
// AvatarIdRole } and then { DescriptionRole, AvatarIdRole } give those two roles once each.
void ConversationListModel::EmitRowChanged(
    const QObject *item, const QList<int> &roles, qsizetype &hint)
{
    const int row = RowOfItem(item, hint);
    if (row < 0)
        return;
    // Now: a sort before the announcement reads the row's new place.
    m_sortKeys[row].kept = false;
    auto same = std::find_if(m_pendingChanges.begin(), m_pendingChanges.end(),
        [item](const PendingChange &change) { return change.item == item; });
    if (same == m_pendingChanges.end()) {
        // hint has just been set to the item's row by RowOfItem. The entry holds a guarded
        // pointer, which turns null if the item is destroyed before the announcement.
        m_pendingChanges.append({ const_cast<QObject *>(item), hint, roles });
    } else if (same->roles.isEmpty() || roles.isEmpty()) {
        same->roles.clear();
    } else {
        for (int role : roles) {
            if (!same->roles.contains(role))
                same->roles.append(role);
        }
    }
    // One queued call serves all changes gathered until it runs.
    if (m_changesScheduled)
        return;
    m_changesScheduled = true;
    QMetaObject::invokeMethod(
        this, &ConversationListModel::EmitPendingChanges, Qt::QueuedConnection);
}

void ConversationListModel::EmitPendingChanges()
{
    // The flag and the list are reset before anything is emitted, so a change caused by a listener
    // schedules a call of its own instead of altering the list being walked.
    m_changesScheduled = false;
    const QList<PendingChange> changes = std::exchange(m_pendingChanges, {});
    // Taken by value because RowOfItem writes the found row back into the hint.
    for (PendingChange change : changes) {
        // Gone meanwhile, or its row with it.
        const int row = change.item ? RowOfItem(change.item.data(), change.hint) : -1;
        if (row < 0)
            continue;
        // A sort between the change and this call may have stored the key again. Dropping it once
        // more makes the sort set off by dataChanged read the item afresh.
        m_sortKeys[row].kept = false;
        const QModelIndex at = index(row);
        emit dataChanged(at, at, change.roles);
    }
}

void ConversationListModel::OnChatVcsUpdated()
{
    // Rebuilt whole on each signal and grouped by account, since one account can have several
    // conferences. Any row may have gained or lost one, so the role is announced for the full
    // range.
    m_conferences.clear();
    const auto session = m_environment->Session();
    if (session)
        for (const auto &conference : session->GetChatVcsConferences())
            m_conferences[conference.account].append(conference);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), { VcsActiveRole });
}

ConversationListItemPtr ConversationListModel::ItemAt(int row) const
{
    // Takes the -1 of a failed RowOf as it is and answers with null.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

// Leaves the previous chat, then opens the new one. An empty account only closes. Opening the chat
// that is already open drops nothing, as both look-ups give the same conversation.
void ConversationListModel::SetCurrentConversation(const QString &account)
{
    const auto session = m_environment->Session();
    const auto previous = session && !m_currentAccount.isEmpty()
        ? session->GetConversation(m_currentAccount)
        : nullptr;
    if (previous && previous != session->GetConversation(account)) {
        if (IsNotJoinedPublic(previous)) {
            previous->Discard();
        } else if (!previous->GetLastMessage() &&
            ks::gui::history::GetText(ks::gui::history::GetDraftMessage(previous)).isEmpty() &&
            (ks::gui::history::IsPrivate(previous) ||
                ks::gui::history::IsSmsConversation(previous))) {
            // Only a one-to-one or SMS chat opened here and left with neither a message nor a
            // draft is dropped; a new group or channel stays even without messages.
            previous->Remove();
        }
        // Must run before m_currentAccount changes: UpdateCallPresence announces the row of the
        // account stored there, here the chat being left.
        UpdateCallPresence(nullptr);
    }
    m_currentAccount = account;
    const auto current =
        session && !account.isEmpty() ? session->GetConversation(account) : nullptr;
    if (current) {
        emit selectConversation(current, false);
        // Looked up only now, because dropping the previous chat may have moved the rows. A group
        // or channel has no single contact, so null is handed on and its call state is false.
        const auto item = ItemAt(RowOf(current));
        const auto context =
            item && !ks::gui::history::IsMultiUser(current) ? item->GetContactContext() : nullptr;
        const auto contact = context ? context->GetContact() : nullptr;
        if (m_environment->setChatContact)
            m_environment->setChatContact(contact);
        UpdateCallPresence(contact);
    }
    UpdateDestination();
}

// A null contact, or an environment without the callback, means not in a call. The new state is
// stored before dataChanged goes out, so a listener that reads the row back finds it already set.
void ConversationListModel::UpdateCallPresence(const ks::addressbook::IContactPtr &contact)
{
    const bool inCall = contact && m_environment->isInCall && m_environment->isInCall(contact);
    if (inCall == m_currentContactInCall)
        return;
    m_currentContactInCall = inCall;
    const auto session = m_environment->Session();
    const auto current = session && !m_currentAccount.isEmpty()
        ? session->GetConversation(m_currentAccount)
        : nullptr;
    const int row = RowOf(current);
    if (row < 0)
        return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at,
        { TypingRole, TalkingRole, DescriptionRole, LastMessageRole, FromRole,
            LastMessageIconTypeRole, LastMessageStatusRole });
}

void ConversationListModel::RecheckNumbers()
{
    for (const auto &item : std::as_const(m_rows))
        if (item->GetConversation())
            item->RecheckNumbers();
}

// The flag is ignored: the signal only tells that one identity changed, and UpdateCallPresence
// asks the environment about the whole contact. Identities that do not belong to the open chat's
// contact are passed over.
void ConversationListModel::OnCallPresenceUpdated(const QString &sipId, bool)
{
    const auto session = m_environment->Session();
    const auto current = session && !m_currentAccount.isEmpty()
        ? session->GetConversation(m_currentAccount)
        : nullptr;
    if (!current || ks::gui::history::IsMultiUser(current))
        return;
    const auto item = ItemAt(RowOf(current));
    const auto context = item ? item->GetContactContext() : nullptr;
    const auto contact = context ? context->GetContact() : nullptr;
    if (!contact)
        return;
    const auto ids = contact->GetSipIds();
    // The list may hold null entries, which are skipped.
    if (std::any_of(ids.cbegin(), ids.cend(),
            [&sipId](const auto &id) { return id && id->GetNumber() == sipId; }))
        UpdateCallPresence(contact);
}

// A number chosen for the open chat goes before the conversation's own, unless its NumberType is
// 0. The signal is sent on each call, even if the number is the same as before.
void ConversationListModel::UpdateDestination()
{
    const auto session = m_environment->Session();
    const auto current = session && !m_currentAccount.isEmpty()
        ? session->GetConversation(m_currentAccount)
        : nullptr;
    const auto chosen = m_destinations.value(m_currentAccount);
    if (chosen && chosen->NumberType() != 0)
        emit destinationChanged(chosen->Number());
    else
        emit destinationChanged(ks::gui::history::GetConversationNumber(current));
}

// Stores a choice for the open chat and emits nothing; the next UpdateDestination reads it. An
// empty number removes the choice, while a number for which no context is found leaves the earlier
// one in place.
void ConversationListModel::SelectNumber(const QString &number)
{
    if (m_currentAccount.isEmpty())
        return;
    auto *contexts = m_environment->Contexts();
    if (number.isEmpty() || !contexts) {
        m_destinations.remove(m_currentAccount);
        return;
    }
    if (const auto context = contexts->GetNumberContext(number))
        m_destinations.insert(m_currentAccount, context);
}

void ConversationListModel::SetFilterText(const QString &text)
{
    m_filterText = text;
    // No row is hidden here. Announcing the roles that go with the filter text makes views and
    // proxies read them again.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1),
            { TopicRole, NameFilterRole, StatusDescriptionRole, DescriptionFilterRole });
}

void ConversationListModel::MarkNotJoinedPublic(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation)
        return;
    // Written in both places that IsNotJoinedPublic reads.
    conversation->setProperty(kConversationListModelNotJoined, true);
    conversation->SetJsonData(QJsonObject { { kConversationListModelNotJoined, true } });
    const int row = RowOf(conversation);
    // With no roles given, dataChanged stands for all of them.
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

void ConversationListModel::ClearNotJoinedPublic(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation || !IsNotJoinedPublic(conversation))
        return;
    // Both marks have to go, as either one alone keeps IsNotJoinedPublic true. Setting an invalid
    // QVariant removes the dynamic property.
    conversation->SetJsonData(QJsonValue::Null);
    conversation->setProperty(kConversationListModelNotJoined, QVariant());
    const int row = RowOf(conversation);
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

// No one typing gives an empty string. One member of a one-to-one chat gives the bare word without
// a name; one member A of a group gives "A печатает"; A and B give "A, B печатают". The leading
// space belongs to the translated text, so a translation must keep it.
QString ConversationListModel::TypingCaption(const ConversationListItem &item) const
{
    const QStringList members = item.GetTypingMembers();
    if (members.isEmpty())
        return QString();
    if (members.size() == 1 && !ks::gui::history::IsMultiUser(item.GetConversation()))
        return tr("Печатает");
    return members.join(QStringLiteral(", ")) +
        (members.size() == 1 ? tr(" печатает") : tr(" печатают"));
}

} // namespace Models
