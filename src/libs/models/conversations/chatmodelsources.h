#pragma once

#include <QtCore/QString>

#include <functional>

#include "kschat/types.h"
#include "libks/addressbook/iaddressbook.h"

namespace Models {

/// What the chat search and member models read of the running client; every part may be
/// left empty, and a model then does nothing with it.
struct ChatModelSources
{
    /// The chat session; null while the chat login is not registered.
    std::function<ks::chat::ISessionPtr()> session;
    /// The employee address book: members and people are contacts of it.
    std::function<ks::addressbook::IAddressBookPtr()> employees;
    /// The personal and employee books together: the people the chat search offers. Without
    /// it the search offers the employees.
    std::function<ks::addressbook::IAddressBookPtr()> contacts;
    /// The user's own contact.
    std::function<ks::addressbook::IContactPtr()> ownContact;
    /// Calls the chat user of a contact.
    std::function<void(const QString &chatUser)> makeCall;
    /// Shows an information notice.
    std::function<void(const QString &text)> showInfo;
    /// Sends a usage event (category, action).
    std::function<void(const QString &category, const QString &action)> track;
};

} // namespace Models
