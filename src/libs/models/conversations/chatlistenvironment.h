#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "kschat/types.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "libks/addressbook/icontact.h"

namespace ks::gui::history {
class BaseConversationsManager;
class HistoryContextManager;
} // namespace ks::gui::history

namespace Models {

/// What the chat list's models use of the running client. Every part may be left empty: the
/// models then skip what needs it (no rows without a session, no titles from the address
/// book without a conversations manager). Getters are asked at each use, since the hub makes
/// its controllers late.
struct ChatListEnvironment
{
    /// The signed-in chat session; null while signed out.
    std::function<ks::chat::ISessionPtr()> session;
    /// The chat login is registered now.
    std::function<bool()> chatRegistered;
    /// The chat tab's conversations manager (leave, pin, mute, open a chat, meeting links).
    std::function<ks::gui::history::BaseConversationsManager *()> conversations;
    /// A contact of the company's employee book by its id; null when unknown.
    std::function<ks::addressbook::IContactPtr(const QString &id)> employee;
    /// Calls one number, or several at once (a group call).
    std::function<void(const QStringList &numbers, bool video)> makeCall;
    /// Opens the card of the context's contact, or a new-contact card for its number.
    std::function<void(const ks::addressbook::contact::IAddressBookContactContextPtr &)>
        showContact;
    std::function<void(const ks::addressbook::contact::IAddressBookContactContextPtr &)> newContact;
    /// A contact of the personal or the employee book by its id; null when unknown. Without
    /// it only employees are found.
    std::function<ks::addressbook::IContactPtr(const QString &id)> contact;
    /// Opens the card of a contact (a chat member, a person found by the search).
    std::function<void(const ks::addressbook::IContactPtr &)> showEmployee;
    /// The virtual PBX's current token (meeting links); never logged.
    std::function<QString()> vpbxToken;
    /// The chat can take requests now; when not, it has told the user itself.
    std::function<bool()> checkChatLogin;
    /// Opens a group chat's meeting as its initiator.
    std::function<void(const QString &link, const QString &account)> openChatVideoLink;
    std::function<void(const QString &text)> copyToClipboard;
    /// An analytics event (category, action, label).
    std::function<void(const QString &, const QString &, const QString &)> sendEvent;
    /// The day-caption group of a date-time: 0 today ... 7 long ago.
    std::function<int(const QDateTime &dateTime)> dateSection;
    /// Whether a fax can go to the number (an outside number, the right and the feature).
    std::function<bool(const QString &number)> isFaxAvailable;
    /// Tells the presence monitor whose call state the open chat shows; null for none.
    std::function<void(const ks::addressbook::IContactPtr &contact)> setChatContact;
    /// Whether the presence monitor sees the open chat's contact in a call.
    std::function<bool(const ks::addressbook::IContactPtr &contact)> isInCall;

    ks::chat::ISessionPtr Session() const { return session ? session() : nullptr; }
    ks::gui::history::BaseConversationsManager *Conversations() const
    {
        return conversations ? conversations() : nullptr;
    }
    /// The conversations manager's contact contexts; null without an address book.
    ks::gui::history::HistoryContextManager *Contexts() const;
};

using ChatListEnvironmentPtr = QSharedPointer<const ChatListEnvironment>;

} // namespace Models
