#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>

#include "kschat/types.h"

namespace standins {

/// Runs the event loop until done() holds, at most timeoutMs; whether it holds.
bool WaitUntil(const std::function<bool()> &done, int timeoutMs);

class ChatSessionSource;

/// alice's session of the simulated chat service, with her card and three lines, for the
/// pages that read the signed-in user's card, and her group chat ProjectChat for the pages
/// of a chat's shared files and pinned messages. Signed in once; it stays for the pages after.
class DemoChatProfile : public QObject
{
    Q_OBJECT
    /// The user may change the means that take calls and the outgoing number; off at first.
    Q_PROPERTY(bool rightsGranted MEMBER m_rightsGranted NOTIFY rightsGrantedChanged)

public:
    explicit DemoChatProfile(ChatSessionSource *chat, QObject *parent = nullptr);

    /// The group chat "Проект" with bob and carol: files, links and two pinned messages.
    static const QString ProjectChat;

    /// Signs the session in and hands it to the chat source; true once it is online.
    Q_INVOKABLE bool signIn();
    /// Signs in unless signed in, and binds `chatList` (a ConversationListProxyModel) to the
    /// session, as the sign-in binds the chats tab's list; false when either failed.
    Q_INVOKABLE bool bindChats(QObject *chatList);
    bool rightsGranted() const { return m_rightsGranted; }

signals:
    void rightsGrantedChanged();

private:
    /// Pins the project chat's two messages once its history is loaded.
    bool pinProjectMessages(const ks::chat::ISessionPtr &session);

    ChatSessionSource *m_chat;
    QStringList m_toPin;
    bool m_rightsGranted = false;
};

} // namespace standins
