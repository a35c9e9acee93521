#pragma once

#include "libks/addressbook/iaddressbook.h"

namespace ks::chat {
class IProfile;
}

namespace ks::addressbook {

/// Holds the one contact of the signed-in user's profile. A new profile replaces the contact
/// and is announced as an update, never as an addition or removal.
class LIBKS_EXPORT ProfileAddressBook : public IAddressBook
{
    Q_OBJECT

public:
    ProfileAddressBook();
    ~ProfileAddressBook() override;

    static IAddressBookPtr Create();

    IContactPtr CreateContact() override;
    IContactList GetContacts() const override;
    int GetContactsCount() const override;
    IContactList GetFavoriteContacts() const override;
    int GetFavoriteContactsCount() const override;
    IContactPtr GetContact(const QString &id) const override;
    IContactList RequestContacts(const QString &number, const QString &callId) override;
    IContactList RequestContactsForNumbers(const QStringList &numbers) override;
    int GetType() const override;

public slots:
    bool AddContact(const ks::addressbook::IContactPtr &contact) override;
    bool AddContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsAdded) override;
    bool RemoveContact(const ks::addressbook::IContactPtr &contact) override;
    bool RemoveContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsRemoved) override;
    bool RemoveContacts() override;
    bool SetFavoriteContacts(const ks::addressbook::IContactList &favorite) override;
    void SetProfile(const QSharedPointer<ks::chat::IProfile> &profile);

private slots:
    void OnContactUpdated();

private:
    IContactPtr m_contact;
    QSharedPointer<chat::IProfile> m_profile;
};

} // namespace ks::addressbook
