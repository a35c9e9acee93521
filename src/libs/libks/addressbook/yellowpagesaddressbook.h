#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>

#include "libks/addressbook/iaddressbook.h"

namespace ks::chat {
class IYellowPages;
}

namespace ks::addressbook {

/// Asks the online directory who owns a phone number no other book knows, and keeps each
/// answer (also "unknown") per number for the rest of the run.
class LIBKS_EXPORT YellowPagesAddressBook : public IAddressBook
{
    Q_OBJECT

public:
    YellowPagesAddressBook();
    ~YellowPagesAddressBook() override;

    static IAddressBookPtr Create();

    IContactPtr CreateContact() override;
    IContactList GetContacts() const override;
    int GetContactsCount() const override;
    IContactList GetFavoriteContacts() const override;
    int GetFavoriteContactsCount() const override;
    /// The answer kept for exactly this number text; null when unknown or not answered yet.
    IContactPtr GetContact(const QString &number) const override;
    /// The kept answer for a phone number; without one a look-up starts and the answer comes
    /// later as contactAdded.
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
    void SetYellowPages(const QSharedPointer<ks::chat::IYellowPages> &yellowPages);

private:
    void OnContactFound(const QString &number, const QJsonObject &info);
    void OnContactNotFound(const QString &number);
    void OnContactAdded(const IContactPtr &contact, const QString &number);
    void OnContactRemoved(const IContactPtr &contact, const QString &number);

    IContactList m_contacts;
    QHash<QString, IContactPtr> m_cache;
    QSharedPointer<chat::IYellowPages> m_yellowPages;
};

} // namespace ks::addressbook
