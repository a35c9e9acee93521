#pragma once

#include "models/conversations/chatlistenvironment.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// The chat list's view of the running client, read afresh from the call services at each
/// use.
Models::ChatListEnvironmentPtr MakeChatListEnvironment(CallServices *services);

/// The main chat list as the chat page makes it: it takes the client from its engine's call
/// services when the page is complete, and follows the chat sign-in.
class QmlConversationListProxyModel : public Models::ConversationListSortFilterProxyModel,
                                      public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlConversationListProxyModel(QObject *parent = nullptr);
    /// A list over the given services (tests, pages made in C++).
    explicit QmlConversationListProxyModel(CallServices *services, QObject *parent = nullptr);

    /// Sends a plain text to the chat through the conversations manager, until the message
    /// view takes the sending over; nothing for an unknown chat or an empty text.
    Q_INVOKABLE void sendMessage(const QString &account, const QString &text);

    void attachContext(const ClientContext *context) override;

private:
    void Attach();

    CallServices *m_services = nullptr;
};

} // namespace QmlApp
