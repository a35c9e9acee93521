#pragma once

#include "libks/addressbook/icontact.h"

namespace ks::addressbook {

/// A contact that keeps all its data in itself: the copy of any kind and the blank contact
/// the user fills in. It has no store, so Save and Remove do nothing.
class LIBKS_EXPORT Contact : public IContact
{
    Q_OBJECT

public:
    explicit Contact(QObject *parent = nullptr);
    ~Contact() override;

    static IContactPtr Create();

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
    QString GetInternalNumber() const override;
    IContactNumberPtr GetInternalContactNumber() const override;
    QString GetOutgoingNumber() const override;
    int GetStatus() const override;
    void SetStatus(int status) override;
    QDateTime GetLastSeen() const override;
    IContactNumberPtr CreateAccountNumber() const override;
    IContactNumberPtr GetAccountContactNumber() const override;
    QString GetAccount() const override;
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
    IContactNumberList GetExtraNumbers() const override;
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

    /// Copies the other contact's data into this one, with numbers made by the maker.
    static void CopyData(const IContact &from, IContact &to, const IContact &maker);

protected:
    void NotifyDataChanged();

private:
    bool SetText(QString &field, const QString &value);
    bool AddNumber(IContactNumberList &list, const IContactNumberPtr &number, const char *what);
    bool RemoveNumberAt(IContactNumberList &list, int index);
    bool RemoveNumber(IContactNumberList &list, const IContactNumberPtr &number);
    void ClearNumbers(IContactNumberList &list);

    QString m_id;
    QString m_name;
    QString m_avatarPath;
    QDate m_birthday;
    QString m_jobTitle;
    QString m_department;
    QString m_company;
    QString m_note;
    QString m_site;
    bool m_favorite = false;
    int m_favoriteValue = 0;
    QColor m_avatarColor;
    IContactNumberList m_phoneNumbers;
    IContactNumberList m_sipIds;
    IContactNumberList m_emails;
    int m_type = NotSet;
    int m_status = NoPresence;
};

} // namespace ks::addressbook
