#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace standins {
class ChatSessionSource;
class DemoChatProfile;
} // namespace standins

/// Gives a message view's list the demo's signed-in chat, as the chats tab's list has it from
/// the sign-in: without a login object the stand-ins' lists have no session of their own.
class SignedInMessages : public QObject
{
    Q_OBJECT

public:
    SignedInMessages(standins::DemoChatProfile *profile, standins::ChatSessionSource *chat,
        QObject *parent = nullptr);

    /// Signs alice in unless she is, and binds `messageList` (a MessageListModel) to her
    /// session, with nothing else of the client around it; false when either failed.
    Q_INVOKABLE bool attach(QObject *messageList);
    /// The server ids of the messages `messageList` holds for forwarding.
    Q_INVOKABLE QStringList forwardList(QObject *messageList) const;
    /// Ends alice's session: the pages made after find no chat signed in.
    Q_INVOKABLE void signOut();
    /// The accounts whose contact cards the lists opened since the last call (every author
    /// counts as a contact of the address book here).
    Q_INVOKABLE QStringList takeShownCards();
    /// The errors the lists showed since the last call.
    Q_INVOKABLE QStringList takeErrors();

private:
    standins::DemoChatProfile *m_profile;
    standins::ChatSessionSource *m_chat;
    QStringList m_errors;
    QStringList m_shownCards;
};
