/*
 * Runs AddressBookApi against a fake service and checks both directions: the JSON body each call
 * sends and the signals each reply raises. A test scripts the answer of an endpoint through
 * SignedIn, makes the call, waits on a signal spy, then reads the body the server recorded; the
 * answer has to be in place before the call. init() builds a signed-in session and an API on it
 * and loads two sources, which the tests use as arguments. Where the order of signals matters,
 * lambdas append words to a string list that is compared as a whole.
 */
#include <QtTest/QtTest>

#include <functional>

#include "addressbooktesting.h"
#include "vpbx/addressbook/addressbookapi.h"
#include "vpbx/addressbook/contact.h"
#include "vpbx/addressbook/contactsourceid.h"
#include "vpbx/addressbook/organization.h"

using namespace addressbooktesting;
using namespace ks::vpbx;
using ks::vpbx::addressbook::AddressBookApi;
using ks::vpbx::addressbook::ContactsPagePtr;
using Response = HttpServer::Response;

namespace {

using Operation = std::function<bool(AddressBookApi &, const ContactSourceList &)>;

// One reading operation with the request it must produce. The same rows serve readingBodies(),
// which expects the request, and nothingIsSentWithoutASession(), which expects a refusal.
struct Reading
{
    // Names the data row and is also the message shown when a refusal check fails.
    const char *name;
    // Relative to the address-book path, in the form SignedIn::count() and lastBody() take; a
    // trailing slash, as in "orgs/suggest/", belongs to it.
    const char *endpoint;
    // Takes the API as an argument, so one row can run against a signed-in, a signed-out and a
    // session-less instance. Returns what the operation returned.
    Operation call;
    const char *body; // with "%1" for the sources
};

// Builds the list anew on each call. Test data carries only an index into it, so the order must be
// the same every time.
QList<Reading> Readings()
{
    // Captured by value in the "contact" row, because that lambda is run after this function has
    // returned.
    const IContactSourceIDPtr vpbx(new addressbook::ContactSourceID(
        { { "product_id", 12345 }, { "type", "vpbx" }, { "index", 0 } }));
    // Bodies are compared as whole objects, so a missing key and an extra key both fail a row. The
    // expected limits differ: 200 rows for contacts, 20 for organizations and suggestions.
    return {
        { "sources", "src/list", [](AddressBookApi &a, auto &) { return a.GetSources(); },
            R"({"product_id": 12345})" },
        { "contacts", "contacts/query",
            [](AddressBookApi &a, auto &s) { return a.GetContacts("ann", s); },
            R"({"version": "v2", "product_id": 12345, "query": "ann", "limit_rows": 200,
                "order": {"name": "ASC"}, "sources": %1})" },
        { "contacts by cursor", "contacts/get-search-results",
            [](AddressBookApi &a, auto &) {
                return a.GetContactsByCursor("c1", AddressBookApi::Next);
            },
            R"({"version": "v2", "product_id": 12345, "cursor": "c1", "mode": "next-page-1"})" },
        { "contact", "contacts/get",
            [vpbx](AddressBookApi &a, auto &) { return a.GetContact(vpbx, "17"); },
            R"({"version": "v2", "product_id": 12345, "contact_id": "17",
                "source_id": {"product_id": 12345, "type": "vpbx", "index": 0}})" },
        { "organizations", "orgs/query",
            [](AddressBookApi &a, auto &s) { return a.GetOrganizations("", s); },
            R"({"version": "v2", "product_id": 12345, "query": "", "limit_rows": 20,
                "order": {"name": "ASC"}, "sources": %1})" },
        { "organizations by cursor", "orgs/get-search-results",
            [](AddressBookApi &a, auto &) {
                // Unlike the contact request by cursor, the expected body here has no
                // "product_id".
                return a.GetOrganizationsByCursor("o1", AddressBookApi::Prev);
            },
            R"({"version": "v2", "cursor": "o1", "mode": "prev-page-1"})" },
        { "suggest", "orgs/suggest/",
            [](AddressBookApi &a, auto &s) { return a.GetOrganizationSuggest("Ac", s); },
            R"({"product_id": 12345, "query": "Ac", "limit_rows": 20, "sources": %1})" },
    };
}

// A contact that has no "contact_id" yet, as it is before the service creates it; only the source
// and the name are set.
IContactPtr NewContact(const char *name)
{
    const IContactSourceIDPtr source(
        new addressbook::ContactSourceID({ { "type", "vpbx" }, { "product_id", 12345 } }));
    IContactPtr contact(new addressbook::Contact(source));
    contact->SetName(QLatin1String(name));
    return contact;
}

// A contact the service already knows. The id is what matters: deletion sends just the ids, and
// the tests tell contacts apart by object.
IContactPtr Existing(const char *id)
{
    return addressbook::createContact({ { "type", "vpbx" } }, { { "contact_id", id } });
}

// The id doubles as the name, so Org("x") is sent as "x" when it is deleted.
IOrganizationPtr Org(const char *id)
{
    return IOrganizationPtr(new addressbook::Organization({ { "org_id", id }, { "org_name", id },
        { "source_id", QJsonObject { { "type", "vpbx" } } } }));
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so scripted
// answers, recorded requests and the API's own state do not carry over from one to the next.
class TestAddressBookApi : public QObject
{
    Q_OBJECT

private:
    // Declared before m_api, so that even without cleanup() the API is destroyed first and the
    // session and server after it.
    std::unique_ptr<SignedIn> m_s;
    std::unique_ptr<AddressBookApi> m_api;
    // Two sources after init(): "vpbx" first, then "crm", the order readingBodies() expects to see
    // in the requests.
    ContactSourceList m_sources;
    // Id of the first source; the writing tests address their requests to it.
    IContactSourceIDPtr m_vpbx;

    // Asks for the sources and waits for the signal that carries them. A refused request or a
    // signal that does not come in time gives an empty list, which the callers notice by its size.
    ContactSourceList LoadSources()
    {
        // The spy must exist before the request, or it could not record the signal.
        QSignalSpy spy(m_api.get(), &AddressBookApi::getSources);
        if (!m_api->GetSources() || !spy.wait())
            return {};
        return spy.at(0).at(0).value<ContactSourceList>();
    }

private slots:
    // Runs once ahead of the first init(), which already signs in to a test server.
    void initTestCase() { vpbxtesting::TrustTestServers(); }
    void init()
    {
        m_s = std::make_unique<SignedIn>();
        QVERIFY(m_s->start());
        // The session has to be signed in by now: an API on a signed-out session refuses its
        // operations, as nothingIsSentWithoutASession() shows.
        m_api = std::make_unique<AddressBookApi>(m_s->session);
        m_sources = LoadSources();
        QCOMPARE(m_sources.size(), 2);
        m_vpbx = m_sources.first()->GetSourceId();
        // Signing in and loading the sources have left requests behind. Without this the "sources"
        // row of readingBodies() would count 2 requests instead of 1, and the check for no
        // requests at all would fail.
        m_s->server.clearRequests();
    }
    void cleanup()
    {
        // The API goes first because it was built on the session that m_s owns.
        m_api.reset();
        m_s.reset();
    }

    void readingBodies_data()
    {
        // A Reading holds a std::function, so only its position in the list travels as test data.
        QTest::addColumn<int>("index");
        const QList<Reading> all = Readings();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }
    void readingBodies()
    {
        QFETCH(int, index);
        const Reading reading = Readings().at(index);
        QVERIFY(reading.call(*m_api, m_sources));
        // Waits for the request to reach the server, not for the reply; from then on its body can
        // be read.
        QTRY_COMPARE(m_s->count(reading.endpoint), 1);
        // Every source given, in list order.
        const QByteArray sources = R"([{"product_id": 12345, "type": "vpbx", "index": 0},
            {"product_id": 12345, "type": "crm", "index": 0}])";
        // Both sides are parsed objects, so key order and white space do not count, while the
        // order inside "sources" does. Rows without "%1" pass through the replacement unchanged.
        QCOMPARE(
            m_s->lastBody(reading.endpoint), Json(QByteArray(reading.body).replace("%1", sources)));
    }

    // Covers two ways of having no session, one that never signed in and none at all, and then a
    // signed-in API given an empty cursor.
    void nothingIsSentWithoutASession()
    {
        vpbxtesting::Session signedOut;
        AddressBookApi notSignedIn(signedOut.session);
        AddressBookApi noSession({});
        // Checked before any operation is called, so the message must come from constructing the
        // API.
        QVERIFY(
            signedOut.logger.contains("Object Web Service Address Book API is not initialized!"));
        for (AddressBookApi *api : { &notSignedIn, &noSession }) {
            QSignalSpy failed(api, &AddressBookApi::requestFailed);
            QVERIFY(!api->IsAvailable());
            for (const Reading &reading : Readings())
                QVERIFY2(!reading.call(*api, m_sources), reading.name);
            // A filled list, so the missing session is the only reason left to refuse.
            QVERIFY(!api->AddContacts(m_vpbx, { NewContact("A") }));
            QVERIFY(!api->DeleteContacts(m_vpbx, {}));
            QVERIFY(!api->AddOrganizations(m_vpbx, {}));
            // The empty lists above raise no failure signal here, although AddOrganizations() with
            // an empty list does raise one in emptyLists(). So the session is checked before the
            // list, and a refusal for lack of a session stays silent.
            QCOMPARE(failed.size(), 0);
        }
        // This API is signed in; the empty cursor alone makes it refuse.
        QVERIFY(!m_api->GetContactsByCursor("", AddressBookApi::Next));
        // Gives the event loop a turn, so that work queued by the calls above can run before the
        // requests are counted.
        QTest::qWait(0);
        QCOMPARE(signedOut.server.requests().size(), 0);
        QCOMPARE(m_s->server.requests().size(), 0);
    }

    void cursorModes_data()
    {
        QTest::addColumn<int>("dir");
        QTest::addColumn<QJsonValue>("mode");
        QTest::newRow("next") << 0 << QJsonValue("next-page-1");
        QTest::newRow("prev") << 1 << QJsonValue("prev-page-1");
        QTest::newRow("current") << 2 << QJsonValue("current-page");
        // 3 is outside the three known directions. QJsonObject::value() gives Undefined for a
        // missing key, so this row expects a body without "mode".
        QTest::newRow("other") << 3 << QJsonValue(QJsonValue::Undefined);
    }
    void cursorModes()
    {
        QFETCH(int, dir);
        QFETCH(QJsonValue, mode);
        QSignalSpy pages(m_api.get(), &AddressBookApi::getContactsByCursor);
        // 7 is the caller's own sequence number. It comes back in the page, which lets a caller
        // match a page to its request.
        QVERIFY(m_api->GetContactsByCursor("c", AddressBookApi::Direction(dir), 7));
        QVERIFY(pages.wait());
        QCOMPARE(m_s->lastBody("contacts/get-search-results").value("mode"), mode);
        // The direction is handed back as the signal's second argument, even the unknown 3.
        QCOMPARE(pages.at(0).at(1).toInt(), dir);
        QCOMPARE(pages.at(0).at(0).value<ContactsPagePtr>()->sequence, 7u);
    }

    void pageFromReply()
    {
        // The page numbers come from "state.info": page 2 of 5, 93 rows in all. The 9s in the
        // outer "info" are there to be ignored. Of the three "data" entries, the empty object and
        // the number 4 are dropped, which leaves the contact with id 55.
        m_s->answer("contacts/query", Response::json(R"({"result": 1000,
            "state": {"cursor": "abc", "info": {"page": 2, "pages": 5, "total_rows": 93}},
            "info": {"from": 9, "limit": 9, "size": 9},
            "data": [{}, 4, {"contact_id": "55", "name": "B", "source_id": {"type": "crm"}}]})"));
        QSignalSpy pages(m_api.get(), &AddressBookApi::getContacts);
        QVERIFY(m_api->GetContacts("", m_sources, 3));
        QVERIFY(pages.wait());
        const ContactsPagePtr page = pages.at(0).at(0).value<ContactsPagePtr>();
        QCOMPARE(page->cursor, "abc");
        QCOMPARE(page->page, 2);
        QCOMPARE(page->pages, 5);
        QCOMPARE(page->totalRows, 93);
        // Numbers outside "state" are not the page's.
        QCOMPARE(page->from, 0);
        QCOMPARE(page->limit, 0);
        QCOMPARE(page->size, 0);
        // Not part of the reply: it is the 3 given to GetContacts().
        QCOMPARE(page->sequence, 3u);
        QCOMPARE(page->contacts.size(), 1);
        QCOMPARE(page->contacts[0]->GetId(), "55");
        QCOMPARE(page->contacts[0]->GetSourceType(), "crm");
    }

    void sourcesReply()
    {
        // Sources are read from "info", not "data". An empty object still makes a source here,
        // with an empty name, a total of 0 and a source id whose type is empty, whereas
        // pageFromReply() sees an empty contact dropped.
        m_s->answer("src/list", VpbxService::envelope(1000, { { "info", Array("[{}]") } }));
        const ContactSourceList sources = LoadSources();
        QCOMPARE(sources.size(), 1);
        QCOMPARE(sources[0]->GetName(), "");
        QCOMPARE(sources[0]->GetTotalContacts(), 0);
        QCOMPARE(sources[0]->GetSourceId()->GetType(), "");
    }

    void contactAndSuggestions()
    {
        // Both requests are under way together, and each reply has to reach its own signal.
        QSignalSpy contact(m_api.get(), &AddressBookApi::getContact);
        QSignalSpy suggest(m_api.get(), &AddressBookApi::getOrganizationSuggest);
        m_s->answer("contacts/get",
            VpbxService::envelope(1000, { { "data", m_s->directory.contact("9", "Nina") } }));
        m_s->answer("orgs/suggest/",
            VpbxService::envelope(1000,
                { { "data",
                    QJsonArray { m_s->directory.organization("o1", "Acme"), QJsonObject() } } }));
        QVERIFY(m_api->GetContact(m_vpbx, "9"));
        QVERIFY(m_api->GetOrganizationSuggest("Ac", m_sources));
        QTRY_COMPARE(contact.size(), 1);
        QTRY_COMPARE(suggest.size(), 1);
        QCOMPARE(contact.at(0).at(0).value<IContactPtr>()->GetName(), "Nina");
        const auto organizations = suggest.at(0).at(0).value<OrganizationList>();
        // The reply lists two entries; the empty object is not taken for an organization.
        QCOMPARE(organizations.size(), 1);
        QCOMPARE(organizations[0]->GetName(), "Acme");

        // An answer without the contact announces nothing.
        m_s->answer("contacts/get", VpbxService::envelope(1000));
        QVERIFY(m_api->GetContact(m_vpbx, "9"));
        // The second request of this test. The count rises when the request arrives, which is
        // before its reply has been handled.
        QTRY_COMPARE(m_s->count("contacts/get"), 2);
        // A signal that must not come cannot be waited for, so the test allows 50 ms for the reply
        // to be read and then checks that the spy still holds the one contact.
        QTest::qWait(50);
        QCOMPARE(contact.size(), 1);
    }

    // The first answer of the service, whatever the request, comes before its own signal;
    // "unavailable" with a reply makes the next answer count as the first again.
    void serviceAnswered()
    {
        // A new API, since m_api has already had its first answer while init() loaded the sources.
        AddressBookApi api(m_s->session);
        QStringList order;
        connect(&api, &AddressBookApi::contactsChanged, this, [&] { order << "changed"; });
        connect(&api, &AddressBookApi::getSources, this, [&] { order << "sources"; });
        connect(&api, &AddressBookApi::requestFailed, this, [&] { order << "failed"; });
        QVERIFY(!api.HasServiceAnswered());
        QVERIFY(api.GetSources());
        QTRY_COMPARE(order, QStringList({ "changed", "sources" }));
        QVERIFY(api.GetSources());
        // The second reply adds one entry, not two: "changed" belongs to the first answer only.
        QTRY_COMPARE(order.size(), 3);
        QCOMPARE(order.last(), "sources");

        m_s->answer("src/list", VpbxService::notJson()); // 10003
        QVERIFY(api.GetSources());
        QTRY_COMPARE(order.last(), "failed");
        // The unreadable reply takes the flag back, which is why "changed" is expected once more
        // below.
        QVERIFY(!api.HasServiceAnswered());
        m_s->answer("src/list", m_s->vpbx.defaultAnswer(AddressBookDirectory::path("src/list")));
        m_s->directory.answerSources({ "vpbx" });
        QVERIFY(api.GetSources());
        // The first four entries are "changed", "sources", "sources" and "failed"; mid(4) leaves
        // what the new answer added.
        QTRY_COMPARE(order.mid(4), QStringList({ "changed", "sources" }));

        // Another code with a reply: the service did answer.
        AddressBookApi other(m_s->session);
        m_s->vpbx.fail(AddressBookDirectory::path("src/list"), 3102, "Bad source");
        QSignalSpy changed(&other, &AddressBookApi::contactsChanged);
        QSignalSpy failed(&other, &AddressBookApi::requestFailed);
        QVERIFY(other.GetSources());
        QVERIFY(failed.wait());
        QVERIFY(other.HasServiceAnswered());
        // A refusal such as 3102 counts as an answer, but contactsChanged is not raised for it.
        QCOMPARE(changed.size(), 0);
    }

    // Only contact searches report the search failure, whatever the path of the base URL
    // (here the service lives under "/addressbook/").
    void searchFailures_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("searchFailed");
        QTest::newRow("contacts/query") << "contacts/query" << true;
        QTest::newRow("contacts/get-search-results") << "contacts/get-search-results" << true;
        QTest::newRow("orgs/query") << "orgs/query" << false;
    }
    void searchFailures()
    {
        QFETCH(QString, endpoint);
        QFETCH(bool, searchFailed);
        m_s->vpbx.fail(AddressBookDirectory::path(endpoint), 3105, "Search failed");
        QStringList order;
        connect(
            m_api.get(), &AddressBookApi::contactsRequestFailed, this, [&] { order << "search"; });
        connect(m_api.get(), &AddressBookApi::requestFailed, this, [&] { order << "request"; });
        // Picks the operation that uses the row's endpoint; the last branch is the search by
        // cursor.
        if (endpoint == "contacts/query")
            QVERIFY(m_api->GetContacts("x", m_sources));
        else if (endpoint == "orgs/query")
            QVERIFY(m_api->GetOrganizations("x", m_sources));
        else
            QVERIFY(m_api->GetContactsByCursor("c", AddressBookApi::Next));
        // A failed contact search raises contactsRequestFailed and then requestFailed, two
        // entries; a failed organization search raises requestFailed alone.
        QTRY_COMPARE(order.size(), searchFailed ? 2 : 1);
        QCOMPARE(order.last(), "request");
    }

    // Three stages on one API, so the spies add up: one page after the slow reply, two after the
    // dropped connection, and still two after the reply that never comes.
    void slowAndDroppedReplies()
    {
        QSignalSpy times(m_api.get(), &AddressBookApi::getContactsRequestNetworkTime);
        QSignalSpy pages(m_api.get(), &AddressBookApi::getContacts);
        QStringList order;
        connect(m_api.get(), &AddressBookApi::getContactsRequestNetworkTime, this,
            [&] { order << "time"; });
        connect(m_api.get(), &AddressBookApi::getContacts, this, [&] { order << "page"; });
        // The 60 ms delay makes the measured time clearly more than 0 even when it is counted in
        // whole milliseconds.
        m_s->answer("contacts/query", AddressBookDirectory::page({}, "c", 1, 1, 0).delayed(60));
        QVERIFY(m_api->GetContacts("", m_sources));
        QVERIFY(pages.wait());
        // The time is announced before the page it belongs to.
        QCOMPARE(order, QStringList({ "time", "page" }));
        QVERIFY(times.at(0).at(0).toLongLong() > 0);

        // A connection dropped once is tried again.
        m_s->answer(
            "contacts/query", { Response::drop(), AddressBookDirectory::page({}, "c", 1, 1, 0) });
        QVERIFY(m_api->GetContacts("", m_sources));
        QTRY_COMPARE(pages.size(), 2);
        // One request from the first stage, the dropped one and its repeat make 3. It is a lower
        // bound, so a further repeat does not fail the test.
        QVERIFY(m_s->count("contacts/query") >= 3);

        // A reply that never comes fails the search in the end.
        QSignalSpy searchFailed(m_api.get(), &AddressBookApi::contactsRequestFailed);
        QSignalSpy failed(m_api.get(), &AddressBookApi::requestFailed);
        m_s->answer("contacts/query", Response::stall());
        QVERIFY(m_api->GetContacts("", m_sources));
        // The failure comes only once the client gives up waiting, so the limit here is 30 seconds
        // rather than the macro's default of 5.
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 30000);
        QCOMPARE(pages.size(), 2);
    }

    // Without network access no request is made: each operation reports its own message with
    // code 0, as a failure of what it was given.
    void noRequestCreated()
    {
        // Held by a plain pointer because the test deletes it halfway: signing in needs the
        // network, the calls after that must find none.
        auto *manager = new QNetworkAccessManager;
        const QSharedPointer<IVPBX> session =
            ks::vpbx::CreateInstance(manager, vpbxtesting::Options());
        session->SetAuthApiUrl(m_s->vpbx.authApiUrl().toString());
        session->SetAddressBookApiUrl(m_s->vpbx.addressBookApiUrl().toString());
        // Login() is called only after the session has reached this state.
        QVERIFY(QTest::qWaitFor([&] { return session->GetState() == "UNREGISTERED"; }));
        session->Login("user@example", "secret");
        QVERIFY(QTest::qWaitFor([&] { return session->GetState() == "SUCCESSED"; }));
        AddressBookApi api(session);
        // From here on the API has a signed-in session but nothing to send requests with. That
        // differs from having no session, where the calls are refused without a signal.
        delete manager;

        QStringList order;
        connect(&api, &AddressBookApi::requestFailed, this, [&] { order << "failed"; });
        connect(&api, &AddressBookApi::contactsAddFailed, this,
            [&](int code, const QString &text, const ContactList &contacts) {
                // Puts code, text and number of contacts into one entry, such as "contacts 0 Can't
                // create add contact request 1" for the single contact below.
                order
                    << QStringLiteral("contacts %1 %2 %3").arg(code).arg(text).arg(contacts.size());
            });
        connect(&api, &AddressBookApi::organizationsAdded, this,
            [&](const OrganizationList &done, const OrganizationList &notDone) {
                order << QStringLiteral("organizations %1 %2").arg(done.size()).arg(notDone.size());
            });
        // Messages left from signing in are dropped, so those found below come from the six calls.
        m_s->logger.clear();
        QVERIFY(!api.GetSources());
        QVERIFY(!api.GetContactsByCursor("c", AddressBookApi::Next));
        QVERIFY(!api.GetOrganizationsByCursor("c", AddressBookApi::Next));
        QVERIFY(!api.AddContacts(m_vpbx, { NewContact("A") }));
        QVERIFY(!api.DeleteContacts(m_vpbx, { Existing("1") }));
        QVERIFY(!api.AddOrganizations(m_vpbx, { Org("x") }));
        // The first three entries are the sources and the two cursor calls. Adding a contact gives
        // its own signal and then "failed", deleting gives "failed" here because its own signal is
        // not connected, and adding an organization gives "failed" and then its own signal with 0
        // done and 1 not done.
        QCOMPARE(order,
            QStringList(
                { "failed", "failed", "failed", "contacts 0 Can't create add contact request 1",
                    "failed", "failed", "failed", "organizations 0 1" }));
        for (const char *message : { "Can't create contacts query request",
                 "Can't create contacts get-search-results request",
                 "Can't create organizations get-search-results request",
                 "Can't create delete contact request", "Can't create add organization request" })
            QVERIFY2(m_s->logger.contains(message), message);
        // Failures raised on the client's side do not count as an answer of the service.
        QVERIFY(!api.HasServiceAnswered());
    }

    // --- Writing ---

    void addContactsPerItem_data()
    {
        // The rows rest on two pairings. Codes go to the sent contacts by position, and returned
        // contacts are handed out in turn to those whose code is 1000. A code may be a bare number
        // or an object with "code".
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("createdFor"); // "a" or "b": created as the returned 55
        QTest::addColumn<int>("aCode"); // 0: A not failed
        QTest::addColumn<int>("bCode"); // 0: B not failed
        QTest::addColumn<int>("unexpected"); // codes logged as unexpected
        QTest::newRow("one created, one refused")
            << QByteArray(R"({"result": [1000, {"code": 3102}], "data": [{"contact_id": "55"}]})")
            << "a" << 0 << 3102 << 0;
        // A takes the only returned contact. B succeeded but has none left, so it is in neither
        // result, and one message is logged.
        QTest::newRow("more successes than contacts returned")
            << QByteArray(R"({"result": [1000, 1000], "data": [{"contact_id": "55"}]})") << "a" << 0
            << 0 << 1;
        // The third code has no contact to go with; it is logged and changes nothing for A and B.
        QTest::newRow("more codes than contacts sent")
            << QByteArray(R"({"result": [1000, 3102, 3102], "data": [{"contact_id": "55"}]})")
            << "a" << 0 << 3102 << 1;
        // One code for two contacts: B has none of its own and takes over A's 3102.
        QTest::newRow("no contacts returned")
            << QByteArray(R"({"result": [3102]})") << "" << 3102 << 3102 << 0;
        // A fails with 4000, so the first returned contact goes to B: it belongs to the first
        // success, not to the first position. "data" may also be an object, whose keys are not
        // used to match contacts.
        QTest::newRow("unique error, items by key")
            << QByteArray(R"({"result": [4000, 1000], "data": {"k": {"contact_id": "55"}}})") << "b"
            << 4000 << 0 << 0;
        // "x" is not a number, so B gets the 3102 that stands before it.
        QTest::newRow("code repeated from the one before")
            << QByteArray(R"({"result": [3102, {"code": "x"}], "data": []})") << "" << 3102 << 3102
            << 0;
        // Neither codes nor contacts: nothing was created, and that is a failure.
        QTest::newRow("states nothing")
            << QByteArray(R"({"data": null})") << "" << 11100 << 11100 << 0;
    }
    void addContactsPerItem()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, createdFor);
        QFETCH(int, aCode);
        QFETCH(int, bCode);
        QFETCH(int, unexpected);
        m_s->answer("contacts/add", Response::json(reply));
        const IContactPtr a = NewContact("A");
        const IContactPtr b = NewContact("B");
        QSignalSpy added(m_api.get(), &AddressBookApi::contactsAdded);
        // Leaves only the messages of this call to be counted.
        m_s->logger.clear();
        QVERIFY(m_api->AddContacts(m_vpbx, { a, b }));
        QVERIFY(added.wait());
        const auto created = added.at(0).at(0).value<AddressBookApi::AddedContacts>();
        const auto failed = added.at(0).at(1).value<AddressBookApi::FailedContacts>();
        QCOMPARE(created.size(), createdFor.isEmpty() ? 0 : 1);
        if (!createdFor.isEmpty()) {
            // The map leads from the contact the service returned to the id of the contact that
            // was sent.
            QCOMPARE(created.firstKey()->GetId(), "55");
            QCOMPARE(created.first(), (createdFor == "a" ? a : b)->GetId());
        }
        // 0 is the default for a contact missing from the map, so "not failed" does not yet mean
        // created.
        QCOMPARE(failed.value(a, 0), aCode);
        QCOMPARE(failed.value(b, 0), bCode);
        QCOMPARE(m_s->logger.find("Unexpected request answer format!").size(), unexpected);
        const QJsonObject body = m_s->lastBody("contacts/add");
        // QJsonObject::keys() is sorted, hence "data" first. The body has no "version" or
        // "product_id" of its own.
        QCOMPARE(body.keys(), QStringList({ "data", "source_id" }));
        QCOMPARE(body.value("data").toArray().at(0).toObject(), a->ToJson());
    }

    void updateAndDeletePerItem()
    {
        const IContactPtr a = Existing("1");
        const IContactPtr b = Existing("2");
        // 1000 is for a and 3105 for b, so the one returned contact belongs to a.
        m_s->answer("contacts/upd",
            AddressBookDirectory::itemResults(
                Array("[1000, 3105]"), QJsonArray { m_s->directory.contact("1", "A2") }));
        QSignalSpy updated(m_api.get(), &AddressBookApi::contactsUpdated);
        QVERIFY(m_api->UpdateContacts(m_vpbx, { a, b }));
        QVERIFY(updated.wait());
        const auto returned = updated.at(0).at(0).value<ContactList>();
        QCOMPARE(returned.size(), 1);
        QCOMPARE(returned[0]->GetName(), "A2");
        // The updated contact is a new object made from the reply; the one that was passed in is
        // not handed back.
        QVERIFY(returned[0] != a);
        QCOMPARE(updated.at(0).at(1).value<AddressBookApi::FailedContacts>(),
            (AddressBookApi::FailedContacts { { b, 3105 } }));

        // Three codes for two contacts: a is deleted, b fails with 3105, and the surplus 1000 is
        // logged without adding a contact.
        m_s->answer(
            "contacts/del", AddressBookDirectory::itemResults(Array("[1000, 3105, 1000]"), {}));
        QSignalSpy deleted(m_api.get(), &AddressBookApi::contactsDeleted);
        m_s->logger.clear();
        QVERIFY(m_api->DeleteContacts(m_vpbx, { a, b }));
        QVERIFY(deleted.wait());
        // A deletion returns no contacts, so the signal lists the same objects that were passed
        // in.
        QCOMPARE(deleted.at(0).at(0).value<ContactList>(), ContactList({ a }));
        QCOMPARE(deleted.at(0).at(1).value<AddressBookApi::FailedContacts>(),
            (AddressBookApi::FailedContacts { { b, 3105 } }));
        QCOMPARE(m_s->logger.find("Unexpected request answer format!").size(), 1);
        // Only the ids are sent, not the whole contacts.
        QCOMPARE(m_s->lastBody("contacts/del").value("data").toArray(), Array(R"(["1", "2"])"));
    }

    // Without codes or items the service said nothing was done: every contact failed.
    void writeRepliesThatStateNothing()
    {
        const IContactPtr a = Existing("1");
        m_s->answer("contacts/upd", VpbxService::envelope(1000));
        m_s->answer("contacts/del", VpbxService::envelope(1000));
        QSignalSpy updated(m_api.get(), &AddressBookApi::contactsUpdated);
        QSignalSpy deleted(m_api.get(), &AddressBookApi::contactsDeleted);
        QVERIFY(m_api->UpdateContacts(m_vpbx, { a }));
        QVERIFY(m_api->DeleteContacts(m_vpbx, { a }));
        // The two replies may come in either order, so the test waits for the sum.
        QTRY_COMPARE(updated.size() + deleted.size(), 2);
        // Only the contacts are compared here; the code they fail with is checked by the "states
        // nothing" row of addContactsPerItem_data().
        QCOMPARE(
            updated.at(0).at(1).value<AddressBookApi::FailedContacts>().keys(), ContactList({ a }));
        QVERIFY(deleted.at(0).at(0).value<ContactList>().isEmpty());
        QCOMPARE(
            deleted.at(0).at(1).value<AddressBookApi::FailedContacts>().keys(), ContactList({ a }));
    }

    void emptyLists()
    {
        QSignalSpy addFailed(m_api.get(), &AddressBookApi::contactsAddFailed);
        QSignalSpy orgsAdded(m_api.get(), &AddressBookApi::organizationsAdded);
        QSignalSpy failed(m_api.get(), &AddressBookApi::requestFailed);
        QVERIFY(!m_api->AddContacts(m_vpbx, {}));
        QCOMPARE(addFailed.size(), 1);
        // Code 0 marks a failure found before a request was made, as in noRequestCreated().
        QCOMPARE(addFailed.at(0).at(0).toInt(), 0);
        QCOMPARE(addFailed.at(0).at(1).toString(), "List of contacts for append, is empty");
        QVERIFY(!m_api->AddOrganizations(m_vpbx, {}));
        QCOMPARE(orgsAdded.size(), 1);
        // One general failure for each of the two calls so far, on top of their own signals.
        QCOMPARE(failed.size(), 2);
        QVERIFY(!m_api->UpdateContacts(m_vpbx, {}));
        QVERIFY(!m_api->UpdOrganizations(m_vpbx, {}));
        QVERIFY(!m_api->DelOrganizations(m_vpbx, {}));
        // The three calls above add one general failure each: 2 + 3 = 5.
        QCOMPARE(failed.size(), 5);

        // Deleting nothing is still asked of the service.
        QSignalSpy deleted(m_api.get(), &AddressBookApi::contactsDeleted);
        QVERIFY(m_api->DeleteContacts(m_vpbx, {}));
        QVERIFY(deleted.wait());
        QCOMPARE(m_s->lastBody("contacts/del").value("data").toArray(), QJsonArray());
    }

    // Organizations are reported differently from contacts: the reply gives the positions of those
    // that failed, not one code per item.
    void organizationResults()
    {
        const IOrganizationPtr x = Org("x");
        const IOrganizationPtr y = Org("y");
        // Position 1 is y, so y failed. 7 and -1 lie outside the two organizations sent and are
        // ignored.
        m_s->answer("orgs/add/",
            AddressBookDirectory::organizationResults(
                { { "k", m_s->directory.organization("o9", "X") } }, Array("[1, 7, -1]")));
        QSignalSpy added(m_api.get(), &AddressBookApi::organizationsAdded);
        QVERIFY(m_api->AddOrganizations(m_vpbx, { x, y }));
        QVERIFY(added.wait());
        const auto created = added.at(0).at(0).value<OrganizationList>();
        QCOMPARE(created.size(), 1);
        QCOMPARE(created[0]->GetId(), "o9");
        QCOMPARE(added.at(0).at(1).value<OrganizationList>(), OrganizationList({ y }));
        QCOMPARE(m_s->lastBody("orgs/add/").value("data").toArray().at(0).toObject(), x->ToJson());

        // Deletion reports what the reply says.
        m_s->answer("orgs/del/", AddressBookDirectory::organizationResults({}, Array("[0]")));
        QSignalSpy deleted(m_api.get(), &AddressBookApi::organizationsDeleted);
        QVERIFY(m_api->DelOrganizations(m_vpbx, { x, y }));
        QVERIFY(deleted.wait());
        // The reply names position 0, so x was not deleted, and y, which it does not name, counts
        // as deleted.
        QCOMPARE(deleted.at(0).at(0).value<OrganizationList>(), OrganizationList({ y }));
        QCOMPARE(deleted.at(0).at(1).value<OrganizationList>(), OrganizationList({ x }));
        QCOMPARE(m_s->lastBody("orgs/del/").value("data").toArray(), Array(R"(["x", "y"])"));

        m_s->answer("orgs/del/", VpbxService::envelope(1000));
        QVERIFY(m_api->DelOrganizations(m_vpbx, { x }));
        QTRY_COMPARE(deleted.size(), 2);
        QVERIFY(deleted.at(1).at(0).value<OrganizationList>().isEmpty());
        // With no list of failed positions at all, x is not taken as deleted but reported as
        // failed.
        QCOMPARE(deleted.at(1).at(1).value<OrganizationList>(), OrganizationList({ x }));
    }

    void failedWrites()
    {
        const IOrganizationPtr x = Org("x");
        const IContactPtr a = Existing("1");
        QStringList order;
        connect(m_api.get(), &AddressBookApi::requestFailed, this, [&] { order << "failed"; });
        connect(m_api.get(), &AddressBookApi::organizationsUpdated, this,
            [&](const OrganizationList &done, const OrganizationList &notDone) {
                // A failing check returns from the lambda only. The word is then never appended,
                // so the comparison of the order fails as well.
                QVERIFY(done.isEmpty());
                QCOMPARE(notDone, OrganizationList({ x }));
                order << "organizations";
            });
        connect(m_api.get(), &AddressBookApi::contactsDeleteFailed, this,
            [&](int code, const QString &text, const ContactList &contacts) {
                QCOMPARE(code, 3105);
                QCOMPARE(text, "No such contact");
                QCOMPARE(contacts, ContactList({ a }));
                order << "contacts";
            });
        m_s->vpbx.fail(AddressBookDirectory::path("orgs/upd/"), 3105, "No such organization");
        QVERIFY(m_api->UpdOrganizations(m_vpbx, { x }));
        // For organizations the general failure comes first and the signal with the items second.
        QTRY_COMPARE(order, QStringList({ "failed", "organizations" }));
        m_s->vpbx.fail(AddressBookDirectory::path("contacts/del"), 3105, "No such contact");
        QVERIFY(m_api->DeleteContacts(m_vpbx, { a }));
        // For contacts it is the other way round. mid(2) skips the two entries of the organization
        // update.
        QTRY_COMPARE(order.mid(2), QStringList({ "contacts", "failed" }));
    }
};

// Supplies main() with an application object, whose event loop the waits above depend on. The
// class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestAddressBookApi)
#include "tst_addressbookapi.moc"
