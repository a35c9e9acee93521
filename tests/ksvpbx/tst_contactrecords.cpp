/*
 * Checks how address book records read the service's JSON and write it back, with no server or
 * session involved. Each case builds a contact, phone, organization or source from a literal,
 * reads or changes it through its accessors and compares the values or the result of ToJson(). The
 * recurring question is when a change reaches the JSON: lists and organizations are handed out as
 * shared objects, and the contact's setters write them back.
 */
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

#include "vpbx/addressbook/contact.h"
#include "vpbx/addressbook/contactsource.h"
#include "vpbx/addressbook/contactsourceid.h"
#include "vpbx/addressbook/messenger.h"
#include "vpbx/addressbook/organization.h"
#include "vpbx/addressbook/phone.h"
#include "vpbx/addressbook/socialnetwork.h"

using namespace ks::vpbx;
using namespace ks::vpbx::addressbook;

namespace {

// Text that does not parse gives an empty object and no error, so a slip in a literal shows up as
// missing fields.
QJsonObject Json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// The source given to most of the contacts here, and the value expected back wherever a record
// writes its source_id.
const QJsonObject VpbxSource { { "product_id", 12345 }, { "type", "vpbx" }, { "index", 0 } };

// Every field a contact item of the service may carry, and one the client does not know.
const char FullContact[] =
    "{ "
    "\"contact_id\": \"17\", \"name\": \"Anna Petrova\", \"birthday\": \"1990-05-17\", "
    "\"comment\": \"VIP\", "
    "\"site\": \"https://example.com\", \"vozaze\": \"vz-1\", \"future_field\": {\"kept\": true}, "
    "\"source_id\": {\"product_id\": 12345, \"type\": \"vpbx\", \"index\": 0}, "
    "\"phones\": [{\"phone_id\": \"p1\", \"is_default\": false, \"phone\": \"100\", \"ext\": "
    "\"1\", "
    "\"comment\": \"desk\", \"type\": 0}, "
    "{\"phone_id\": \"p2\", \"is_default\": true, \"phone\": \"200\", \"ext\": \"\", "
    "\"comment\": \"\", \"type\": 1}], "
    "\"emails\": [{\"email_id\": \"e1\", \"is_default\": true, \"email\": \"anna@example.com\", "
    "\"comment\": \"work\"}], "
    "\"org\": {\"org_id\": \"o1\", \"org_name\": \"Acme\", \"source_id\": {\"type\": \"vpbx\"}}, "
    "\"messengers\": [{\"mgr_id\": \"m1\", \"mgr\": 2, \"uname\": \"anna.p\"}], "
    "\"nets\": [{\"net_id\": \"n1\", \"net\": 7, \"uname\": \"annap\"}], "
    "\"groups\": [{\"group_id\": \"g1\", \"group_name\": \"Sales\", \"source_id\": {\"type\": "
    "\"crm\"}}] "
    "} ";

} // namespace

class TestContactRecords : public QObject
{
    Q_OBJECT

private slots:
    // Reads each known field of FullContact once. The sample has two phones, so that the default
    // one can differ from the first.
    void contactReadsEveryField()
    {
        const IContactPtr contact = createContact(VpbxSource, Json(FullContact));
        // Messengers, social networks and groups are read through the concrete class, hence the
        // cast; the QVERIFY guards the uses of record further down.
        auto *record = dynamic_cast<Contact *>(contact.data());
        QVERIFY(record);
        QCOMPARE(contact->GetId(), "17");
        // The item carries a contact_id, which is what sets it apart from a contact made on the
        // client.
        QVERIFY(!contact->IsNew());
        QVERIFY(contact->IsVpbxSource());
        QCOMPARE(contact->GetSourceType(), "vpbx");
        QCOMPARE(contact->GetName(), "Anna Petrova");
        QCOMPARE(contact->GetBirthday(), QDate(1990, 5, 17));
        QCOMPARE(contact->GetComment(), "VIP");
        QCOMPARE(contact->GetSite(), "https://example.com");
        QCOMPARE(contact->GetVozaze(), "vz-1");

        const PhoneList phones = contact->GetPhones();
        QCOMPARE(phones.size(), 2);
        QCOMPARE(phones[0]->GetId(), "p1");
        QCOMPARE(phones[0]->GetExt(), "1");
        QCOMPARE(phones[0]->GetComment(), "desk");
        QCOMPARE(phones[1]->GetType(), 1);
        // Chosen by the is_default flag and not by position: "200" is the second phone.
        QCOMPARE(contact->GetDefaultPhone(), "200");
        const EmailList emails = contact->GetEmails();
        QCOMPARE(emails.size(), 1);
        QCOMPARE(emails[0]->GetId(), "e1");
        QVERIFY(emails[0]->IsDefault());
        QCOMPARE(emails[0]->GetEmail(), "anna@example.com");
        QCOMPARE(emails[0]->GetComment(), "work");
        QCOMPARE(contact->GetOrganization()->GetId(), "o1");
        QCOMPARE(contact->GetOrganization()->GetName(), "Acme");
        QCOMPARE(record->GetMessengers().at(0)->GetUserName(), "anna.p");
        QCOMPARE(record->GetMessengers().at(0)->GetId(), "m1");
        QCOMPARE(record->GetMessengers().at(0)->GetType(), 2);
        QCOMPARE(record->GetSocialNetworks().at(0)->GetId(), "n1");
        QCOMPARE(record->GetSocialNetworks().at(0)->GetType(), 7);
        QCOMPARE(record->GetGroups().at(0)->GetName(), "Sales");
        QCOMPARE(record->GetGroups().at(0)->GetId(), "g1");
        // A group has a source of its own, "crm", which must not be replaced by the contact's
        // "vpbx".
        QCOMPARE(record->GetGroups().at(0)->GetSourceId()->GetType(), "crm");
        // The lists are built once and shared with the caller.
        QCOMPARE(contact->GetPhones().at(0), phones.at(0));
    }

    // Changes a contact through its setters, writes it to JSON and reads that into a second
    // contact, so a field lost in either direction is noticed.
    void contactRoundTripsThroughSetters()
    {
        const IContactPtr contact = createContact(VpbxSource, Json(FullContact));
        contact->SetName("Anna Smirnova");
        contact->SetBirthday(QDate(1991, 1, 2));
        contact->SetComment("c");
        contact->SetSite("s");
        contact->SetVozaze("v");
        const PhoneList phones = contact->GetPhones();
        // The list holds shared pointers, so these calls change the contact's own phone record and
        // not a copy.
        phones[0]->SetPhone("300");
        phones[0]->SetExt("9");
        phones[0]->SetComment("home");
        phones[0]->SetType(5);
        phones[0]->SetId("p9");
        // Hands the edited list back, so that the changes are part of what ToJson() returns.
        contact->SetPhones(phones);
        const IEmailPtr email = IEmail::CreateEmail();
        email->SetEmail("b@example.com");
        email->SetId("e2");
        email->SetComment("x");
        email->SetDefault(false);
        // Appends to the existing list: the email read from the JSON stays first and the new one
        // becomes the second.
        contact->SetEmails(contact->GetEmails() << email);

        // The JSON a write sends: the service reads back what the record holds.
        const IContactPtr again = createContact(VpbxSource, contact->ToJson());
        QCOMPARE(again->GetName(), "Anna Smirnova");
        QCOMPARE(again->GetBirthday(), QDate(1991, 1, 2));
        QCOMPARE(again->GetComment(), "c");
        QCOMPARE(again->GetSite(), "s");
        QCOMPARE(again->GetVozaze(), "v");
        QCOMPARE(again->GetPhones().at(0)->GetPhone(), "300");
        QCOMPARE(again->GetPhones().at(0)->GetExt(), "9");
        QCOMPARE(again->GetPhones().at(0)->GetComment(), "home");
        QCOMPARE(again->GetPhones().at(0)->GetType(), 5);
        QCOMPARE(again->GetPhones().at(0)->GetId(), "p9");
        QCOMPARE(again->GetEmails().size(), 2);
        QCOMPARE(again->GetEmails().at(1)->GetEmail(), "b@example.com");
        QCOMPARE(again->GetEmails().at(1)->GetId(), "e2");
        // Keys the client does not know travel back unchanged.
        QCOMPARE(again->ToJson().value("future_field"), Json(FullContact).value("future_field"));
        // Nothing here touched the messengers, so they must be written exactly as they were read.
        QCOMPARE(again->ToJson().value("messengers"), Json(FullContact).value("messengers"));
    }

    // A contact made without JSON gets a generated id in braces, unique to the object. It serves
    // on the client only and is left out of ToJson(), so the service is never sent an id it did
    // not give.
    void newContact()
    {
        const IContactSourceIDPtr source(new ContactSourceID(VpbxSource));
        Contact first(source);
        const Contact second(source);
        static const QRegularExpression braced(
            "^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$");
        QVERIFY(braced.match(first.GetId()).hasMatch());
        QVERIFY(first.GetId() != second.GetId());
        QVERIFY(first.IsNew());
        QVERIFY(!first.ToJson().contains("contact_id"));
        // Compares pointers: the contact holds the very source object it was given.
        QCOMPARE(first.GetSourceId(), source);
        // A contact without an organization returns an empty one and not null, so callers can read
        // its name directly.
        QVERIFY(first.GetOrganization());
        QVERIFY(first.GetOrganization()->GetName().isEmpty());
    }

    // Only a text in ISO form gives a date. Another notation, a number or a missing key gives a
    // null QDate, and none of them is an error.
    void birthday_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("iso") << R"({"birthday": "1990-05-17"})" << QDate(1990, 5, 17);
        QTest::newRow("dotted") << R"({"birthday": "17.05.1990"})" << QDate();
        QTest::newRow("absent") << "{}" << QDate();
        QTest::newRow("number") << R"({"birthday": 19900517})" << QDate();
    }
    void birthday()
    {
        QFETCH(QString, json);
        QFETCH(QDate, expected);
        // The empty braces pass a null source, which the contact has to accept.
        Contact contact({}, Json(json.toUtf8()));
        QCOMPARE(contact.GetBirthday(), expected);
        // A null date clears the birthday, which must then read from the JSON as an empty string.
        contact.SetBirthday(QDate());
        QCOMPARE(contact.ToJson().value("birthday").toString(), "");
    }

    // Neither {} nor the number 5 describes a phone, so one of the three items remains.
    void phoneListSkipsEmptyItems()
    {
        Contact contact({}, Json(R"({"phones": [{}, 5, {"phone": "100", "is_default": true}]})"));
        QCOMPARE(contact.GetDefaultPhone(), "100"); // without an earlier GetPhones
        QCOMPARE(contact.GetPhones().size(), 1);

        const IPhonePtr fresh = IPhone::CreatePhone();
        // The new phone has nothing filled in. Two records are set, but the empty one is not
        // written, which leaves one in the JSON.
        contact.SetPhones({ contact.GetPhones().at(0), fresh });
        QCOMPARE(contact.ToJson().value("phones").toArray().size(), 1);
    }

    // The flags are the is_default values expected for "100" and "200" after the call. A number
    // that matches no phone, such as "999", must leave the old default in place.
    void defaultPhone_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("another") << "200" << QList<bool> { false, true };
        QTest::newRow("no match") << "999" << QList<bool> { true, false };
    }
    void defaultPhone()
    {
        QFETCH(QString, number);
        QFETCH(QList<bool>, flags);
        // The second phone has no is_default key, which reads as false.
        Contact contact(
            {}, Json(R"({"phones": [{"phone": "100", "is_default": true}, {"phone": "200"}]})"));
        const IPhonePtr first = contact.GetPhones().at(0);
        contact.SetDefaultPhone(number);
        // Read from the JSON right after SetDefaultPhone(): the flags are written without a call
        // to SetPhones().
        const QJsonArray written = contact.ToJson().value("phones").toArray();
        QCOMPARE(written.size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(written[i].toObject().value("is_default").toBool(), flags[i]);
        QCOMPARE(contact.GetPhones().at(0), first); // the same records stay in use
    }

    // Kinds above the known range are mapped to a known one, and negative values pass unchanged.
    // The value used instead need not be the highest: a phone kind of 7 reads as 4, although 5 is
    // kept as 5. Messengers stop at 4 and networks at 11.
    void kindsAreLimited_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("phone 7") << "phone" << 7 << 4;
        QTest::newRow("phone 5") << "phone" << 5 << 5;
        QTest::newRow("phone -1") << "phone" << -1 << -1;
        QTest::newRow("messenger 9") << "messenger" << 9 << 4;
        QTest::newRow("messenger 4") << "messenger" << 4 << 4;
        QTest::newRow("network 12") << "network" << 12 << 11;
        QTest::newRow("network 11") << "network" << 11 << 11;
        QTest::newRow("network -3") << "network" << -3 << -3;
    }
    void kindsAreLimited()
    {
        QFETCH(QString, record);
        QFETCH(int, stored);
        QFETCH(int, read);
        // Each record keeps its kind under a key of its own: "type", "mgr" or "net".
        if (record == "phone")
            QCOMPARE(Phone(QJsonObject { { "type", stored } }).GetType(), read);
        else if (record == "messenger")
            QCOMPARE(Messenger(QJsonObject { { "mgr", stored } }).GetType(), read);
        else
            QCOMPARE(SocialNetwork(QJsonObject { { "net", stored } }).GetType(), read);
    }

    // Follows the "org" object through the ways of changing it: setting the same name, editing the
    // object, giving a new name and clearing it.
    void organizationName()
    {
        const IContactSourceIDPtr source(new ContactSourceID(VpbxSource));
        Contact contact(
            source, Json(R"({"contact_id": "1", "org": {"org_id": "o1", "org_name": "Acme"}})"));
        const QJsonObject before = contact.ToJson();
        // Setting the name it already has must change nothing; otherwise the org_id would be lost,
        // as it is for a new name below.
        contact.SetOrganizationName("Acme");
        QCOMPARE(contact.ToJson(), before);

        // Editing the organization read from the contact leaves its JSON until it is set.
        const IOrganizationPtr organization = contact.GetOrganization();
        organization->SetName("Acme Ltd");
        QCOMPARE(contact.ToJson().value("org").toObject().value("org_name").toString(), "Acme");
        contact.SetOrganization(organization);
        QCOMPARE(contact.ToJson().value("org").toObject().value("org_name").toString(), "Acme Ltd");

        // Another name stands for another organization. It takes the contact's source and has no
        // org_id, since the old id belongs to "Acme".
        contact.SetOrganizationName("Globex");
        const QJsonObject org = contact.ToJson().value("org").toObject();
        QCOMPARE(org.value("org_name").toString(), "Globex");
        QCOMPARE(org.value("source_id").toObject(), VpbxSource);
        QVERIFY(!org.contains("org_id"));

        // An empty name removes the organization: the JSON holds an empty object, while
        // GetOrganization() still returns a record, with an empty name.
        contact.SetOrganizationName("");
        QCOMPARE(contact.ToJson().value("org").toObject(), QJsonObject());
        QVERIFY(contact.GetOrganization()->GetName().isEmpty());
    }

    // The type is compared with regard to case: "VPBX" is kept as it is but does not count as a
    // vpbx source.
    void sourceIds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("vpbx");
        QTest::newRow("vpbx") << "vpbx" << true;
        QTest::newRow("capitals") << "VPBX" << false;
        QTest::newRow("other") << "crm" << false;
    }
    void sourceIds()
    {
        QFETCH(QString, type);
        QFETCH(bool, vpbx);
        const IContactPtr contact = createContact(
            { { "type", type }, { "product_id", 5 }, { "index", 2 } }, { { "contact_id", "1" } });
        QCOMPARE(contact->IsVpbxSource(), vpbx);
        QCOMPARE(contact->GetSourceType(), type);
        // The identity and the details come as two separate objects, and each getter must read
        // from the right one. The totals 3, 4 and 5 differ so that a swap is noticed.
        const ContactSource source(IContactSourceIDPtr(new ContactSourceID(
                                       { { "type", type }, { "product_id", 5 }, { "index", 2 } })),
            { { "name", "Main" }, { "total_contacts", 3 }, { "total_groups", 4 },
                { "total_orgs", 5 } });
        QCOMPARE(source.GetSourceId()->GetProductId(), 5);
        QCOMPARE(source.GetSourceId()->GetIndex(), 2);
        QCOMPARE(source.GetName(), "Main");
        QCOMPARE(source.GetTotalContacts(), 3);
        QCOMPARE(source.GetTotalGroups(), 4);
        QCOMPARE(source.GetTotalOrgs(), 5);
    }

    // A null source must be tolerated: the type reads as empty and the contact does not count as a
    // vpbx one.
    void contactWithoutSource()
    {
        const Contact contact({}, { { "contact_id", "1" } });
        QCOMPARE(contact.GetSourceType(), "");
        QVERIFY(!contact.IsVpbxSource());
        // An organization made from a source and a name has no id, but must still write its
        // source.
        const Organization created(IContactSourceIDPtr(new ContactSourceID(VpbxSource)), "New");
        QVERIFY(created.GetId().isEmpty());
        QCOMPARE(created.ToJson().value("source_id").toObject(), VpbxSource);
    }
};

// No GUI application is needed, as only records and JSON are used here.
QTEST_GUILESS_MAIN(TestContactRecords)
#include "tst_contactrecords.moc"
