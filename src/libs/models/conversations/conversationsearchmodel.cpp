/*
 * Lists the public chats found for a search text. setFilter() empties the list, remembers the text
 * and starts a request, either through the search function given at construction or through the
 * web API of the model's own client. The reply comes back asynchronously and append() turns it
 * into rows, provided the text is still the current one. data() formats the rows as they are read,
 * so a change of date or time zone needs a repaint and no new request.
 */
#include "models/conversations/conversationsearchmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include "common/tools/datewatcher.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/previews.h"
#include "models/conversations/messagesearchmodel.h"
#include "models/glue/facade.h"
#include "webapi/apiclient/client.h"

namespace Models {

ConversationSearchModel::ConversationSearchModel(Search search, QObject *parent)
    : AbstractChatApiModel(parent)
    , m_search(std::move(search))
{
    // The client is created even when a search function was passed in; setFilter() turns to it
    // when there is none.
    setClient(new ChatApi::Client(this));
    setCanFetchMore(false);
    if (Glue::Facade *facade = Glue::Facade::instance())
        connect(facade, &Glue::Facade::chatUnregistered, this, &ConversationSearchModel::clearRows);
    if (const QSharedPointer<tools::DateWatcher> watcher = tools::DateWatcher::GetDateWatcher()) {
        connect(watcher.data(), &tools::DateWatcher::currentDateChanged, this,
            &ConversationSearchModel::updateModelDate);
        connect(watcher.data(), &tools::DateWatcher::currentTimeZoneChanged, this,
            &ConversationSearchModel::updateModelDate);
    }
}

int ConversationSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ConversationSearchModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Item &item = m_rows.at(index.row());
    const ChatApi::ConversationSearchData &chat = item.data;
    switch (role) {
    case AvatarIdRole:
        return chat.avatarId;
    case ContactIdRole:
    case AccountRole:
        return chat.account;
    case InitialsRole:
        return QString();
    case StatusRole:
        return 4;
    case ChatTypeRole:
        return chat.isChannel ? 2 : 1;
    case IsFavoriteRole:
        return false;
    case DateRole:
        // A chat without a last message is dated by its creation.
        return ks::gui::history::GetChatDateText(item.lastMessage
                ? ks::gui::history::ToCurrentTimeZone(item.lastMessage->GetDateTime())
                : chat.created);
    case TextRole:
        return chat.topic;
    case TextFilterRole:
        return m_filter;
    case ExtendedTextRole:
        return ks::gui::history::GetLastMessagePreview(item.lastMessage);
    case ExtendedTextFilterRole:
        return QString();
    case LastMessageFromRole:
        // The missing message is tested first, so an empty channel also shows the placeholder. A
        // channel with messages names itself in place of the sender.
        if (!item.lastMessage)
            return QCoreApplication::translate("ConversationSearchModel", "Нет сообщений");
        if (chat.isChannel)
            return chat.topic + QLatin1Char(':');
        return ks::gui::history::GetLastMessagePrefix(item.lastMessage, {});
    case LastMessageStatusRole:
        return MessageSearchModel::deliveryStatus(item.lastMessage);
    case LastMessageIconTypeRole:
        return MessageSearchModel::iconType(item.lastMessage, true);
    case IsPublicRole:
        return true;
    default:
        return {};
    }
}

QHash<int, QByteArray> ConversationSearchModel::roleNames() const
{
    return { { AvatarIdRole, "avatarId" }, { ContactIdRole, "contactId" },
        { InitialsRole, "initials" }, { StatusRole, "status" }, { ChatTypeRole, "chatType" },
        { IsFavoriteRole, "isFavorite" }, { AccountRole, "account" }, { DateRole, "date" },
        { TextRole, "text" }, { TextFilterRole, "textFilter" },
        { ExtendedTextRole, "extendedText" }, { ExtendedTextFilterRole, "extendedTextFilter" },
        { LastMessageFromRole, "lastMessageFrom" }, { LastMessageStatusRole, "lastMessageStatus" },
        { LastMessageIconTypeRole, "lastMessageIconType" }, { IsPublicRole, "isPublic" } };
}

void ConversationSearchModel::setFilter(const QString &text)
{
    if (text == m_filter)
        return;
    // Done before anything else, so the rows of the former text disappear at once instead of
    // staying until the reply. An empty text ends there, with an empty list and no request.
    reset();
    m_filter = text;
    if (text.isEmpty())
        return;
    Search search = m_search;
    if (!search) {
        // While the client is not ready the text is kept, the list stays empty and nothing is
        // sent.
        if (!api() || !client()->isReady())
            return;
        QPointer<ChatApi::Api> web(api());
        search = [web](const QString &asked) { return web->searchPublicChats(asked); };
    }
    // The reply may arrive after the model has been destroyed; the guarded pointer is then null
    // and the reply is ignored.
    QPointer<ConversationSearchModel> self(this);
    search(text).then(
        [self, text](const ChatApi::Payload<QList<ChatApi::ConversationSearchData>> &reply) {
            // A reply to a text that is no longer the current one is dropped.
            if (self && text == self->m_filter)
                self->append(reply.data);
        });
}

void ConversationSearchModel::append(const QList<ChatApi::ConversationSearchData> &found)
{
    if (found.isEmpty())
        return;
    // The range includes its last row: 3 rows and 2 found chats announce rows 3 to 4. With nothing
    // found the last row would lie before the first, hence the early return.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + found.size()) - 1);
    for (const ChatApi::ConversationSearchData &chat : found) {
        // Parsed once here, because data() reads the message for several roles of the same row. A
        // chat without one gets a null pointer, which the roles above test for.
        const ks::chat::IMessagePtr message = chat.lastMessage.isEmpty()
            ? ks::chat::IMessagePtr()
            : ks::chat::CreateMessageFromJson(chat.lastMessage);
        m_rows.append({ chat, message });
    }
    endInsertRows();
    emit countChanged(count());
}

void ConversationSearchModel::updateModelDate()
{
    // The date texts are not stored, so it is enough to make the views read the rows again. The
    // range needs at least one row.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

} // namespace Models
