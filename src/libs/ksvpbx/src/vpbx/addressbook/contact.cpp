/*
 * Keeps a contact as one JSON object: simple getters read a key, setters write it, and that object
 * is what gets sent. Phones, e-mails and the other records are built from it on first request and
 * then held, each with its own JSON. An edit to such a record therefore reaches the contact only
 * when a setter writes the records back, and each setter must keep the held records and the JSON
 * in step.
 */
#include "vpbx/addressbook/contact.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUuid>

#include "vpbx/addressbook/addressbookconstants.h"
#include "vpbx/addressbook/contactsourceid.h"
#include "vpbx/addressbook/email.h"
#include "vpbx/addressbook/group.h"
#include "vpbx/addressbook/messenger.h"
#include "vpbx/addressbook/organization.h"
#include "vpbx/addressbook/phone.h"
#include "vpbx/addressbook/socialnetwork.h"

namespace ks::vpbx {

IContact::IContact() = default;
// The interface has no data members, so there is nothing to copy here; a derived class still
// copies its own.
IContact::IContact(const IContact &) { }
IContact::~IContact() = default;
IContact &IContact::operator=(const IContact &)
{
    return *this;
}

} // namespace ks::vpbx

namespace ks::vpbx::addressbook {

namespace {

const QLatin1String ContactIdKey("contact_id");
const QLatin1String NameKey("name");
const QLatin1String BirthdayKey("birthday");
const QLatin1String SiteKey("site");
const QLatin1String VozazeKey("vozaze");
const QLatin1String PhonesKey("phones");
const QLatin1String EmailsKey("emails");
const QLatin1String OrgKey("org");
const QLatin1String MessengersKey("messengers");
const QLatin1String NetsKey("nets");
const QLatin1String GroupsKey("groups");

// Built from the JSON on first use and held; an empty result is built again next time.
template<typename Record, typename List>
const List &BuiltList(List &held, const QJsonObject &json, QLatin1String key)
{
    // Callers get the same shared records each time, so an edit to one is seen by the next caller
    // until a setter clears the list.
    if (!held.isEmpty())
        return held;
    const QJsonArray items = json.value(key).toArray();
    for (const QJsonValue &item : items) {
        const QJsonObject object = item.toObject();
        if (!object.isEmpty())
            held.append(typename List::value_type(new Record(object)));
    }
    return held;
}

// Null records and those with empty JSON are left out, so the array can be shorter than the list.
template<typename List>
QJsonArray ToArray(const List &records)
{
    QJsonArray array;
    for (const auto &record : records) {
        const QJsonObject object = record ? record->ToJson() : QJsonObject();
        if (!object.isEmpty())
            array.append(object);
    }
    return array;
}

} // namespace

// The UUID stays out of the JSON, which keeps IsNew() true and the local id out of what is sent.
Contact::Contact(const IContactSourceIDPtr &sourceId)
    : m_id(QUuid::createUuid().toString(QUuid::WithBraces))
    , m_sourceId(sourceId)
{
}

// The id is read once, here. An item without "contact_id" gets an empty id and counts as new.
Contact::Contact(const IContactSourceIDPtr &sourceId, const QJsonObject &json)
    : m_json(json)
    , m_id(json.value(ContactIdKey).toString())
    , m_sourceId(sourceId)
{
}

// Presence of the key decides, not its value: {"contact_id": ""} is not new.
bool Contact::IsNew() const
{
    return !m_json.contains(ContactIdKey);
}

QString Contact::GetSourceType() const
{
    return m_sourceId ? m_sourceId->GetType() : QString();
}

bool Contact::IsVpbxSource() const
{
    return m_sourceId && m_sourceId->IsVpbx();
}

QString Contact::Text(QLatin1String key) const
{
    return m_json.value(key).toString();
}

void Contact::SetText(QLatin1String key, const QString &value)
{
    m_json.insert(key, value);
}

QString Contact::GetName() const
{
    return Text(NameKey);
}

void Contact::SetName(const QString &name)
{
    SetText(NameKey, name);
}

// Text that is not an ISO date, such as an empty string, gives an invalid QDate.
QDate Contact::GetBirthday() const
{
    return QDate::fromString(Text(BirthdayKey), Qt::ISODate);
}

// An invalid date writes an empty string instead of removing the key, so the cleared birthday is
// still stated in the JSON.
void Contact::SetBirthday(const QDate &birthday)
{
    SetText(BirthdayKey, birthday.isValid() ? birthday.toString(Qt::ISODate) : QString());
}

QString Contact::GetComment() const
{
    return Text(CommentKey);
}

void Contact::SetComment(const QString &comment)
{
    SetText(CommentKey, comment);
}

QString Contact::GetSite() const
{
    return Text(SiteKey);
}

void Contact::SetSite(const QString &site)
{
    SetText(SiteKey, site);
}

QString Contact::GetVozaze() const
{
    return Text(VozazeKey);
}

void Contact::SetVozaze(const QString &vozaze)
{
    SetText(VozazeKey, vozaze);
}

PhoneList Contact::GetPhones()
{
    return BuiltList<Phone>(m_phones, m_json, PhonesKey);
}

// The held records must go, or GetPhones() would go on returning the old ones. The next call
// builds new records, so later edits to the objects passed in are not seen.
void Contact::SetPhones(const PhoneList &phones)
{
    m_phones.clear();
    m_json.insert(PhonesKey, ToArray(phones));
}

// The first phone marked as default wins; the result is empty when none is marked, even if the
// contact has phones.
QString Contact::GetDefaultPhone()
{
    for (const IPhonePtr &phone : GetPhones())
        if (phone->IsDefault())
            return phone->GetPhone();
    return QString();
}

// With phones 100 (default) and 200, "200" moves the mark to 200, while an unknown "300" leaves it
// on 100.
void Contact::SetDefaultPhone(const QString &number)
{
    const PhoneList phones = GetPhones();
    IPhonePtr found;
    for (const IPhonePtr &phone : phones) {
        if (phone->GetPhone() == number) {
            found = phone;
            break;
        }
    }
    if (found) {
        // Clearing all marks first leaves exactly one default, even when several were marked or
        // the number occurs twice.
        for (const IPhonePtr &phone : phones)
            phone->SetDefault(false);
        found->SetDefault(true);
    }
    // SetDefault() changed the records' own JSON, so the array is written again. The held list
    // stays, since its records are already up to date.
    m_json.insert(PhonesKey, ToArray(phones));
}

EmailList Contact::GetEmails()
{
    return BuiltList<Email>(m_emails, m_json, EmailsKey);
}

void Contact::SetEmails(const EmailList &emails)
{
    m_emails.clear();
    m_json.insert(EmailsKey, ToArray(emails));
}

MessengerList Contact::GetMessengers()
{
    return BuiltList<Messenger>(m_messengers, m_json, MessengersKey);
}

SocialNetworkList Contact::GetSocialNetworks()
{
    return BuiltList<SocialNetwork>(m_socialNetworks, m_json, NetsKey);
}

GroupList Contact::GetGroups()
{
    return BuiltList<Group>(m_groups, m_json, GroupsKey);
}

// An organization made here for lack of one is held but not written to the JSON, so reading does
// not change what is sent.
IOrganizationPtr Contact::GetOrganization()
{
    if (!m_organization)
        m_organization.reset(new Organization(m_json.value(OrgKey).toObject()));
    return m_organization;
}

void Contact::SetOrganization(const IOrganizationPtr &organization)
{
    if (!organization)
        return; // outside the contract; keep what the contact has
    // Later edits to this object show in GetOrganization(), but ToJson() keeps the state written
    // here until the next call.
    m_organization = organization;
    m_json.insert(OrgKey, organization->ToJson());
}

// An unchanged name returns early, so the present organization keeps its other fields; a new name
// replaces the whole object.
void Contact::SetOrganizationName(const QString &name)
{
    if (GetOrganization()->GetName() == name)
        return;
    if (name.isEmpty()) {
        // The key stays with an empty object instead of being removed, and the held organization
        // is replaced to match.
        m_json.insert(OrgKey, QJsonObject());
        m_organization.reset(new Organization(QJsonObject()));
        return;
    }
    SetOrganization(IOrganizationPtr(new Organization(m_sourceId, name)));
}

// The source record is made even from an empty object, so a contact made here never has a null
// source.
IContactPtr createContact(const QJsonObject &sourceId, const QJsonObject &contact)
{
    return IContactPtr(new Contact(IContactSourceIDPtr(new ContactSourceID(sourceId)), contact));
}

} // namespace ks::vpbx::addressbook
