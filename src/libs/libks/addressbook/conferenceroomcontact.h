/*
 * Describes a contact that stands for one chat room and also answers the room questions of the
 * address book's own IConferenceRoom. The chat interface of the same name is the data source, not
 * a base class. Room and finder are fixed at construction, so a different room needs a new
 * contact. Const getters fill the mutable members on first use, and a data update empties them.
 */
#pragma once

#include <functional>

#include "libks/addressbook/contactbase.h"
#include "libks/addressbook/iconferenceroom.h"

namespace ks::chat {
// A forward declaration is enough, since the header handles the room only through QSharedPointer.
class IConferenceRoom;
}

namespace ks::addressbook {

/// Finds the context of a user's account (the address-book manager's number look-up).
using CreatorFinder = std::function<contact::IAddressBookContactContextPtr(const QString &)>;

/// A conference room of the company as a read-only contact: edits are accepted and ignored.
class LIBKS_EXPORT ConferenceRoomContact : public ContactBase, public IConferenceRoom
{
    Q_OBJECT

public:
    // The room may be null; the getters then return empty values.
    explicit ConferenceRoomContact(const QSharedPointer<ks::chat::IConferenceRoom> &room,
        CreatorFinder findCreator = {}, QObject *parent = nullptr);
    ~ConferenceRoomContact() override;

    // The contact is made without a QObject parent, so the shared pointer is its only owner.
    static IContactPtr Create(
        const QSharedPointer<ks::chat::IConferenceRoom> &room, CreatorFinder findCreator = {});
    QSharedPointer<ks::chat::IConferenceRoom> GetRoom() const;

    IContactPtr Clone() const override;
    int GetType() const override;
    QString GetId() const override;
    QString GetTitle() const override;
    QString GetName() const override;
    QImage GetAvatar(bool decorated) const override;
    QColor GetAvatarColor() const override;
    IContactNumberPtr GetInternalContactNumber() const override;
    IContactNumberPtr CreateAccountNumber() const override;
    IContactNumberPtr GetAccountContactNumber() const override;
    IContactNumberList GetPhoneNumbers() const override;
    IContactNumberPtr CreateSipId() const override;
    IContactNumberPtr CreateEMail() const override;
    bool operator==(const IContact &other) const override;
    IContact &operator=(const IContact &other) override;

    QString GetRoomAccount() const override;
    QString GetRoomName() const override;
    QString GetRoomNumber() const override;
    int GetParticipants() const override;
    bool HasPinCode() const override;
    QSet<int> GetAvailableFor() const override;
    QSet<int> GetPinCodeRequiredFor() const override;
    contact::IAddressBookContactContextPtr GetCreator() override;
    QStringList GetContactsInRoom() const override;

protected slots:
    // An override must call this version too, or the kept title and numbers would outlive a change
    // of the room.
    virtual void OnContactDataUpdated();

private:
    QSharedPointer<ks::chat::IConferenceRoom> m_room;
    // May be empty, in which case GetCreator() has nothing to ask and returns null.
    CreatorFinder m_findCreator;
    // Null means not built yet; the getter fills it on the next call.
    mutable IContactNumberPtr m_accountNumber;
    mutable IContactNumberPtr m_internalNumber;
    // Not mutable, which is why GetCreator() is not const. Null until a look-up succeeds.
    contact::IAddressBookContactContextPtr m_creator;
    // Empty means not worked out yet.
    mutable QString m_title;
};

} // namespace ks::addressbook
