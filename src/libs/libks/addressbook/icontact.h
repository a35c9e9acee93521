/*
 * Declares the interface shared by the contact kinds, with the pointer and list types that books,
 * contexts and the importer pass around. A contact is changed through its setters and watched
 * through its signals. Phones, SIP ids and e-mails follow one pattern: create an empty number,
 * fill it, then add it to the contact. A few methods have defaults; a concrete kind must supply
 * the rest.
 */
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include "libks/addressbook/icontactnumber.h"

namespace ks::addressbook {

// Declared ahead of the class because its own methods already use the pointer and list aliases.
class IContact;
using IContactPtr = QSharedPointer<IContact>;
using IContactList = QList<IContactPtr>;

/// Kinds of contact, the value of IContact::GetType().
enum ContactType {
    Personal = 0,
    KS2Personal = 1,
    EmployeeContact = 2,
    // These values are not the book kinds: a conference room is 3 here, while ConferenceRoomBook
    // is 4. Never cast one enum to the other.
    ConferenceRoom = 3,
    Profile = 4,
    YellowPages = 5,
    Anonymous = 6,
    External = 8,
    NotSet = 12,
};

/// Presence, the value of IContact::GetStatus().
enum ContactStatus {
    // Online is 0, so a zeroed status reads as online; unknown presence has to be given as
    // NoPresence.
    Online = 0,
    Away = 1,
    DoNotDisturb = 2,
    Offline = 3,
    NoPresence = 4,
};

/// A person, room or number shown as a contact. Setters return false when refused and
/// signal only a real change.
class LIBKS_EXPORT IContact : public QObject
{
    Q_OBJECT

public:
    // Leave the parent null for a contact held by an IContactPtr; otherwise the parent and the
    // shared pointer would both delete it.
    explicit IContact(QObject *parent = nullptr);
    ~IContact() override;

    virtual IContactPtr Clone() const = 0;
    virtual int GetType() const = 0;
    virtual void SetType(int type) = 0;
    virtual bool IsEditable() const = 0;
    virtual bool IsRemovable() const = 0;
    virtual bool IsChatAvailable() const = 0;
    /// Holds enough data to be stored.
    virtual bool IsValid() const = 0;
    virtual bool IsValid(const IContactPtr &contact) const = 0;
    virtual bool SetId(const QString &id) = 0;
    virtual QString GetId() const = 0;
    // Same as GetId unless a kind overrides it.
    virtual QString GetAltId() const;
    // Returns nothing, so a caller that must know whether the id was refused has to use SetId.
    virtual void SetAltId(const QString &id);
    // False by default, whereas ReservedQuery2 and ReservedQuery3 default to true.
    virtual bool ReservedQuery1() const;
    /// The text shown for the contact: its name, else its first number, else its company.
    virtual QString GetTitle() const = 0;
    virtual bool SetName(const QString &name) = 0;
    virtual QString GetName() const = 0;
    virtual bool SetAvatarPath(const QString &path) = 0;
    virtual QString GetAvatarPath() const = 0;
    virtual QImage GetAvatar(bool decorated) const = 0;
    virtual bool IsAvatarEmpty() const = 0;
    virtual bool SetBirthday(const QDate &birthday) = 0;
    virtual QDate GetBirthday() const = 0;
    virtual bool SetJobTitle(const QString &jobTitle) = 0;
    virtual QString GetJobTitle() const = 0;
    virtual bool SetCompany(const QString &company) = 0;
    virtual QString GetCompany() const = 0;
    virtual bool SetSite(const QString &site) = 0;
    virtual QString GetSite() const = 0;
    virtual bool SetNote(const QString &note) = 0;
    virtual QString GetNote() const = 0;
    virtual bool IsFavorite() const = 0;
    virtual bool SetFavorite(bool favorite) = 0;
    /// The favourite state as the store keeps it.
    virtual int GetFavoriteValue() const = 0;
    virtual bool SetFavoriteValue(int value) = 0;
    virtual QColor GetAvatarColor() const = 0;
    virtual bool SetAvatarColor(const QColor &color) = 0;
    virtual bool SetDepartment(const QString &department) = 0;
    virtual QString GetDepartment() const = 0;
    virtual bool ReservedQuery2() const;
    virtual QString GetInternalNumber() const = 0;
    virtual IContactNumberPtr GetInternalContactNumber() const = 0;
    virtual bool ReservedQuery3() const;
    virtual QString GetOutgoingNumber() const = 0;
    virtual int GetStatus() const = 0;
    // Does nothing by default; a kind whose status can change must override it together with
    // GetStatus.
    virtual void SetStatus(int status);
    virtual QDateTime GetLastSeen() const = 0;
    virtual IContactNumberPtr CreateAccountNumber() const = 0;
    virtual IContactNumberPtr GetAccountContactNumber() const = 0;
    /// The chat account: the key of the contact's conversation.
    virtual QString GetAccount() const = 0;
    virtual bool IsDeleted() const;
    virtual IContactNumberPtr CreatePhoneNumber() const = 0;
    virtual bool AddPhoneNumber(const IContactNumberPtr &number) = 0;
    virtual bool RemovePhoneNumber(int index) = 0;
    virtual bool RemovePhoneNumber(const IContactNumberPtr &number) = 0;
    // The list is returned by value: appending to it does not add a number to the contact,
    // AddPhoneNumber does.
    virtual IContactNumberList GetPhoneNumbers() const = 0;
    virtual void ClearPhoneNumbers() = 0;
    virtual IContactNumberPtr CreateSipId() const = 0;
    virtual bool AddSipId(const IContactNumberPtr &number) = 0;
    virtual bool RemoveSipId(int index) = 0;
    virtual bool RemoveSipId(const IContactNumberPtr &number) = 0;
    virtual IContactNumberList GetSipIds() const = 0;
    virtual void ClearSipIds() = 0;
    /// Further numbers a kind offers for calling.
    virtual IContactNumberList GetExtraNumbers() const = 0;
    virtual IContactNumberPtr CreateEMail() const = 0;
    virtual bool AddEMail(const IContactNumberPtr &number) = 0;
    virtual bool RemoveEMail(int index) = 0;
    virtual bool RemoveEMail(const IContactNumberPtr &number) = 0;
    virtual IContactNumberList GetEMails() const = 0;
    virtual void ClearEMails() = 0;
    // Compares the contacts themselves; == on two IContactPtr only tells whether they point to the
    // same object.
    virtual bool operator==(const IContact &other) const = 0;
    // QObject cannot be copied, so a kind has to copy its data here itself.
    virtual IContact &operator=(const IContact &other) = 0;
    virtual void Save() = 0;
    virtual void Remove() = 0;

signals:
    // The signals of a contact do not say which contact sent them. A slot that serves several
    // contacts must capture the pointer or ask sender(), whereas the book's contactUpdated and
    // contactRemoved pass it along.
    void contactDataUpdated();
    void contactAvatarUpdated();
    void contactStatusUpdated();
    void contactUpdated();
    void contactFavoriteUpdated();
    void contactRemoved();
    // Carries the new id only; a holder that keys contacts by id must remember the old one to move
    // its entry.
    void idChanged(const QString &newId);
    void contactAddFailed(int code, const QString &text);
    void contactUpdateFailed(int code, const QString &text);
    void contactRemoveFailed();
    void stopEditContact();
    void stopCreateContact();
};

} // namespace ks::addressbook

// Lets the pointer and the list travel in a QVariant. The macro specialises a Qt template, so it
// has to stay outside the namespace.
Q_DECLARE_METATYPE(ks::addressbook::IContactPtr)
Q_DECLARE_METATYPE(ks::addressbook::IContactList)
