/*
 * Checks how the address book provider loads, filters, searches and pages contacts and
 * organizations, and how it sorts names. The server's answers are scripted first, then the session
 * is started and a provider built over it; tests that need a filled list do the latter through
 * Load(). Results arrive through the event loop, so they are awaited with spies or retrying
 * macros. Where nothing should be sent, the test waits briefly and compares the server's request
 * count.
 */
#include <QtTest/QtTest>

#include "addressbooktesting.h"
#include "vpbx/addressbook/addressbookprovider.h"
#include "vpbx/addressbook/contact.h"

using namespace addressbooktesting;
using namespace ks::vpbx;
using ks::vpbx::addressbook::AddressBookProvider;
using Response = HttpServer::Response;

namespace {

QStringList Names(const ContactList &contacts)
{
    QStringList names;
    for (const IContactPtr &contact : contacts)
        names << contact->GetName();
    return names;
}

// Source types in the order they were sent, so comparisons are strict about order. A body without
// sources gives an empty list.
QStringList SentTypes(const QJsonObject &body)
{
    QStringList types;
    for (const QJsonValue &source : body.value("sources").toArray())
        types << source.toObject().value("type").toString();
    return types;
}

// A contact with no source that uses its name as its id; enough for the sorting tests, which need
// no provider.
IContactPtr Named(const QString &name)
{
    return addressbook::createContact({}, { { "contact_id", name }, { "name", name } });
}

} // namespace

class TestAddressBookProvider : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SignedIn> m_s;
    // Stays null in tests that build a local provider; resetting it in cleanup() is then harmless.
    QSharedPointer<IAddressBookProvider> m_provider;

    /// A provider over the signed-in session, its first search answered.
    bool Load()
    {
        m_provider = IAddressBookProvider::CreateInstance(m_s->session);
        // Created after the provider but before the event loop runs, so it still catches the first
        // signals.
        QSignalSpy changed(m_provider.data(), &IAddressBookProvider::contactsChanged);
        // Needs the session started, or the wait runs out and gives false. One contactsChanged is
        // not enough; the second must have come too. The request count covers the whole test, so
        // call this before any other search.
        return QTest::qWaitFor(
            [&] { return m_s->count("contacts/query") == 1 && changed.size() >= 2; });
    }

private slots:
    void initTestCase() { vpbxtesting::TrustTestServers(); }
    void init()
    {
        m_s = std::make_unique<SignedIn>();
        // Boris is the only crm contact, which lets the filter tests tell the sources apart.
        m_s->directory.answerSearch({ m_s->directory.contact("1", "Alice"),
            m_s->directory.contact("2", "Boris", "crm"), m_s->directory.contact("3", "Carol") });
    }
    void cleanup()
    {
        // The provider goes before the session it was built over.
        m_provider.reset();
        m_s.reset();
    }

    void startsWhenSignedIn()
    {
        const auto provider = IAddressBookProvider::CreateInstance(m_s->session);
        QSignalSpy sources(provider.data(), &IAddressBookProvider::sourcesChanged);
        QSignalSpy changed(provider.data(), &IAddressBookProvider::contactsChanged);
        QVERIFY(!provider->HasServiceAnswered());
        // Before sign-in the provider must stay silent; the pause gives a wrongly sent request
        // time to arrive.
        QTest::qWait(50);
        QCOMPARE(m_s->count("src/list"), 0);

        QVERIFY(m_s->start());
        QTRY_COMPARE(sources.size(), 1);
        QCOMPARE(provider->GetSourceTypes(), QStringList({ "crm", "vpbx" }));
        // No search was asked for here: learning the sources is enough to start the first one.
        QTRY_COMPARE(m_s->count("contacts/query"), 1);
        QTRY_COMPARE(provider->GetContactList().size(), 3);
        QCOMPARE(Names(provider->GetContactList()), QStringList({ "Alice", "Boris", "Carol" }));
        QCOMPARE(provider->FindContact("2")->GetName(), "Boris");
        QVERIFY(!provider->FindContact("9"));
        QVERIFY(provider->IsAllContactsLoaded());

        // Another authorisation of the session changes nothing.
        emit m_s->session->authParamsReceived(m_s->session->GetAuthorizationParams());
        QTest::qWait(50);
        QCOMPARE(m_s->count("src/list"), 1);

        // A provider over a signed-in session asks at once; one without a session never.
        const auto second = IAddressBookProvider::CreateInstance(m_s->session);
        QCOMPARE(m_s->count("src/list"), 1); // the request leaves from the event loop...
        QTRY_COMPARE(m_s->count("src/list"), 2); // ...but was made during construction
        // Without a session the calls are refused through their return value.
        const auto none = IAddressBookProvider::CreateInstance({});
        QVERIFY(!none->RequestSources());
        QVERIFY(!none->SearchContacts("a"));
    }

    void sourceSelection_data()
    {
        QTest::addColumn<QStringList>("filter");
        QTest::addColumn<QStringList>("searched"); // empty: no search
        QTest::newRow("all") << QStringList { "all" } << QStringList { "a", "b", "vpbx" };
        // The spaces are trimmed before matching, and x is dropped because no source has that
        // type.
        QTest::newRow("trimmed, unknown skipped")
            << QStringList { " vpbx ", "x" } << QStringList { "vpbx" };
        // The word all selects everything only when it stands alone. Next to vpbx it is just
        // another unknown type and is skipped.
        QTest::newRow("all is a word among others")
            << QStringList { "all", "vpbx" } << QStringList { "vpbx" };
        // An empty filter selects no source, so there is nothing to search.
        QTest::newRow("empty") << QStringList {} << QStringList {};
    }
    void sourceSelection()
    {
        QFETCH(QStringList, filter);
        QFETCH(QStringList, searched);
        // Deliberately unsorted: the first row expects the search to list a, b, vpbx.
        m_s->directory.answerSources({ "b", "vpbx", "a" });
        QVERIFY(m_s->start());
        const auto provider = IAddressBookProvider::CreateInstance(m_s->session);
        // The filter is kept as given, spaces included, and is matched once the sources arrive.
        provider->SetSourceFilter(filter); // before the sources are known
        QSignalSpy sources(provider.data(), &IAddressBookProvider::sourcesChanged);
        QVERIFY(sources.wait());
        QCOMPARE(provider->GetSourceFilter(), filter);
        // Nothing to wait for in this case, so the test pauses and checks that no search went out.
        if (searched.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(m_s->count("contacts/query"), 0);
            return;
        }
        QTRY_COMPARE(m_s->count("contacts/query"), 1);
        QCOMPARE(SentTypes(m_s->lastBody("contacts/query")), searched);
    }

    void filterOverLoadedContacts()
    {
        QVERIFY(m_s->start());
        QVERIFY(Load());
        // Created after Load(), so the counts below start from zero.
        QSignalSpy changed(m_provider.data(), &IAddressBookProvider::contactsChanged);

        // SetSourceFilter() narrows the contacts already loaded, at once and without a request.
        m_provider->SetSourceFilter({ "crm" });
        QCOMPARE(Names(m_provider->GetContactList()), QStringList({ "Boris" }));
        QCOMPARE(changed.size(), 1);
        // Same selection in another order: no change.
        m_provider->SetSourceFilter({ " crm" });
        QCOMPARE(changed.size(), 1);
        // Widening shows the hidden contacts again, and says so.
        m_provider->SetSourceFilter({ "all" });
        QCOMPARE(m_provider->GetContactList().size(), 3);
        QCOMPARE(changed.size(), 2);
        QTest::qWait(50);
        // Still only the search made by Load(), after three filter calls.
        QCOMPARE(m_s->count("contacts/query"), 1);

        // ApplySourceFilter() narrows the list at once too, but also sends a new search limited to
        // the selection.
        m_provider->ApplySourceFilter({ "vpbx" });
        QCOMPARE(Names(m_provider->GetContactList()), QStringList({ "Alice", "Carol" }));
        QTRY_COMPARE(m_s->count("contacts/query"), 2);
        QCOMPARE(SentTypes(m_s->lastBody("contacts/query")), QStringList({ "vpbx" }));
        // The same selection again sends nothing.
        m_provider->ApplySourceFilter({ "vpbx" });
        QTest::qWait(50);
        QCOMPARE(m_s->count("contacts/query"), 2);
    }

    void pagingForward()
    {
        // Three pages of five contacts, so the list grows from 5 to 10 to 15.
        m_s->directory.answerPages(3, 5);
        QVERIFY(m_s->start());
        QVERIFY(Load());
        QCOMPARE(m_provider->GetContactList().size(), 5);
        QVERIFY(!m_provider->IsAllContactsLoaded());

        m_provider->RequestPrevContactsPage(); // the first page is page 1
        m_provider->RequestNextContactsPage();
        m_provider->RequestNextContactsPage(); // the same request again: not sent
        QTRY_COMPARE(m_provider->GetContactList().size(), 10);
        // One request out of three calls: going back from page 1 and repeating an open request
        // send nothing.
        QCOMPARE(m_s->count("contacts/get-search-results"), 1);
        // The cursor comes from the page loaded last, and the mode gives the direction.
        QCOMPARE(
            m_s->lastBody("contacts/get-search-results").value("cursor").toString(), "cursor-1");
        QCOMPARE(
            m_s->lastBody("contacts/get-search-results").value("mode").toString(), "next-page-1");

        m_provider->RequestNextContactsPage();
        QTRY_COMPARE(m_provider->GetContactList().size(), 15);
        QVERIFY(m_provider->IsAllContactsLoaded());
        QCOMPARE(m_provider->GetContactList().first()->GetId(), "1");
        QCOMPARE(m_provider->GetContactList().last()->GetId(), "15");
        // Contacts from later pages can be found by id as well.
        QCOMPARE(m_provider->FindContact("12")->GetId(), "12");
        m_provider->RequestNextContactsPage(); // the last page is loaded
        QTest::qWait(50);
        // Two requests in all, for pages 2 and 3.
        QCOMPARE(m_s->count("contacts/get-search-results"), 2);
    }

    void pagingBackward()
    {
        QJsonArray third, second;
        third.append(m_s->directory.contact("30", "Zoe"));
        second.append(m_s->directory.contact("20", "Mia"));
        // The search is answered with page 3 of 3, so only earlier pages are left to load.
        m_s->answer("contacts/query", AddressBookDirectory::page(third, "cursor-3", 3, 3, 3));
        // Answers are used in turn. The second one would serve a further step back, which this
        // test does not take.
        m_s->answer("contacts/get-search-results",
            { AddressBookDirectory::page(second, "cursor-2", 2, 3, 3),
                AddressBookDirectory::page({}, "", 1, 3, 3) });
        QVERIFY(m_s->start());
        QVERIFY(Load());
        m_provider->RequestNextContactsPage(); // page 3 of 3
        m_provider->RequestPrevContactsPage();
        // The earlier page lands in front of the loaded one: Mia, then Zoe.
        QTRY_COMPARE(Names(m_provider->GetContactList()), QStringList({ "Mia", "Zoe" }));
        QCOMPARE(m_s->count("contacts/get-search-results"), 1);
        QCOMPARE(
            m_s->lastBody("contacts/get-search-results").value("mode").toString(), "prev-page-1");
        QCOMPARE(
            m_s->lastBody("contacts/get-search-results").value("cursor").toString(), "cursor-3");
    }

    // Typing sends a search per key; a slow answer to an earlier text never replaces the
    // answer to the current one.
    void searchWhileTyping()
    {
        QJsonArray a, ab;
        for (int i = 0; i < 3; ++i)
            a.append(m_s->directory.contact(QString::number(i), QStringLiteral("A%1").arg(i)));
        ab.append(m_s->directory.contact("7", "Abby"));
        QVERIFY(m_s->start());
        QVERIFY(Load());
        // The answer for "a" is held back 400 ms so that it arrives after the one for "ab". It
        // also claims two pages where "ab" has one, so a stale paging state would show up as a
        // page request at the end.
        m_s->answer("contacts/query",
            { AddressBookDirectory::page(a, "cursor-a", 1, 2, 6).delayed(400),
                AddressBookDirectory::page(ab, "cursor-ab", 1, 1, 1) });
        QSignalSpy changed(m_provider.data(), &IAddressBookProvider::contactsChanged);
        QVERIFY(m_provider->SearchContacts("a"));
        QVERIFY(m_provider->SearchContacts("ab"));
        QTRY_COMPARE(Names(m_provider->GetContactList()), QStringList({ "Abby" }));
        // The search made by Load() plus one for each typed text.
        QTRY_COMPARE(m_s->count("contacts/query"), 3);
        QTest::qWait(600); // the earlier answer has come by now
        QCOMPARE(Names(m_provider->GetContactList()), QStringList({ "Abby" }));
        // Only the answer for "ab" changed the list; the late one was dropped without a signal.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_s->lastBody("contacts/query").value("query").toString(), "ab");
        // Its pages are the current search's: there are none after the first.
        m_provider->RequestNextContactsPage();
        QTest::qWait(50);
        QCOMPARE(m_s->count("contacts/get-search-results"), 0);
    }

    void unavailableService()
    {
        QVERIFY(m_s->start());
        QVERIFY(Load());
        QSignalSpy changed(m_provider.data(), &IAddressBookProvider::contactsChanged);
        QSignalSpy error(m_provider.data(), &IAddressBookProvider::contactsRequestError);
        // An answer that is not JSON counts as the service being unavailable: the list is emptied
        // and contactsChanged is emitted, but no error is.
        m_s->answer("contacts/query", VpbxService::notJson()); // unavailable
        QVERIFY(m_provider->SearchContacts("x"));
        QVERIFY(changed.wait());
        QVERIFY(!m_provider->HasServiceAnswered());
        QVERIFY(m_provider->GetContactList().isEmpty());
        QVERIFY(!m_provider->FindContact("1"));
        QCOMPARE(error.size(), 0);

        // Another failure: the service answered, the search failed, the cache is shown.
        m_s->vpbx.fail(AddressBookDirectory::path("contacts/query"), 3105, "Bad query");
        QVERIFY(m_provider->SearchContacts("y"));
        QVERIFY(error.wait());
        QVERIFY(m_provider->HasServiceAnswered());
        // All three contacts from Load() are back, though the list was empty a moment ago and the
        // search was for "y". The cache had outlived the outage.
        QCOMPARE(m_provider->GetContactList().size(), 3);
    }

    void organizations()
    {
        QVERIFY(m_s->start());
        // Load() is not used because the first checks need a provider that does not know its
        // sources yet.
        m_provider = IAddressBookProvider::CreateInstance(m_s->session);
        // The overload that takes source types and the paging of organizations are called on the
        // implementation class. The cast relies on CreateInstance() making an AddressBookProvider.
        auto *impl = static_cast<AddressBookProvider *>(m_provider.data());
        QSignalSpy suggest(m_provider.data(), &IAddressBookProvider::getOrganizationSuggest);
        m_provider->SuggestOrganizations("Ac"); // sources not known yet
        impl->SuggestOrganizations("Ac", { "nope" });
        // The two calls above give one signal between them, emitted before the event loop runs.
        QCOMPARE(suggest.size(), 1); // at once, empty
        QVERIFY(suggest.at(0).at(0).value<OrganizationList>().isEmpty());
        QTRY_VERIFY(!m_provider->GetSourceTypes().isEmpty());
        // Learning the sources does not send the earlier suggestions after all.
        QCOMPARE(m_s->count("orgs/suggest/"), 0);

        m_s->answer("orgs/suggest/",
            VpbxService::envelope(
                1000, { { "data", QJsonArray { m_s->directory.organization("o1", "Acme") } } }));
        m_provider->SuggestOrganizations("Ac");
        QTRY_COMPARE(suggest.size(), 2);
        // With no source types given, suggestions are asked from vpbx only, although crm is known
        // as well.
        QCOMPARE(SentTypes(m_s->lastBody("orgs/suggest/")), QStringList({ "vpbx" }));
        QCOMPARE(suggest.at(1).at(0).value<OrganizationList>().at(0)->GetName(), "Acme");

        // Organization searches are taken in and paged.
        QSignalSpy organizations(m_provider.data(), &IAddressBookProvider::organizationsChanged);
        // Page 1 of 2 in the state is what makes the next page request below possible.
        m_s->answer("orgs/query",
            VpbxService::envelope(1000,
                { { "data", QJsonArray { m_s->directory.organization("o1", "Acme") } },
                    { "state", Json(R"({"cursor": "oc", "info": {"page": 1, "pages": 2}})") } }));
        m_s->answer("orgs/get-search-results",
            VpbxService::envelope(1000,
                { { "data", QJsonArray { m_s->directory.organization("o2", "Globex") } },
                    { "state", Json(R"({"cursor": "oc2", "info": {"page": 2, "pages": 2}})") } }));
        QVERIFY(m_provider->SearchOrganizations(""));
        QVERIFY(organizations.wait());
        // An organization search goes to both sources, with vpbx ahead of crm.
        QCOMPARE(SentTypes(m_s->lastBody("orgs/query")), QStringList({ "vpbx", "crm" }));
        impl->RequestNextOrganizationsPage();
        QVERIFY(organizations.wait());
        // The second page is added behind the first rather than replacing it.
        QCOMPARE(m_provider->GetOrganizationList().size(), 2);
        QCOMPARE(m_provider->GetOrganizationList().at(1)->GetName(), "Globex");
    }

    // In each row a must sort strictly before b.
    void displayOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // Comparing raw character codes would put Beta first, since B is 66 and a is 97.
        QTest::newRow("case ignored") << "alpha"
                                      << "Beta";
        QTest::newRow("prefix first") << "Al"
                                      << "Alan";
        QTest::newRow("sign before letter") << "#1"
                                            << "a";
        QTest::newRow("space before dash") << "a b"
                                           << "a-b";
        QTest::newRow("cyrillic") << QString::fromUtf8("Анна") << QString::fromUtf8("борис");
    }
    void displayOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(AddressBookProvider::ContactNameLess(Named(a), Named(b)));
        // The reverse must be false, or the comparison would not be the strict order that sorting
        // needs.
        QVERIFY(!AddressBookProvider::ContactNameLess(Named(b), Named(a)));
    }

    void sortedInsertKeepsEqualNamesInOrder()
    {
        // Already in order, as a sorted insert requires.
        ContactList list { Named("Ann"), Named("Cid") };
        const IContactPtr first =
            addressbook::createContact({}, { { "name", "Bob" }, { "contact_id", "1" } });
        // Differs from the first name only in case, so the two compare as equal. It must land
        // behind Bob, keeping the order of insertion.
        const IContactPtr second =
            addressbook::createContact({}, { { "name", "bob" }, { "contact_id", "2" } });
        AddressBookProvider::InsertContactSorted(list, first);
        AddressBookProvider::InsertContactSorted(list, second);
        // A name greater than all the others goes to the end.
        AddressBookProvider::InsertContactSorted(list, Named("Zed"));
        QCOMPARE(Names(list), QStringList({ "Ann", "Bob", "bob", "Cid", "Zed" }));
    }

    // SIGNAL() turns a signature into text that is matched at run time. Changing a parameter type
    // or its namespace would still compile and only make the connection fail, which this test
    // catches.
    void signaturesForStringConnections()
    {
        const auto provider = IAddressBookProvider::CreateInstance({});
        const char *const signatures[] = { SIGNAL(sourcesChanged()), SIGNAL(contactsChanged()),
            SIGNAL(contactsRequestError()),
            SIGNAL(getOrganizationSuggest(const ks::vpbx::OrganizationList &)),
            SIGNAL(contactsByPhones(const ks::vpbx::PhoneContactsMap &)),
            SIGNAL(contactAdded(const ks::vpbx::IContactPtr &, const QString &)),
            SIGNAL(contactAddFailed(const ks::vpbx::IContactPtr &, int, const QString &)),
            SIGNAL(contactUpdateFailed(const ks::vpbx::IContactPtr &, int, const QString &)),
            SIGNAL(contactDeleted(const ks::vpbx::IContactPtr &)),
            SIGNAL(contactDeleteFailed(const ks::vpbx::IContactPtr &, int, const QString &)),
            SIGNAL(stopEditContact()), SIGNAL(stopCreateContact()) };
        // Only a target for the connections; no signal is emitted here, so its slot does not run.
        QObject receiver;
        // deleteLater() takes no arguments, and a slot may take fewer than the signal, so it fits
        // every signature. On failure the message names the one that did not match.
        for (const char *signature : signatures)
            QVERIFY2(QObject::connect(provider.data(), signature, &receiver, SLOT(deleteLater())),
                signature);
    }
};

QTEST_MAIN(TestAddressBookProvider)
#include "tst_addressbookprovider.moc"
