#pragma once

#include <QtCore/QJsonObject>

#include "libks/addressbook/contact.h"

namespace ks::addressbook {

/// An organisation the online directory names as the owner of a number. Holds name,
/// company, note, site, phone numbers and e-mails; everything else stays empty.
class LIBKS_EXPORT YellowPagesContact : public Contact
{
    Q_OBJECT

public:
    explicit YellowPagesContact(QObject *parent = nullptr);
    ~YellowPagesContact() override;

    /// A contact filled from a directory entry; missing keys give empty fields.
    static IContactPtr Create(const QJsonObject &info);

    IContactPtr Clone() const override;
    int GetType() const override;
    void SetType(int type) override;
    QString GetTitle() const override;
    bool SetAvatarPath(const QString &path) override;
    QString GetAvatarPath() const override;
    QColor GetAvatarColor() const override;
    bool SetAvatarColor(const QColor &color) override;
    bool SetBirthday(const QDate &birthday) override;
    bool SetJobTitle(const QString &jobTitle) override;
    bool SetDepartment(const QString &department) override;
    bool SetFavorite(bool favorite) override;
    bool SetFavoriteValue(int value) override;
    int GetStatus() const override;
    IContactNumberPtr CreateEMail() const override;
    bool AddSipId(const IContactNumberPtr &number) override;
    bool operator==(const IContact &other) const override;
    IContact &operator=(const IContact &other) override;

private:
    void SetInfo(const QJsonObject &info);
};

} // namespace ks::addressbook
