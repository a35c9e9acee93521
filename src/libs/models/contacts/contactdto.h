#pragma once

#include <QtCore/QDate>
#include <QtCore/QJsonArray>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include "libks/addressbook/icontact.h"
#include "models/contacts/numberavailability.h"

namespace Models {

/// A read-only snapshot of a contact handed between the page's components (a contact shown
/// outside the list, a contact to make a new one from). Every value is empty without a
/// contact; QML deletes the objects it is handed with `del()`.
class ContactDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString fullName READ fullName CONSTANT)
    Q_PROPERTY(QDate birthday READ birthday CONSTANT)
    Q_PROPERTY(QString jobTitle READ jobTitle CONSTANT)
    Q_PROPERTY(QString company READ company CONSTANT)
    Q_PROPERTY(QString department READ department CONSTANT)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(QString site READ site CONSTANT)
    Q_PROPERTY(QStringList phoneNumbers READ phoneNumbers CONSTANT)
    Q_PROPERTY(QStringList sipIds READ sipIds CONSTANT)
    Q_PROPERTY(QStringList emails READ emails CONSTANT)
    Q_PROPERTY(QJsonArray emailsObject READ emailsObject CONSTANT)
    Q_PROPERTY(QJsonArray phonesObject READ phonesObject CONSTANT)

public:
    explicit ContactDto(QObject *parent = nullptr);
    ContactDto(ks::addressbook::IContactPtr contact, QObject *parent,
        NumberAvailability availability = {});

    ks::addressbook::IContactPtr contact() const { return m_contact; }

    QString title() const;
    QString fullName() const;
    QDate birthday() const;
    QString jobTitle() const;
    QString company() const;
    QString department() const;
    QString note() const;
    QString site() const;
    QStringList phoneNumbers() const;
    QStringList sipIds() const;
    QStringList emails() const;
    QJsonArray emailsObject() const;
    /// The phone numbers other than inner ones, as the address-book list's row gives them.
    QJsonArray phonesObject() const;

    Q_INVOKABLE void clear() { m_contact.reset(); }
    Q_INVOKABLE void del() { deleteLater(); }

private:
    ks::addressbook::IContactPtr m_contact;
    NumberAvailability m_availability;
};

} // namespace Models
