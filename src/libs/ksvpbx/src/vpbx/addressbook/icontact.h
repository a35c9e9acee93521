#pragma once

#include <QtCore/QDate>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "vpbx/addressbook/iemail.h"
#include "vpbx/addressbook/iorganization.h"
#include "vpbx/addressbook/iphone.h"
#include "vpbx/ksvpbx_export.h"

namespace ks::vpbx {

/// A contact of the corporate directory over the JSON the service sent (or an empty one for a
/// contact made on the client); setters change only their own keys, so `ToJson` sends back
/// every field, known or not. Records are shared, never copied.
class KSVPBX_EXPORT IContact
{
public:
    IContact();
    IContact(const IContact &);
    virtual ~IContact();
    /// Copies nothing: records are shared through pointers.
    IContact &operator=(const IContact &);

    virtual QString GetId() const = 0;
    /// Not yet created on the service.
    virtual bool IsNew() const = 0;
    virtual QString GetSourceType() const = 0;
    virtual bool IsVpbxSource() const = 0;
    virtual QString GetName() const = 0;
    virtual void SetName(const QString &name) = 0;
    virtual QDate GetBirthday() const = 0;
    virtual void SetBirthday(const QDate &birthday) = 0;
    virtual QString GetComment() const = 0;
    virtual void SetComment(const QString &comment) = 0;
    virtual QString GetSite() const = 0;
    virtual void SetSite(const QString &site) = 0;
    virtual PhoneList GetPhones() = 0;
    virtual void SetPhones(const PhoneList &phones) = 0;
    virtual QString GetDefaultPhone() = 0;
    virtual void SetDefaultPhone(const QString &number) = 0;
    virtual EmailList GetEmails() = 0;
    virtual void SetEmails(const EmailList &emails) = 0;
    /// Never null: a contact without one gets an empty organization.
    virtual IOrganizationPtr GetOrganization() = 0;
    virtual void SetOrganization(const IOrganizationPtr &organization) = 0;
    /// An empty name clears the organization; another name asks the service to find or
    /// create the organization of that name when the contact is saved.
    virtual void SetOrganizationName(const QString &name) = 0;
    virtual QString GetVozaze() const = 0;
    virtual void SetVozaze(const QString &vozaze) = 0;
    virtual QJsonObject ToJson() const = 0;
};

using IContactPtr = QSharedPointer<IContact>;
using ContactList = QList<IContactPtr>;
/// Contacts by phone number.
using PhoneContactsMap = QMap<QString, ContactList>;

} // namespace ks::vpbx
