#pragma once

#include <QtQml/qqml.h>

#include "services/qmlchatmodels.h"

// Solvek.Conversations: the chat tab's search and the members of a chat.
namespace QmlApp {

struct ChatSearchListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::QmlChatSearchListProxyModel)
    QML_NAMED_ELEMENT(ChatSearchListProxyModel)
};

struct ConversationMemberListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::QmlConversationMemberListProxyModel)
    QML_NAMED_ELEMENT(ConversationMemberListProxyModel)
};

} // namespace QmlApp
