#pragma once

#include "common/contact/icontactcontext.h"
#include "libks/addressbook/icontact.h"

namespace ks::addressbook::contact {

/// The other party of a call, history entry or conversation, with the address-book
/// contacts that own its number.
class LIBKS_EXPORT IAddressBookContactContext : public common::contact::IContactContext
{
    Q_OBJECT

public:
    IAddressBookContactContext();
    ~IAddressBookContactContext() override;

    /// The first matched contact, or null.
    virtual IContactPtr GetContact() const = 0;
    virtual IContactList GetContacts() const = 0;
    virtual int GetContactsCount() const = 0;
    virtual bool IsExternalNumber() const = 0;
    virtual bool IsChatAvailable() const = 0;
    virtual bool IsNeedToRequestSet() const = 0;
    /// A directory look-up may be asked for this party when nothing matches.
    virtual bool IsNeedToRequest() const = 0;
    virtual void SetNeedToRequest(bool need) = 0;
    virtual QString GetCallId() const = 0;

signals:
    void needToRequestChanged();
};

using IAddressBookContactContextPtr = QSharedPointer<IAddressBookContactContext>;

} // namespace ks::addressbook::contact

Q_DECLARE_METATYPE(ks::addressbook::contact::IAddressBookContactContextPtr)
