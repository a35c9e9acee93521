#pragma once

#include "libks/addressbook/addressbookbase.h"

namespace ks::chat {
class IProfile;
}

namespace ks::addressbook {

/// Holds the one contact of the signed-in user's profile. A new profile replaces the contact
/// and is announced as an update, never as an addition or removal.
class LIBKS_EXPORT ProfileAddressBook : public AddressBookBase
{
    Q_OBJECT

public:
    ProfileAddressBook();
    ~ProfileAddressBook() override;

    static IAddressBookPtr Create();

    IContactList GetContacts() const override;
    IContactPtr GetContact(const QString &id) const override;
    IContactList RequestContacts(const QString &number, const QString &callId) override;
    int GetType() const override;

public slots:
    void SetProfile(const QSharedPointer<ks::chat::IProfile> &profile);

private slots:
    void OnContactUpdated();

private:
    IContactPtr m_contact;
    QSharedPointer<chat::IProfile> m_profile;
};

} // namespace ks::addressbook
