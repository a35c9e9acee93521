#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <functional>

#include "kschat/types.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "libks/call/callmessages.h"

namespace ks::addressbook {
class AddressBookManager;
}

namespace ks::login {
class Login;
}

namespace ks::phone {
class IPhone;
}

namespace ks::gui::calllog {
class CallLogWatcher;
class CallsSearcher;
} // namespace ks::gui::calllog

namespace Models {

/// What the call-history models use of the running client. Every part may be left empty:
/// the models then skip what needs it (no rows without a watcher, no search without a
/// searcher, no rights without `hasRight`). Getters are asked at each use, since the hub
/// makes its controllers late.
struct CallLogEnvironment
{
    /// The user's rights the history shows or hides things by.
    enum class Right {
        CallRecordListening,
        CallRecordManagement,
        CallRecordPromo,
        ChatAccess,
        ExternalAddressBookEdit,
    };

    std::function<QSharedPointer<ks::gui::calllog::CallLogWatcher>()> watcher;
    std::function<QSharedPointer<ks::gui::calllog::CallsSearcher>()> searcher;
    /// The shared context of a call's number (one per number across the client).
    std::function<ks::addressbook::contact::IAddressBookContactContextPtr(const QString &number)>
        contactContext;
    /// The signed-in user and the phone's running calls, for the call predicates.
    std::function<ks::gui::history::CallContext()> callContext;
    std::function<bool(Right right)> hasRight;
    /// The address book (conference captions, presence); may be null.
    std::function<ks::addressbook::AddressBookManager *()> addressBook;
    /// The day-caption group of a date-time: 0 today ... 7 long ago.
    std::function<int(const QDateTime &dateTime)> dateSection;
    std::function<QString()> profileNumber;
    /// The id of the user's own contact; empty without one.
    std::function<QString()> ownContactId;
    /// Whether a fax or SMS can go to the number.
    std::function<bool(const QString &number)> isSmsAvailable;
    /// Whether a conversation exists with one of the contact's numbers.
    std::function<bool(const ks::addressbook::IContactPtr &contact)> hasContactHistory;
    /// Whether the presence monitor sees the contact in a call now.
    std::function<bool(const ks::addressbook::IContactPtr &contact)> isInCall;
    std::function<void(const QString &text)> showError;
    /// False while the chat service cannot take requests (after telling the user so).
    std::function<bool()> serviceAvailable;
    std::function<void(const ks::chat::IMessagePtr &call)> removeCall;
    std::function<void()> goToCall;
    /// A usage statistic: event type, elapsed milliseconds, count.
    std::function<void(const QString &type, qint64 elapsedMs, qint64 count)> sendStats;
    /// Contact actions of the rows.
    std::function<void(const ks::addressbook::contact::IAddressBookContactContextPtr &)>
        showContact;
    std::function<void(const ks::addressbook::IContactPtr &)> editContact;
    std::function<void(const ks::addressbook::IContactPtr &, bool removeHistory)> removeContact;
    std::function<void(const ks::addressbook::contact::IAddressBookContactContextPtr &)> addContact;

    bool HasRight(Right right) const { return hasRight && hasRight(right); }
    ks::gui::history::CallContext CallContext() const
    {
        return callContext ? callContext() : ks::gui::history::CallContext();
    }
    void ShowError(const QString &text) const
    {
        if (showError)
            showError(text);
    }
};

using CallLogEnvironmentPtr = QSharedPointer<const CallLogEnvironment>;

class ModelContext;

/// The call history's view of a client context, read afresh from it at each use; every part
/// answers as if signed out without a context or once it is gone.
CallLogEnvironmentPtr CallLogEnvironmentOf(ModelContext *context);
/// The signed-in user and the phone's running calls, for the call predicates.
ks::gui::history::CallContext CallLogCallContext(ks::login::Login *login, ks::phone::IPhone *phone);

} // namespace Models
