/*
 * Exercises creating, editing and deleting contacts and organizations through the address book
 * provider, against a test HTTP server with scripted answers. Each test starts signed in, with
 * Alice (id 1) and Carol (id 3) already loaded. An accepted change shows in the provider's list at
 * once and is later confirmed or refused by the server's answer, so the tests look at the list
 * straight after the call and at the signals once the event loop has run. An answer has to be
 * scripted before the event loop sends the request it belongs to.
 */
#include <QtTest/QtTest>

#include "addressbooktesting.h"
#include "vpbx/addressbook/contact.h"
#include "vpbx/addressbook/iaddressbookprovider.h"
#include "vpbx/addressbook/organization.h"

using namespace addressbooktesting;
using namespace ks::vpbx;
using Response = HttpServer::Response;

namespace {

// Keeps the list's order, so comparing the result checks the sorting as well as the membership.
QStringList Names(const ContactList &contacts)
{
    QStringList names;
    for (const IContactPtr &contact : contacts)
        names << contact->GetName();
    return names;
}

// One spy for each signal an edit can raise. Construct it before the call under test: a QSignalSpy
// records only what is emitted after its own construction.
struct Signals
{
    explicit Signals(IAddressBookProvider *p)
        : added(p, &IAddressBookProvider::contactAdded)
        , addFailed(p, &IAddressBookProvider::contactAddFailed)
        , updated(p, &IAddressBookProvider::contactUpdated)
        , updateFailed(p, &IAddressBookProvider::contactUpdateFailed)
        , deleted(p, &IAddressBookProvider::contactDeleted)
        , deleteFailed(p, &IAddressBookProvider::contactDeleteFailed)
        , stopCreate(p, &IAddressBookProvider::stopCreateContact)
        , stopEdit(p, &IAddressBookProvider::stopEditContact)
        , changed(p, &IAddressBookProvider::contactsChanged)
    {
    }
    QSignalSpy added, addFailed, updated, updateFailed, deleted, deleteFailed, stopCreate, stopEdit,
        changed;
};

} // namespace

class TestAddressBookEditing : public QObject
{
    Q_OBJECT

private:
    // Holds the server, directory and session of one test. The provider is built over this
    // session, so cleanup() releases the provider first.
    std::unique_ptr<SignedIn> m_s;
    QSharedPointer<IAddressBookProvider> m_provider;

    // The contact is only prepared here; it is not in the provider's list until AddContact().
    // AppendContact() gives null while the sources are unknown, which init() rules out by waiting
    // for the first list.
    IContactPtr NewContact(const char *name)
    {
        const IContactPtr contact = m_provider->AppendContact();
        if (contact)
            contact->SetName(QLatin1String(name));
        return contact;
    }

    // A successful answer to an add: item code 1000 plus the contact as the service stored it,
    // under the id that replaces the local one.
    Response Created(const char *id, const char *name) const
    {
        return AddressBookDirectory::itemResults(
            { 1000 }, QJsonArray { m_s->directory.contact(id, name) });
    }

private slots:
    void initTestCase() { vpbxtesting::TrustTestServers(); }
    // Qt Test runs this before each test function and each data row, so no request counts or
    // scripted answers carry over.
    void init()
    {
        m_s = std::make_unique<SignedIn>();
        // Scripted before the session starts, so the provider's first search finds its answer
        // waiting.
        m_s->directory.answerSearch(
            { m_s->directory.contact("1", "Alice"), m_s->directory.contact("3", "Carol") });
        QVERIFY(m_s->start());
        m_provider = IAddressBookProvider::CreateInstance(m_s->session);
        // Runs the event loop until the first search is taken in. By then the vpbx source is known
        // too, which AppendContact() and AppendOrganization() depend on.
        QTRY_COMPARE(m_provider->GetContactList().size(), 2);
    }
    void cleanup()
    {
        m_provider.reset();
        m_s.reset();
    }

    void appendBeforeSourcesAreKnown()
    {
        // The session is signed in, but the event loop has not run since this provider was built,
        // so it has no sources yet. m_provider could not show this state.
        const auto provider = IAddressBookProvider::CreateInstance(m_s->session);
        m_s->logger.clear();
        QVERIFY(!provider->AppendContact());
        QVERIFY(!provider->AppendOrganization("Acme"));
        // Both calls log the same text, the organization one included, hence two entries.
        QCOMPARE(
            m_s->logger.find("Failed to append contact: unable to find vpbx source!").size(), 2);
    }

    void createContact()
    {
        Signals s(m_provider.data());
        const IContactPtr bob = NewContact("Bob");
        QVERIFY(bob->IsNew());
        QVERIFY(bob->IsVpbxSource());
        // Until the service assigns an id, the contact carries a local one that starts with a
        // brace. FindContact() does not know it before AddContact().
        QVERIFY(bob->GetId().startsWith('{'));
        QVERIFY(!m_provider->FindContact(bob->GetId()));

        // The 200 ms delay keeps the add open while the second AddContact() and the list checks
        // below run.
        m_s->answer("contacts/add", Created("77", "Bob").delayed(200));
        QVERIFY(m_provider->AddContact(bob));
        QVERIFY(!m_provider->AddContact(bob)); // its add is open
        // The unconfirmed contact is already listed, in its sorted place between Alice and Carol.
        QCOMPARE(Names(m_provider->GetContactList()), QStringList({ "Alice", "Bob", "Carol" }));
        QCOMPARE(m_provider->FindContact(bob->GetId()), bob);

        QVERIFY(s.stopCreate.wait());
        QCOMPARE(m_s->count("contacts/add"), 1);
        QCOMPARE(s.added.size(), 1);
        // The first index picks the emission, the second the argument. contactAdded carries the
        // service's contact and then the local id it replaces, so a listener can match the two.
        const IContactPtr created = s.added.at(0).at(0).value<IContactPtr>();
        QCOMPARE(created->GetId(), "77");
        QCOMPARE(s.added.at(0).at(1).toString(), bob->GetId());
        // The service's contact takes over the local one's place, and the local id stops
        // resolving.
        QCOMPARE(m_provider->GetContactList().at(1), created);
        QVERIFY(!m_provider->FindContact(bob->GetId()));
    }

    void creationRefused()
    {
        Signals s(m_provider.data());
        const IContactPtr bob = NewContact("Bob");
        // The request itself succeeds, but its single item is refused with code 4000 and no
        // contact comes back.
        m_s->answer("contacts/add", AddressBookDirectory::itemResults({ 4000 }, QJsonArray()));
        QVERIFY(m_provider->AddContact(bob));
        QVERIFY(s.addFailed.wait());
        QCOMPARE(s.addFailed.at(0).at(0).value<IContactPtr>(), bob);
        QCOMPARE(s.addFailed.at(0).at(1).toInt(), 4000);
        QCOMPARE(s.addFailed.at(0).at(2).toString(), "Unique error");
        QCOMPARE(s.stopCreate.size(), 0);
        QCOMPARE(m_provider->FindContact(bob->GetId()), bob); // still listed, still new

        // Sent again, through an edit.
        m_s->answer("contacts/add", Created("78", "Bob"));
        // For a contact that is still new, UpdateContact() sends another contacts/add, so the
        // count below reaches 2.
        QVERIFY(m_provider->UpdateContact(bob));
        QVERIFY(s.stopCreate.wait());
        QCOMPARE(m_s->count("contacts/add"), 2);
        QCOMPARE(m_provider->GetContactList().at(1)->GetId(), "78");
    }

    void deleteNewContact()
    {
        Signals s(m_provider.data());
        const IContactPtr never = NewContact("Never");
        // A contact that was appended but never added cannot be deleted.
        QVERIFY(!m_provider->DeleteContact(never));

        // Deleted while the service creates it: it stays deleted, there too.
        const IContactPtr bob = NewContact("Bob");
        // The delay makes sure the deletion happens before the service has given the contact an
        // id.
        m_s->answer("contacts/add", Created("77", "Bob").delayed(200));
        m_s->answer("contacts/del", AddressBookDirectory::itemResults({ 1000 }, {}));
        QVERIFY(m_provider->AddContact(bob));
        QVERIFY(m_provider->DeleteContact(bob));
        QCOMPARE(Names(m_provider->GetContactList()), QStringList({ "Alice", "Carol" }));
        // The deletion can only be sent once the add is answered, because it needs the service's
        // id: the body holds 77, not the local id.
        QTRY_COMPARE(m_s->count("contacts/del"), 1);
        QCOMPARE(m_s->lastBody("contacts/del").value("data").toArray(), QJsonArray({ "77" }));
        QTRY_COMPARE(s.deleted.size(), 1);
        QCOMPARE(Names(m_provider->GetContactList()), QStringList({ "Alice", "Carol" }));
        // The late answer to the add neither announces the contact nor puts it back in the list.
        QCOMPARE(s.added.size(), 0);
        QVERIFY(!m_provider->FindContact("77"));
    }

    void editContact()
    {
        Signals s(m_provider.data());
        const IContactPtr alice = m_provider->FindContact("1");
        // Changes the listed object itself; UpdateContact() then sorts it again and sends it.
        alice->SetName("Zara");
        QStringList order;
        connect(m_provider.data(), &IAddressBookProvider::contactUpdated, this,
            [&] { order << "updated"; });
        connect(&m_s->server, &HttpServer::requestReceived, this, [&] { order << "request"; });
        m_s->answer("contacts/upd",
            AddressBookDirectory::itemResults(
                { 1000 }, QJsonArray { m_s->directory.contact("1", "Zara") }));
        QVERIFY(m_provider->UpdateContact(alice));
        // Checked without running the event loop: Zara has moved behind Carol before any answer.
        QCOMPARE(Names(m_provider->GetContactList()), QStringList({ "Carol", "Zara" }));
        QVERIFY(s.stopEdit.wait());
        QCOMPARE(order.first(), "updated"); // shown before the request leaves
        // One update for the local acceptance and one for the service's version.
        QCOMPARE(s.updated.size(), 2);
        QVERIFY(m_provider->FindContact("1") != alice); // the service's version
        QCOMPARE(m_provider->FindContact("1")->GetName(), "Zara");
    }

    // Refusal codes with the text contactUpdateFailed should carry: 3105 comes with an empty text,
    // 4000 with its own.
    void editRefused_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("per item") << 3105 << "";
        QTest::newRow("unique") << 4000 << "Unique error";
    }
    void editRefused()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        Signals s(m_provider.data());
        const IContactPtr alice = m_provider->FindContact("1");
        alice->SetName("Zara");
        m_s->answer("contacts/upd", AddressBookDirectory::itemResults({ code }, QJsonArray()));
        // After a refusal the provider reads the contact again through contacts/get, and this
        // answer restores the old name.
        m_s->answer("contacts/get",
            VpbxService::envelope(1000, { { "data", m_s->directory.contact("1", "Alice") } }));
        QVERIFY(m_provider->UpdateContact(alice));
        QVERIFY(s.updateFailed.wait());
        QCOMPARE(s.updateFailed.at(0).at(1).toInt(), code);
        QCOMPARE(s.updateFailed.at(0).at(2).toString(), text);
        QCOMPARE(s.stopEdit.size(), 0);
        // The service's version replaces the refused edit.
        QTRY_COMPARE(Names(m_provider->GetContactList()), QStringList({ "Alice", "Carol" }));
        QCOMPARE(m_s->lastBody("contacts/get").value("contact_id").toString(), "1");
        // The first update is the local acceptance of Zara, the second the return to Alice.
        QCOMPARE(s.updated.size(), 2);
    }

    void editWithoutSession()
    {
        // This session is never started, so the provider over it can send nothing.
        vpbxtesting::Session signedOut;
        const auto provider = IAddressBookProvider::CreateInstance(signedOut.session);
        Signals s(provider.data());
        const IContactPtr alice = m_provider->FindContact("1");
        QVERIFY(!provider->UpdateContact(alice));
        // The failure is emitted inside the call, so no waiting is needed, and the edit is not
        // announced as accepted.
        QCOMPARE(s.updateFailed.size(), 1);
        QCOMPARE(s.updated.size(), 0);
        QCOMPARE(s.updateFailed.at(0).at(0).value<IContactPtr>(), alice);
    }

    void deleteContact()
    {
        Signals s(m_provider.data());
        const IContactPtr alice = m_provider->FindContact("1");
        // First the request succeeds but its item is refused. That reports the item's code with a
        // general text.
        m_s->answer("contacts/del", AddressBookDirectory::itemResults({ 3105 }, {}));
        QVERIFY(m_provider->DeleteContact(alice));
        QVERIFY(s.deleteFailed.wait());
        QCOMPARE(s.deleteFailed.at(0).at(1).toInt(), 3105);
        QCOMPARE(s.deleteFailed.at(0).at(2).toString(), "Failed to delete contact");

        // Now the whole request fails, and the service's own message is passed on instead.
        m_s->vpbx.fail(AddressBookDirectory::path("contacts/del"), 3107, "Denied");
        QVERIFY(m_provider->DeleteContact(alice));
        QTRY_COMPARE(s.deleteFailed.size(), 2);
        QCOMPARE(s.deleteFailed.at(1).at(2).toString(), "Denied");
        // Two refused deletions have left the list as it was, so the same contact can be deleted
        // again below.
        QCOMPARE(m_provider->GetContactList().size(), 2);

        m_s->answer("contacts/del", AddressBookDirectory::itemResults({ 1000 }, {}));
        QVERIFY(m_provider->DeleteContact(alice));
        QVERIFY(s.deleted.wait());
        QCOMPARE(Names(m_provider->GetContactList()), QStringList({ "Carol" }));
    }

    void rereadOfAnUnknownContactIsIgnored()
    {
        Signals s(m_provider.data());
        // Built outside the provider, so id 99 is in none of its lists.
        const IContactPtr gone = addressbook::createContact(
            m_s->directory.sourceId("vpbx"), m_s->directory.contact("99", "Gone"));
        m_s->answer("contacts/upd", AddressBookDirectory::itemResults({ 3105 }, QJsonArray()));
        m_s->answer("contacts/get",
            VpbxService::envelope(1000, { { "data", m_s->directory.contact("99", "Gone") } }));
        QVERIFY(m_provider->UpdateContact(gone));
        QTRY_COMPARE(m_s->count("contacts/get"), 1);
        // A missing signal cannot be waited for. The count above only shows that the request
        // arrived; this pause leaves time for its answer to be handled.
        QTest::qWait(100);
        QCOMPARE(s.updated.size(), 1); // only the local acceptance
        QCOMPARE(m_provider->GetContactList().size(), 2);
    }

    void organizations()
    {
        QSignalSpy added(m_provider.data(), &IAddressBookProvider::organizationsAdded);
        const IOrganizationPtr acme = m_provider->AppendOrganization("Acme");
        // Unlike a new contact, a new organization has no local id.
        QVERIFY(acme->GetId().isEmpty());
        m_s->answer("orgs/add/",
            AddressBookDirectory::organizationResults(
                { { "0", m_s->directory.organization("o1", "Acme") } }, {}));
        QVERIFY(m_provider->AddOrganization(acme));
        QVERIFY(added.wait());
        QCOMPARE(added.at(0).at(0).value<OrganizationList>().at(0)->GetId(), "o1");
        QCOMPARE(m_s->lastBody("orgs/add/")
                     .value("data")
                     .toArray()
                     .at(0)
                     .toObject()
                     .value("org_name")
                     .toString(),
            "Acme");

        // An organization from a crm source. All three operations must turn it down with a log
        // entry each and without a request; the last check of this test confirms that for the add.
        const IOrganizationPtr foreign =
            IOrganizationPtr(new addressbook::Organization(QJsonObject {
                { "org_id", "c1" }, { "source_id", QJsonObject { { "type", "crm" } } } }));
        m_s->logger.clear();
        QVERIFY(!m_provider->AddOrganization(foreign));
        QVERIFY(!m_provider->UpdOrganization(foreign));
        QVERIFY(!m_provider->DelOrganization(foreign));
        QCOMPARE(m_s->logger.find("Only vpbx entities can be edited").size(), 3);

        QSignalSpy deleted(m_provider.data(), &IAddressBookProvider::organizationsDeleted);
        // An answer without items still counts as success, and the signal names the organization
        // that was asked to go.
        m_s->answer("orgs/del/", AddressBookDirectory::organizationResults({}, {}));
        // Uses the organization delivered by the signal, which has the service's id o1.
        QVERIFY(m_provider->DelOrganization(added.at(0).at(0).value<OrganizationList>().at(0)));
        QVERIFY(deleted.wait());
        QCOMPARE(deleted.at(0).at(0).value<OrganizationList>().size(), 1);
        QCOMPARE(m_s->count("orgs/add/"), 1);
    }
};

// Supplies main(). The moc file is included below because a class with Q_OBJECT is defined in this
// source file rather than in a header.
QTEST_MAIN(TestAddressBookEditing)
#include "tst_addressbookediting.moc"
