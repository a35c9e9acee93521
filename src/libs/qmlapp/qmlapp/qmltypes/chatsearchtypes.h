#pragma once

#include <QtQml/qqml.h>

#include "models/conversations/chatsearchlistsortfilterproxymodel.h"
#include "models/conversations/conversationmembersortfilterproxymodel.h"

// Solvek.Conversations: the chat tab's search and the members of a chat; both read the client
// from their context once complete.
namespace QmlApp {

struct ChatSearchListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ChatSearchListSortFilterProxyModel)
    QML_NAMED_ELEMENT(ChatSearchListProxyModel)
};

struct ConversationMemberListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ConversationMemberSortFilterProxyModel)
    QML_NAMED_ELEMENT(ConversationMemberListProxyModel)
};

} // namespace QmlApp
