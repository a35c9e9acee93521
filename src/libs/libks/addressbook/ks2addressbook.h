#pragma once

#include <QtCore/QMap>

#include "libks/addressbook/addressbookbase.h"

namespace ks::addressbook {

/// The staging book of one import of the earlier client's store: holds what the reader found,
/// with each avatar taken from the file beside the store. It is never shown.
class LIBKS_EXPORT KS2AddressBook : public AddressBookBase
{
    Q_OBJECT

public:
    KS2AddressBook(const QString &storePath, const QString &contactsFolder);
    ~KS2AddressBook() override;

    QString StorePath() const;
    QString ContactsFolder() const;

    IContactPtr CreateContact() override;
    IContactList GetContacts() const override;
    IContactList GetFavoriteContacts() const override;
    IContactPtr GetContact(const QString &id) const override;
    int GetType() const override;

public slots:
    bool AddContact(const ks::addressbook::IContactPtr &contact) override;
    /// A contact whose id the book already holds is skipped.
    bool AddContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsAdded) override;
    bool RemoveContact(const ks::addressbook::IContactPtr &contact) override;
    bool RemoveContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsRemoved) override;
    bool SetFavoriteContacts(const ks::addressbook::IContactList &favorite) override;

private:
    IContactList m_contacts;
    IContactList m_favoriteContacts;
    QMap<QString, IContactPtr> m_contactsById;
    QString m_storePath;
    QString m_contactsFolder;
};

using KS2AddressBookPtr = QSharedPointer<KS2AddressBook>;

} // namespace ks::addressbook
