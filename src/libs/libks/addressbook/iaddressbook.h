#pragma once

#include "libks/addressbook/icontact.h"

namespace ks {

/// A holder that needs a book's pending changes announced now calls Sync.
class LIBKS_EXPORT ISyncable
{
public:
    virtual ~ISyncable();
    virtual void Sync() = 0;
};

} // namespace ks

namespace ks::addressbook {

/// Book kinds, the value of IAddressBook::GetType().
enum AddressBookType {
    PersonalBook = 0,
    KS2Book = 1,
    EmployeeBook = 2,
    ConferenceRoomBook = 4,
    ProfileBook = 5,
    YellowPagesBook = 6,
    ExternalBook = 7,
    ExternalPhoneBookType = 8,
    ComposedBook = 9,
};

/// A source of contacts. Operations a book does not support answer null, empty or false.
class LIBKS_EXPORT IAddressBook : public QObject
{
    Q_OBJECT

public:
    explicit IAddressBook(QObject *parent = nullptr);
    ~IAddressBook() override;

    /// A new empty contact of the book's kind, not yet a member.
    virtual IContactPtr CreateContact() = 0;
    virtual IContactList GetContacts() const = 0;
    virtual int GetContactsCount() const = 0;
    virtual IContactList GetFavoriteContacts() const = 0;
    virtual int GetFavoriteContactsCount() const = 0;
    virtual IContactPtr GetContact(const QString &id) const = 0;
    /// What the book holds for the number; a book that looks numbers up also starts a look-up.
    virtual IContactList RequestContacts(const QString &number, const QString &callId) = 0;
    virtual IContactList RequestContactsForNumbers(const QStringList &numbers) = 0;
    virtual int GetType() const = 0;
    /// Whether the book is still taking in what its source holds (a long list joins in
    /// slices); loadingChanged follows each change. False by default.
    virtual bool IsLoading() const;

public slots:
    virtual bool AddContact(const ks::addressbook::IContactPtr &contact) = 0;
    virtual bool AddContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsAdded) = 0;
    virtual bool RemoveContact(const ks::addressbook::IContactPtr &contact) = 0;
    virtual bool RemoveContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsRemoved) = 0;
    virtual bool RemoveContacts();
    virtual bool SetFavoriteContacts(const ks::addressbook::IContactList &favorite) = 0;

signals:
    void favoriteChanged(const ks::addressbook::IContactList &favorite);
    void contactAdded(const ks::addressbook::IContactPtr &contact);
    void contactAddFailed(
        const ks::addressbook::IContactPtr &contact, int code, const QString &text);
    void contactsAdded(const ks::addressbook::IContactList &contacts);
    void contactUpdated(const ks::addressbook::IContactPtr &contact);
    void contactUpdateFailed(
        const ks::addressbook::IContactPtr &contact, int code, const QString &text);
    void contactsUpdated(const ks::addressbook::IContactList &contacts);
    void contactRemoved(const ks::addressbook::IContactPtr &contact);
    void contactRemoveFailed(const ks::addressbook::IContactPtr &contact);
    void contactsRemoved(const ks::addressbook::IContactList &contacts);
    /// The end of RemoveContacts(): `cleaned` is false when nothing was deleted.
    void cleanContactsFinished(bool cleaned);
    void stopEditContact();
    void stopCreateContact();
    void loadingChanged();
};

using IAddressBookPtr = QSharedPointer<IAddressBook>;

} // namespace ks::addressbook
