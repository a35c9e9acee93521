#pragma once

#include <functional>

#include "libks/addressbook/contact.h"
#include "libks/addressbook/iconferenceroom.h"

namespace ks::chat {
class IConferenceRoom;
}

namespace ks::addressbook {

/// Finds the context of a user's account (the address-book manager's number look-up).
using CreatorFinder = std::function<contact::IAddressBookContactContextPtr(const QString &)>;

/// A conference room of the company as a read-only contact: edits are accepted and ignored.
class LIBKS_EXPORT ConferenceRoomContact : public Contact, public IConferenceRoom
{
    Q_OBJECT

public:
    explicit ConferenceRoomContact(const QSharedPointer<ks::chat::IConferenceRoom> &room,
        CreatorFinder findCreator = {}, QObject *parent = nullptr);
    ~ConferenceRoomContact() override;

    static IContactPtr Create(
        const QSharedPointer<ks::chat::IConferenceRoom> &room, CreatorFinder findCreator = {});
    QSharedPointer<ks::chat::IConferenceRoom> GetRoom() const;

    IContactPtr Clone() const override;
    int GetType() const override;
    void SetType(int type) override;
    bool IsEditable() const override;
    bool IsRemovable() const override;
    bool IsChatAvailable() const override;
    bool IsValid() const override;
    bool IsValid(const IContactPtr &contact) const override;
    bool SetId(const QString &id) override;
    QString GetId() const override;
    QString GetTitle() const override;
    bool SetName(const QString &name) override;
    QString GetName() const override;
    bool SetAvatarPath(const QString &path) override;
    QImage GetAvatar(bool decorated) const override;
    bool IsAvatarEmpty() const override;
    bool SetBirthday(const QDate &birthday) override;
    bool SetJobTitle(const QString &jobTitle) override;
    bool SetCompany(const QString &company) override;
    bool SetSite(const QString &site) override;
    bool SetNote(const QString &note) override;
    bool IsFavorite() const override;
    bool SetFavorite(bool favorite) override;
    bool SetFavoriteValue(int value) override;
    QColor GetAvatarColor() const override;
    bool SetAvatarColor(const QColor &color) override;
    bool SetDepartment(const QString &department) override;
    QString GetInternalNumber() const override;
    IContactNumberPtr GetInternalContactNumber() const override;
    void SetStatus(int status) override;
    IContactNumberPtr CreateAccountNumber() const override;
    IContactNumberPtr GetAccountContactNumber() const override;
    QString GetAccount() const override;
    bool AddPhoneNumber(const IContactNumberPtr &number) override;
    bool RemovePhoneNumber(int index) override;
    bool RemovePhoneNumber(const IContactNumberPtr &number) override;
    IContactNumberList GetPhoneNumbers() const override;
    void ClearPhoneNumbers() override;
    IContactNumberPtr CreateSipId() const override;
    bool AddSipId(const IContactNumberPtr &number) override;
    bool RemoveSipId(int index) override;
    bool RemoveSipId(const IContactNumberPtr &number) override;
    void ClearSipIds() override;
    IContactNumberPtr CreateEMail() const override;
    bool AddEMail(const IContactNumberPtr &number) override;
    bool RemoveEMail(int index) override;
    bool RemoveEMail(const IContactNumberPtr &number) override;
    void ClearEMails() override;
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
    virtual void OnContactDataUpdated();

private:
    QSharedPointer<ks::chat::IConferenceRoom> m_room;
    CreatorFinder m_findCreator;
    mutable IContactNumberPtr m_accountNumber;
    mutable IContactNumberPtr m_internalNumber;
    contact::IAddressBookContactContextPtr m_creator;
    mutable QString m_title;
};

} // namespace ks::addressbook
