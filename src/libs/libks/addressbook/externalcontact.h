/*
 * Declares a contact that wraps a shared directory record and exposes it through the general
 * contact interface. Reads and setters are declared against that one record, while Save and Remove
 * take no arguments and act on what the object already holds. The record and the provider are held
 * by shared pointers, the address book only weakly. Two contact pointer types meet here: the vpbx
 * one is the raw record, the unqualified one is the client's contact.
 */
#pragma once

#include <QtCore/QPointer>

#include "libks/addressbook/contactbase.h"
#include "vpbx/addressbook/iaddressbookprovider.h"

namespace ks::addressbook {

// A forward declaration is enough for the pointer parameter and the QPointer member; code that
// assigns or dereferences them needs the full definition.
class IExternalAddressBook;

/// One record of the corporate directory as a contact: every field the record has is read from
/// and written into it, the others ignore edits; Save and Remove go through the provider,
/// whose answers come back as the contact's signals.
class LIBKS_EXPORT ExternalContact : public ContactBase
{
    Q_OBJECT

public:
    /// The book answers whether the user may edit and delete directory records.
    ExternalContact(const ks::vpbx::IContactPtr &record,
        const QSharedPointer<ks::vpbx::IAddressBookProvider> &provider,
        IExternalAddressBook *book = nullptr);
    ~ExternalContact() override;

    ks::vpbx::IContactPtr GetRecord() const;
    /// The record's identifier, empty without a record.
    QString GetRecordId() const;
    ks::vpbx::IOrganizationPtr GetOrganization() const;
    void SetOrganization(const ks::vpbx::IOrganizationPtr &organization);
    QString GetDefaultPhone() const;
    bool SetPhoneNumbers(const IContactNumberList &numbers);
    bool SetEMails(const IContactNumberList &numbers);
    QString GetSourceKind() const;

    // Contacts are QObjects, which cannot be copied, so a duplicate has to be built as a new
    // object.
    IContactPtr Clone() const override;
    int GetType() const override;
    bool IsEditable() const override;
    bool IsRemovable() const override;
    bool IsValid() const override;
    bool IsValid(const IContactPtr &contact) const override;
    QString GetTitle() const override;
    bool SetName(const QString &name) override;
    QString GetName() const override;
    bool SetAvatarPath(const QString &path) override;
    bool SetBirthday(const QDate &birthday) override;
    QDate GetBirthday() const override;
    bool SetJobTitle(const QString &jobTitle) override;
    QString GetJobTitle() const override;
    bool SetCompany(const QString &company) override;
    QString GetCompany() const override;
    bool SetSite(const QString &site) override;
    QString GetSite() const override;
    bool SetNote(const QString &note) override;
    QString GetNote() const override;
    QColor GetAvatarColor() const override;
    IContactNumberPtr CreatePhoneNumber() const override;
    bool AddPhoneNumber(const IContactNumberPtr &number) override;
    bool RemovePhoneNumber(int index) override;
    bool RemovePhoneNumber(const IContactNumberPtr &number) override;
    IContactNumberList GetPhoneNumbers() const override;
    void ClearPhoneNumbers() override;
    IContactNumberPtr CreateSipId() const override;
    IContactNumberPtr CreateEMail() const override;
    bool AddEMail(const IContactNumberPtr &number) override;
    bool RemoveEMail(int index) override;
    bool RemoveEMail(const IContactNumberPtr &number) override;
    IContactNumberList GetEMails() const override;
    void ClearEMails() override;
    bool operator==(const IContact &other) const override;
    // Takes the interface, so it is not the copy assignment that QObject disables; it can be given
    // a contact of another kind.
    IContact &operator=(const IContact &other) override;
    void Save() override;
    void Remove() override;

protected slots:
    // Being virtual, it reaches a subclass's override even when the connection names this class's
    // slot.
    virtual void OnContactDataUpdated();

private:
    void Adopt(const ks::vpbx::IContactPtr &record);
    bool IsOwnRecord(const ks::vpbx::IContactPtr &record) const;
    bool CheckCanSend() const;
    void NotifyAll();

    ks::vpbx::IContactPtr m_record;
    QSharedPointer<ks::vpbx::IAddressBookProvider> m_provider;
    // Turns null by itself when the book is destroyed, and is null from the start with the default
    // argument, so test it before each use.
    QPointer<IExternalAddressBook> m_book;
    // Mutable so that const getters can fill it; a list kept here goes stale when the numbers
    // behind it change.
    mutable IContactNumberList m_phoneCache;
    mutable IContactNumberList m_emailCache;
    mutable QString m_titleCache;
};

} // namespace ks::addressbook
