#pragma once

#include "libks/addressbook/icontact.h"

#include <libks/libks_export.h>

namespace ks::addressbook {

/// The data a contact keeps in itself when its kind has no other source for a field.
struct LIBKS_EXPORT ContactRecord
{
    QString id;
    QString name;
    QString avatarPath;
    QDate birthday;
    QString jobTitle;
    QString department;
    QString company;
    QString note;
    QString site;
    bool favorite = false;
    int favoriteValue = 0;
    QColor avatarColor;
    IContactNumberList phoneNumbers;
    IContactNumberList sipIds;
    IContactNumberList emails;
    int type = NotSet;
    int status = NoPresence;
};

/// Every operation of a contact answered from a plain record: a kind overrides only what its
/// own source changes. A kind whose source takes no edits makes the record ignore them.
class LIBKS_EXPORT ContactBase : public IContact
{
    Q_OBJECT

public:
    ~ContactBase() override;

    /// A plain contact with this one's id, kind, avatar and data.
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
    /// The picture at the avatar path, else the initials of the name in the avatar colour.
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
    /// The text of GetInternalContactNumber.
    QString GetInternalNumber() const override;
    IContactNumberPtr GetInternalContactNumber() const override;
    QString GetOutgoingNumber() const override;
    int GetStatus() const override;
    void SetStatus(int status) override;
    QDateTime GetLastSeen() const override;
    IContactNumberPtr CreateAccountNumber() const override;
    IContactNumberPtr GetAccountContactNumber() const override;
    /// The text of GetAccountContactNumber.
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
    /// Whether the record takes edits. Ignored: every setter answers true and changes nothing
    /// (a picture path is refused), and the contact is not editable.
    enum class Edits { Kept, Ignored };
    /// Whether the record makes the contact's own id and picture colour, or the kind answers
    /// both from its source and the record leaves them empty.
    enum class Identity { Own, FromSource };

    explicit ContactBase(Edits edits, QObject *parent = nullptr);
    ContactBase(Edits edits, Identity identity, QObject *parent = nullptr);

    void NotifyDataChanged();
    /// Name, job title, department, company, birthday, note, site, favourite flag, phone
    /// numbers and SIP ids all equal: what every kind's equality compares besides the
    /// picture and the e-mails.
    bool HasSameDetails(const IContact &other) const;

private:
    bool SetText(QString &field, const QString &value);
    template<typename T>
    bool SetValue(T &field, const T &value);
    bool AddNumber(IContactNumberList &list, const IContactNumberPtr &number, const char *what);
    bool RemoveNumberAt(IContactNumberList &list, int index);
    bool RemoveNumber(IContactNumberList &list, const IContactNumberPtr &number);
    void ClearNumbers(IContactNumberList &list);

    const Edits m_edits;
    ContactRecord m_record;
};

} // namespace ks::addressbook
