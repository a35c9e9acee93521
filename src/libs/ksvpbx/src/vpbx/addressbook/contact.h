/*
 * Declares the directory contact backed by JSON, along with the function that makes one from a
 * reply item. Getters of record lists are not const because the first call builds and holds the
 * records.
 */
#pragma once

#include "vpbx/addressbook/icontact.h"
#include "vpbx/addressbook/igroup.h"
#include "vpbx/addressbook/imessenger.h"
#include "vpbx/addressbook/isocialnetwork.h"

namespace ks::vpbx::addressbook {

// The JSON is what gets sent; the record members are views built from it. Code that changes one
// side must update the other.
class KSVPBX_EXPORT Contact : public IContact
{
public:
    /// A new contact of that source: empty, with a fresh braced UUID as its local id.
    explicit Contact(const IContactSourceIDPtr &sourceId);
    /// A contact as the service sent it.
    Contact(const IContactSourceIDPtr &sourceId, const QJsonObject &json);

    // Fixed at construction: the local UUID of a new contact, or the service's id.
    QString GetId() const override { return m_id; }
    bool IsNew() const override;
    QString GetSourceType() const override;
    bool IsVpbxSource() const override;
    QString GetName() const override;
    void SetName(const QString &name) override;
    QDate GetBirthday() const override;
    void SetBirthday(const QDate &birthday) override;
    QString GetComment() const override;
    void SetComment(const QString &comment) override;
    QString GetSite() const override;
    void SetSite(const QString &site) override;
    PhoneList GetPhones() override;
    void SetPhones(const PhoneList &phones) override;
    QString GetDefaultPhone() override;
    void SetDefaultPhone(const QString &number) override;
    EmailList GetEmails() override;
    void SetEmails(const EmailList &emails) override;
    IOrganizationPtr GetOrganization() override;
    void SetOrganization(const IOrganizationPtr &organization) override;
    void SetOrganizationName(const QString &name) override;
    QString GetVozaze() const override;
    void SetVozaze(const QString &vozaze) override;
    // Edits made to a phone or e-mail record are missing here until the list is passed back
    // through its setter.
    QJsonObject ToJson() const override { return m_json; }

    /// Null when the creator gave none.
    virtual IContactSourceIDPtr GetSourceId() const { return m_sourceId; }
    // These three lists have no setter, so edits to their records never reach ToJson().
    virtual MessengerList GetMessengers();
    virtual SocialNetworkList GetSocialNetworks();
    virtual GroupList GetGroups();

private:
    QString Text(QLatin1String key) const;
    void SetText(QLatin1String key, const QString &value);

    // Holds fields this class does not know as well, so they survive an edit.
    QJsonObject m_json;
    QString m_id;
    IContactSourceIDPtr m_sourceId;
    // An empty list means either not built yet or nothing to build; both lead to a new build.
    PhoneList m_phones;
    EmailList m_emails;
    MessengerList m_messengers;
    SocialNetworkList m_socialNetworks;
    GroupList m_groups;
    // Null until first asked for or set.
    IOrganizationPtr m_organization;
};

/// A contact item of a reply and its "source_id" object.
KSVPBX_EXPORT IContactPtr createContact(const QJsonObject &sourceId, const QJsonObject &contact);

} // namespace ks::vpbx::addressbook
