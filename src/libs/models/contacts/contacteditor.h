#pragma once

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include "libks/addressbook/icontact.h"
#include "models/base/modelcontext.h"
#include "models/contacts/numberavailability.h"

namespace Models {

/// The contact a form edits, with a scratch copy that tells whether the form differs from
/// the stored contact. Every edit writes the live contact, or with `clone` the copy; every
/// read reads the live one. The editor does not own the live contact. Made by a page, it
/// takes the user's rights and the chat profile from the client context once complete.
class ContactEditor : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(
        ks::addressbook::IContact *contact READ contact WRITE setContact NOTIFY contactChanged)
    Q_PROPERTY(QString contactId READ contactId NOTIFY contactIdChanged)
    Q_PROPERTY(QString initials READ getInitials NOTIFY initialsChanged)

public:
    explicit ContactEditor(QObject *parent = nullptr);
    ~ContactEditor() override;

    ks::addressbook::IContact *contact() const { return m_contact.data(); }
    void setContact(ks::addressbook::IContact *contact);
    QString contactId() const;

    Q_INVOKABLE void setName(const QString &name, bool clone = false);
    Q_INVOKABLE void setCompany(const QString &company, bool clone = false);
    Q_INVOKABLE void setPosition(const QString &position, bool clone = false);
    Q_INVOKABLE void setDepartment(const QString &department, bool clone = false);
    Q_INVOKABLE void setBirthday(const QDate &birthday, bool clone = false);
    Q_INVOKABLE void clearBirthday(bool clone = false);
    Q_INVOKABLE bool hasBirthday() const;
    Q_INVOKABLE void setNote(const QString &note, bool clone = false);
    Q_INVOKABLE void setSite(const QString &site, bool clone = false);
    /// `avatarPath` is a file URL.
    Q_INVOKABLE void setAvatarPath(const QString &avatarPath, bool clone = false);
    Q_INVOKABLE void clearNumbers(bool clone = false);
    /// Types the form may not set (fax, inner, e-mail, unknown) are stored as mobile.
    Q_INVOKABLE void addContactNumber(
        int type, const QString &number, const QString &comment = {}, bool clone = false);
    /// A directory contact keeps its SIP ids among its phone numbers.
    Q_INVOKABLE void addSipNumber(const QString &number, bool clone = false);
    Q_INVOKABLE void addEmail(
        const QString &email, const QString &comment = {}, bool clone = false);
    Q_INVOKABLE QUrl getAvatarPath() const;
    Q_INVOKABLE QDate getBirthday() const;
    Q_INVOKABLE QString getNote() const;
    Q_INVOKABLE QString getInitials() const;
    /// The copy differs from the live contact.
    Q_INVOKABLE bool hasChanges() const;
    /// Whether the form's number may take an SMS or a fax; both false until the user's
    /// rights are given.
    Q_INVOKABLE bool isSmsAvailable(const QString &number) const;
    Q_INVOKABLE bool isFaxAvailable(const QString &number) const;

    void setNumberAvailability(NumberAvailability availability);
    /// The numbers' SMS and fax availability follows the context's sign-in.
    void attachContext(ModelContext *context) override;

signals:
    void contactChanged();
    void contactIdChanged();
    void initialsChanged();

private:
    ks::addressbook::IContact *target(bool clone) const;

    QPointer<ks::addressbook::IContact> m_contact;
    ks::addressbook::IContactPtr m_clone;
    NumberAvailability m_availability;
};

} // namespace Models
