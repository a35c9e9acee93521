#pragma once

#include <QtCore/QPointer>

#include "libks/addressbook/contactbase.h"

namespace ks::chat {
class IContact;
struct ContactEntry;
} // namespace ks::chat

namespace ks::addressbook {

class PersonalAvatarWrapper;
class PersonalContact;

/// What a personal contact tells the book holding it, in place of a connection per contact and
/// signal: a book holds thousands of contacts. Each call follows the contact's own signal.
class LIBKS_EXPORT PersonalContactHolder
{
public:
    virtual void OnMemberFavoriteUpdated(PersonalContact &member) = 0;
    virtual void OnMemberIdChanged(PersonalContact &member, const QString &id) = 0;
    virtual void OnMemberEditStopped(PersonalContact &member) = 0;

protected:
    ~PersonalContactHolder() = default;
};

/// A contact the user made: its data lives in the chat service's contact object, which every
/// getter reads and every setter writes (cleaned and cut to the service's limits).
class LIBKS_EXPORT PersonalContact : public ContactBase
{
    Q_OBJECT

public:
    explicit PersonalContact(
        const QSharedPointer<chat::IContact> &chatContact, QObject *parent = nullptr);
    ~PersonalContact() override;

    static IContactPtr Create(const QSharedPointer<chat::IContact> &chatContact);

    IContactPtr Clone() const override;
    int GetType() const override;
    bool IsEditable() const override;
    bool IsValid() const override;
    bool IsValid(const IContactPtr &contact) const override;
    bool SetId(const QString &id) override;
    QString GetTitle() const override;
    bool SetName(const QString &name) override;
    QString GetName() const override;
    bool SetAvatarPath(const QString &path) override;
    QString GetAvatarPath() const override;
    QImage GetAvatar(bool decorated) const override;
    bool IsAvatarEmpty() const override;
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
    bool IsFavorite() const override;
    bool SetFavorite(bool favorite) override;
    int GetFavoriteValue() const override;
    bool SetFavoriteValue(int value) override;
    QColor GetAvatarColor() const override;
    bool SetAvatarColor(const QColor &color) override;
    bool SetDepartment(const QString &department) override;
    QString GetDepartment() const override;
    int GetStatus() const override;
    IContactNumberPtr CreatePhoneNumber() const override;
    bool AddPhoneNumber(const IContactNumberPtr &number) override;
    bool RemovePhoneNumber(int index) override;
    bool RemovePhoneNumber(const IContactNumberPtr &number) override;
    IContactNumberList GetPhoneNumbers() const override;
    void ClearPhoneNumbers() override;
    IContactNumberPtr CreateSipId() const override;
    bool AddSipId(const IContactNumberPtr &number) override;
    bool RemoveSipId(int index) override;
    bool RemoveSipId(const IContactNumberPtr &number) override;
    IContactNumberList GetSipIds() const override;
    void ClearSipIds() override;
    IContactNumberPtr CreateEMail() const override;
    bool AddEMail(const IContactNumberPtr &number) override;
    bool RemoveEMail(int index) override;
    bool RemoveEMail(const IContactNumberPtr &number) override;
    IContactNumberList GetEMails() const override;
    void ClearEMails() override;
    bool operator==(const IContact &other) const override;
    IContact &operator=(const IContact &other) override;
    void Save() override;
    void Remove() override;

    QSharedPointer<chat::IContact> GetChatContact() const;
    /// Binds another chat object of the same person; the contact keeps its id.
    void SetChatContact(const QSharedPointer<chat::IContact> &chatContact);
    /// Tells `holder` (living as `object`) of the contact's favourite mark, id and end of
    /// editing from now on; false, and nothing changes, while another holder's object lives.
    bool SetHolder(PersonalContactHolder *holder, QObject *object);
    bool IsHeldBy(const QObject *object) const;
    bool HasDisplayTitle() const;
    QString GetDisplayTitle() const;

    /// Entry kinds of the service and number types, both ways.
    static int PhoneTypeOfKind(const QString &kind);
    static QString PhoneKindOfType(int type);
    static int EMailTypeOfKind(const QString &kind);
    static QString EMailKindOfType(int type);

private:
    void OnContactDataUpdated();
    void OnContactAdded();
    /// A new wrapper over the bound chat contact when it has a picture; it downloads a picture
    /// not yet on disk.
    void UpdateAvatar();
    void MakeAvatarWrapper();
    bool ChatContactHasAvatar() const;
    void OnChatAvatarChanged();
    void OnAvatarUpdated();
    bool Written(bool accepted);
    // The holder, unless its object is gone or the contact's signals are blocked.
    PersonalContactHolder *Holder() const;
    QString ReadText(QString (chat::IContact::*getter)() const) const;
    bool WriteText(const QString &text, int limit, QString (chat::IContact::*getter)() const,
        bool (chat::IContact::*setter)(const QString &));

    QSharedPointer<chat::IContact> m_chatContact;
    QSharedPointer<PersonalAvatarWrapper> m_avatarWrapper;
    PersonalContactHolder *m_holder = nullptr;
    QPointer<QObject> m_holderObject;
    // The picture last announced, empty while none is on disk.
    QString m_avatarPath;
    mutable IContactNumberList m_phoneCache;
    mutable IContactNumberList m_sipCache;
    mutable IContactNumberList m_emailCache;
    mutable QString m_titleCache;
    mutable QColor m_colorCache;
};

} // namespace ks::addressbook
