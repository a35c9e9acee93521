#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtCore/QWeakPointer>

#include "kschat/types.h"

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
    ~SignedInMessages() override;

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

    /// Once alice is signed in, adds her chats for the message rows (once per sign-in): the
    /// group "c-rows", which she manages, with a message of each kind, the channel
    /// "c-rows-news", which she only reads, and the group "c-rows-many" of forty texts of
    /// bob's she has not read. Gives the server ids: "own" (her text), "text" (bob's),
    /// "poll" (bob's, quoting "own"), "place", "contact", "meeting" (a meeting of the chat,
    /// over), "file", "picture", "news" (bob's text in the channel) and "many" (oldest first);
    /// empty when the chats did not come.
    Q_INVOKABLE QVariantMap seedRowChats();
    /// What the desktop was asked to open since the last call, links and files as URLs.
    Q_INVOKABLE QStringList takeOpened();
    /// The files the lists showed in the file manager since the last call.
    Q_INVOKABLE QStringList takeShownFiles();
    /// The names of the shared contacts the lists offered to save since the last call.
    Q_INVOKABLE QStringList takeOfferedContacts();
    /// The server ids of the messages whose attachments the lists asked to save since the
    /// last call (nothing is fetched).
    Q_INVOKABLE QStringList takeDownloads();
    /// The service fails the next message sent.
    Q_INVOKABLE void failNextSend();
    /// The server id of the last message of the chat alice read, as the service knows it.
    Q_INVOKABLE QString readUntil(const QString &chat) const;
    /// Whether the window the lists are in is active: only then is a message on screen seen.
    /// The lists look again at once.
    Q_INVOKABLE void setWindowActive(QObject *messageList, bool active);
    /// The emoji alice reacted with to the chat's message, as the service keeps them.
    Q_INVOKABLE QStringList reactions(const QString &chat, const QString &sid) const;
    /// How often the lists asked the service who reacted to a message.
    Q_INVOKABLE int reactionDetailsRequests() const;
    /// Whether the service lets alice pin messages (off at sign-in).
    Q_INVOKABLE void allowPinning(bool allowed);

private slots:
    void openedByDesktop(const QUrl &url);

private:
    standins::DemoChatProfile *m_profile;
    standins::ChatSessionSource *m_chat;
    QStringList m_errors;
    QStringList m_shownCards;
    QStringList m_opened;
    QStringList m_shownFiles;
    QStringList m_offeredContacts;
    QStringList m_downloads;
    bool m_windowActive = true;
    QVariantMap m_seeded;
    QWeakPointer<ks::chat::ISession> m_seededSession;
};
