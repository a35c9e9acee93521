#include "models/conversations/chatsearchlistsortfilterproxymodel.h"

#include "kschat/isession.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

namespace history = ks::gui::history;

ChatSearchListSortFilterProxyModel::ChatSearchListSortFilterProxyModel(
    ChatModelSources sources, ConversationSearchModel::Search publicSearch, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_searchModel(new ChatSearchModel(std::move(sources), std::move(publicSearch), this))
    , m_debounce(new QTimer(this))
{
    m_debounce->setInterval(500);
    m_debounce->setSingleShot(true);
    connect(m_debounce, &QTimer::timeout, this, &ChatSearchListSortFilterProxyModel::ApplyFilter);
    setSourceModel(m_searchModel);
    sort(0, Qt::AscendingOrder);
}

QAbstractItemModel *ChatSearchListSortFilterProxyModel::conversationModel() const
{
    return m_searchModel ? m_searchModel->conversationModel() : nullptr;
}

void ChatSearchListSortFilterProxyModel::setConversationModel(QAbstractItemModel *model)
{
    if (!m_searchModel || model == m_searchModel->conversationModel())
        return;
    m_searchModel->setConversationModel(model);
    emit conversationModelChanged(model);
}

QModelIndex ChatSearchListSortFilterProxyModel::get(int i) const
{
    return mapToSource(index(i, 0));
}

void ChatSearchListSortFilterProxyModel::setFilter(const QString &filter)
{
    const QString lowered = filter.toLower();
    if (lowered == m_filter)
        return;
    m_filter = lowered;
    m_filterWords = history::SearchWords(m_filter);
    emit filterChanged();
    m_debounce->start();
}

void ChatSearchListSortFilterProxyModel::ApplyFilter()
{
    if (!m_searchModel)
        return;
    m_contactKeys.clear();
    m_alphabet = ks::addressbook::GetLocalAlphabet();
    // The search model resets: the proxy filters and sorts every row once, on that reset.
    m_searchModel->setFilter(m_filter);
}

QJsonObject ChatSearchListSortFilterProxyModel::getJson(int i) const
{
    if (i < 0 || i >= rowCount() || !m_searchModel)
        return {};
    const ContainerItem item = m_searchModel->itemAt(mapToSource(index(i, 0)).row());
    if (item.kind != ContainerItem::PublicConversation || !item.shared)
        return {};
    return item.as<ConversationSearchModel::Item>()->data.json;
}

ks::chat::ISessionPtr ChatSearchListSortFilterProxyModel::session() const
{
    const ChatModelSources &sources = m_searchModel->sources();
    return sources.session ? sources.session() : nullptr;
}

ks::chat::IConversationPtr ChatSearchListSortFilterProxyModel::chatOf(const QString &account) const
{
    const ks::chat::ISessionPtr current = session();
    return current && !account.isEmpty() ? current->GetConversation(account) : nullptr;
}

bool ChatSearchListSortFilterProxyModel::isListedChat(
    const ks::chat::IConversationPtr &conversation) const
{
    if (!conversation)
        return false;
    if (!history::IsSmsConversation(conversation) && !history::IsPrivate(conversation) &&
        !history::IsMultiUser(conversation))
        return false;
    const bool joined = conversation->GetMembershipState() == 1;
    return !(conversation->IsPublic() && !joined);
}

bool ChatSearchListSortFilterProxyModel::chatNameMatches(
    const ks::chat::IConversationPtr &conversation) const
{
    const QString name = history::GetConversationTitle(conversation, session()).toLower();
    return !name.isEmpty() && m_filterWords.containedIn(name);
}

bool ChatSearchListSortFilterProxyModel::contactMatches(
    const ks::addressbook::IContactPtr &contact) const
{
    const int rows = ks::addressbook::GetContactDetailRowCount(contact);
    for (int row = 0; row < rows; ++row) {
        if (m_filterWords.containedIn(
                ks::addressbook::GetContactDetailText(contact, row).toLower()))
            return true;
    }
    return false;
}

const ContactTitleKey &ChatSearchListSortFilterProxyModel::contactKey(
    const ks::addressbook::IContactPtr &contact) const
{
    const QString title = contact->GetTitle();
    const QString id = contact->GetId();
    ContactTitleKey &key = m_contactKeys[contact.data()];
    if (!key.collated || key.title != title || key.id != id) {
        if (m_alphabet.isEmpty())
            m_alphabet = ks::addressbook::GetLocalAlphabet();
        key = ContactTitleKey::make(title, id, m_alphabet);
    }
    return key;
}

bool ChatSearchListSortFilterProxyModel::filterAcceptsRow(
    int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_searchModel)
        return false;
    const ContainerItem item = m_searchModel->itemAt(sourceRow);
    switch (item.kind) {
    case ContainerItem::None:
        return false;
    case ContainerItem::Conversation: {
        const ks::chat::IConversationPtr conversation = chatOf(item.value.toString());
        if (!isListedChat(conversation))
            return false;
        return m_filter.isEmpty() || chatNameMatches(conversation);
    }
    case ContainerItem::PublicConversation: {
        const auto found = item.as<ConversationSearchModel::Item>();
        const ks::chat::IConversationPtr own = found ? chatOf(found->data.account) : nullptr;
        // A chat the user already has is listed with the chats instead.
        return !own || (own->IsPublic() && own->GetMembershipState() != 1);
    }
    case ContainerItem::Contact: {
        const auto held = item.as<ks::addressbook::IContactPtr>();
        const ks::addressbook::IContactPtr contact = held ? *held : nullptr;
        if (!contact ||
            (contact->GetType() != ks::addressbook::Personal &&
                contact->GetType() != ks::addressbook::EmployeeContact))
            return false;
        // The person's own details first: most people do not match, and the chat lookup
        // below costs more.
        if (!m_filter.isEmpty() && !contactMatches(contact))
            return false;
        if (m_searchModel->conversationModel()) {
            const ks::chat::IConversationPtr chat = chatOf(contact->GetAccount());
            // A person whose chat is listed by name under the chats is not repeated.
            if (isListedChat(chat) && history::IsPrivate(chat) &&
                (m_filter.isEmpty() || chatNameMatches(chat)))
                return false;
        }
        return true;
    }
    case ContainerItem::MessageSearch:
        return true;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool ChatSearchListSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid() || !m_searchModel)
        return false;
    const ContainerItem a = m_searchModel->itemAt(left.row());
    const ContainerItem b = m_searchModel->itemAt(right.row());
    if (a.kind == ContainerItem::None || b.kind == ContainerItem::None)
        return false;
    if (a.kind != b.kind)
        return a.kind < b.kind;
    switch (a.kind) {
    case ContainerItem::Conversation: {
        const ks::chat::IConversationPtr x = chatOf(a.value.toString());
        const ks::chat::IConversationPtr y = chatOf(b.value.toString());
        if (!x || !y)
            return bool(x) && !y;
        const ks::chat::ISessionPtr current = session();
        return history::CompareConversations(x, y, [current](const ks::chat::IConversationPtr &c) {
            return history::GetConversationTitle(c, current);
        });
    }
    case ContainerItem::PublicConversation:
    case ContainerItem::MessageSearch: {
        const ks::chat::IMessagePtr x = a.kind == ContainerItem::MessageSearch
            ? a.as<MessageSearchModel::Row>()->message
            : a.as<ConversationSearchModel::Item>()->lastMessage;
        const ks::chat::IMessagePtr y = b.kind == ContainerItem::MessageSearch
            ? b.as<MessageSearchModel::Row>()->message
            : b.as<ConversationSearchModel::Item>()->lastMessage;
        if (!x || !y)
            return bool(x) && !y;
        // The newer first; equal times by server id, the greater first.
        if (x->GetDateTime() != y->GetDateTime())
            return x->GetDateTime() > y->GetDateTime();
        return x->GetSid() > y->GetSid();
    }
    case ContainerItem::Contact: {
        const auto x = a.as<ks::addressbook::IContactPtr>();
        const auto y = b.as<ks::addressbook::IContactPtr>();
        // The order of ContactNameLessThan, from keys made once per person.
        if (!x || !y || !*x || !*y || *x == *y)
            return false;
        return contactKey(*x).compare(contactKey(*y)) < 0;
    }
    default:
        return false;
    }
}

} // namespace Models
