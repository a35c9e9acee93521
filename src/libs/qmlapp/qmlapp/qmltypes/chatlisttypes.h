#pragma once

#include <QtQml/qqml.h>

#include "models/conversations/conversationlistmodel.h"
#include "models/conversations/conversationlistproxymodelbase.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/conversations/openchat.h"

// Solvek.Conversations: the chat list the chat page shows, with its actions.
namespace QmlApp {

struct ChatListQSortFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(QSortFilterProxyModel)
    QML_ANONYMOUS
};

struct ChatListAbstractDataModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractDataModel)
    QML_ANONYMOUS
};

struct ConversationListModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ConversationListModel)
    QML_NAMED_ELEMENT(ConversationListModel)
    QML_UNCREATABLE("The chat list makes its own model.")
};

/// Every chat list a page shows: the main list or a folder of it. Made in QML, it shows the
/// rows of its sourceModel as they are (the demo's lists of fixed rows).
struct ConversationListProxyModelBaseType
{
    Q_GADGET
    QML_FOREIGN(Models::ConversationListProxyModelBase)
    QML_NAMED_ELEMENT(ConversationListProxyModelBase)
};

/// The main chat list; it takes the client from its context when complete.
struct ConversationListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ConversationListSortFilterProxyModel)
    QML_NAMED_ELEMENT(ConversationListProxyModel)
};

/// The chat a page shows, from its row; the chat list hands out its own (openChat), a page's
/// stand-in list may make one over its rows.
struct OpenChatType
{
    Q_GADGET
    QML_FOREIGN(Models::OpenChat)
    QML_NAMED_ELEMENT(OpenChat)
};

} // namespace QmlApp
