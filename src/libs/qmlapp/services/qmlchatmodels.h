#pragma once

#include <memory>

#include "models/conversations/chatsearchlistsortfilterproxymodel.h"
#include "models/conversations/conversationmembersortfilterproxymodel.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// What the chat pages' models read of the running client: the services of their engine,
/// set once the object is complete (the models are made before it is).
struct ChatModelsLink
{
    QPointer<CallServices> services;

    /// The model sources that read these services when asked.
    static Models::ChatModelSources sourcesOf(const std::shared_ptr<ChatModelsLink> &link);
};

/// The members of the chat a page names ("ConversationMemberListProxyModel {}").
class QmlConversationMemberListProxyModel : public Models::ConversationMemberSortFilterProxyModel,
                                            public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlConversationMemberListProxyModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);

private:
    QmlConversationMemberListProxyModel(
        const std::shared_ptr<ChatModelsLink> &link, QObject *parent);

    std::shared_ptr<ChatModelsLink> m_link;
};

/// The chat tab's search over its chat list ("ChatSearchListProxyModel {}").
class QmlChatSearchListProxyModel : public Models::ChatSearchListSortFilterProxyModel,
                                    public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlChatSearchListProxyModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    void setServices(CallServices *services);

private:
    QmlChatSearchListProxyModel(const std::shared_ptr<ChatModelsLink> &link, QObject *parent);

    std::shared_ptr<ChatModelsLink> m_link;
};

} // namespace QmlApp
