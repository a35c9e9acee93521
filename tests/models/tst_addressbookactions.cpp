/*
 * Drives AddressBookActions against an AddressBookSortFilterProxyModel that is fed by fake books,
 * and checks what the actions ask of the world around them. ActionsFixture wires the outgoing
 * callbacks to one string log, so comparing the log shows both which requests went out and in
 * which order. A test binds a book or a directory, selects a contact by id, calls an action and
 * then reads the log or a signal spy. Binding comes before selecting, because the selection is a
 * row looked up in the proxy. Answers from outside, such as a created video link or a removed
 * contact, are played by the test itself.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "chatfixture.h"
#include "fakedirectory.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/fakebook.h"
#include "models/contacts/addressbookactions.h"

using namespace ks::addressbook;
using Models::AddressBookActions;
using Models::AddressBookModel;
using Models::AddressBookSortFilterProxyModel;

namespace {

/// Writes every request into a log the test reads.
class FakeConversations : public ks::gui::history::IConversationsManager
{
public:
    void SendChatMessage(const QString &account) override { log << "chat " + account; }
    void SendSms(const QString &number, const QString &account) override
    {
        // The bar parts number and account, so a message sent without an account leaves a trailing
        // bar: "sms +79001234567|".
        log << "sms " + number + "|" + account;
    }
    void SendFax(const QString &number, const QString &account) override
    {
        log << "fax " + number + "|" + account;
    }
    void SetMute(const ks::chat::IConversationPtr &, bool mute) override
    {
        // A bool goes through arg() as a number, so the entry reads "mute 1" or "mute 0".
        log << QStringLiteral("mute %1").arg(mute);
    }
    void Activate(const IContactNumberPtr &number) override
    {
        log << "history " + number->GetNumber();
    }
    void RemoveHistory(const IContactPtr &contact) override
    {
        log << "remove history " + contact->GetId();
    }
    IContactNumberList GetHistoryNumbers(const IContactPtr &contact) const override
    {
        // Only phone numbers are returned. A contact named in withHistory that has no phone
        // therefore still gets an empty list, which hasChatHistory() below relies on.
        return withHistory.contains(contact->GetId()) ? contact->GetPhoneNumbers()
                                                      : IContactNumberList();
    }
    // Leaves no trace in the log. The request for a video link is seen through the requestVcsLink
    // callback of the fixture instead.
    void CreateVcsLinkForConversation(const ks::chat::IConversationPtr &) override { }

    QStringList log;
    // Ids of the contacts that have a history. Empty by default, so a test that needs history
    // names its contacts here first.
    QStringList withHistory;
};

// Phones come before SIP ids, so a contact with nothing but a SIP id passes an empty list first,
// as in contactOfKind("bob", Personal, {}, { "bob@pbx" }).
IContactPtr contactOfKind(
    const QString &id, int kind, const QStringList &phones = {}, const QStringList &sipIds = {})
{
    return modeltest::numberedContact(id, kind, phones, sipIds);
}

/// A contact with a chat account of its own.
class ChatContact : public Contact
{
public:
    // Derived from the id: "emma" gets "emma@chat", the callee that the video link test expects in
    // openVideoLink.
    QString GetAccount() const override { return GetId() + "@chat"; }
};

// Creates the ChatContact itself, since its account comes from the override and follows whatever
// id is set here. Name and id are the same text.
IContactPtr chatPerson(const QString &id, int kind)
{
    auto contact = IContactPtr(new ChatContact);
    contact->SetType(kind);
    contact->SetId(id);
    contact->SetName(id);
    return contact;
}

// Holds the proxy, the actions and the state their callbacks read. The callbacks capture this, so
// a fixture has to stay where it was built: a moved one would leave them pointing at the old
// object.
struct ActionsFixture
{
    explicit ActionsFixture(bool mayDeleteExternal = false)
    {
        AddressBookModel::Sources modelSources;
        modelSources.shownContactTypes = [] { return QList<int> { 0, 1, 3, 4 }; };
        // The directory's contacts are listed to a person who may view them.
        modelSources.hasAccessRight = [](int right) {
            // The model gets the viewing right and no other. Deleting is asked through the
            // separate callback of the actions below, so a directory contact can be listed and
            // still be refused for deletion.
            return right == AddressBookSortFilterProxyModel::kViewExternalRight;
        };
        proxy = std::make_unique<AddressBookSortFilterProxyModel>(modelSources);
        // Attached before the first bind, so that it watches the rows being filled as well. An
        // inconsistent model signal then fails the running test.
        tester = std::make_unique<QAbstractItemModelTester>(
            proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        AddressBookActions::Sources sources;
        sources.conversations = conversations;
        sources.makeCall = [this](const QString &number, bool video) {
            // The flag is printed as a number: call("101") ends up as "call 101 video=0".
            conversations->log << QStringLiteral("call %1 video=%2").arg(number).arg(video);
        };
        sources.hasAccessRight = [mayDeleteExternal](int right) {
            // Both conditions must hold. With the default argument of the fixture the answer is
            // false for whatever right is asked.
            return right == AddressBookActions::kDeleteExternalRight && mayDeleteExternal;
        };
        sources.trackEvent = [this](const QString &category, const QString &action) {
            conversations->log << "track " + category + "/" + action;
        };
        // Reads the member at the time of the call, not a copy taken now. A test can therefore
        // change chatLoggedIn, and likewise session and vpbxToken, after the fixture was built.
        sources.checkChatLogin = [this] { return chatLoggedIn; };
        sources.requestVcsLink = [this] { conversations->log << "vcs link"; };
        sources.showError = [this](const QString &text) { conversations->log << "error " + text; };
        sources.session = [this] { return session; };
        sources.vpbxToken = [this] { return vpbxToken; };
        // Comes last, when the proxy exists and the callbacks are filled in. The actions receive
        // the proxy as a raw pointer and do not keep it alive.
        actions = std::make_unique<AddressBookActions>(proxy.get(), sources);
    }

    // Fills the list from a book alone, with no directory. Contacts stay shared with the test,
    // which can emit their signals or read their flags afterwards.
    void bind(const IContactList &contacts)
    {
        // Kept in a member so that a test can look a contact up again, as with
        // f.book->GetContact("carol").
        book = QSharedPointer<abtest::FakeBook>::create(contacts);
        proxy->addressBookModel()->setAddressBooks(book, {}, false);
    }

    /// The directory answers the first search with these contacts.
    void bindDirectory(const IContactList &found)
    {
        // The book beside the directory is empty, so the rows come from the reply alone. The reply
        // follows the binding because the model has to be attached to the directory when the
        // contacts arrive.
        directory = QSharedPointer<modeltest::FakeDirectory>::create();
        proxy->addressBookModel()->setAddressBooks(
            QSharedPointer<abtest::FakeBook>::create(), directory, false);
        directory->reply(found);
    }

    // Turns the id into a row at once, so the contact has to be bound before this call.
    void select(const QString &id) { proxy->setSelectedIndex(proxy->getIndexById(id)); }

    // Created by its member initializer, before the constructor body hands it to the sources. The
    // fixture and the actions thus write to one and the same log.
    std::shared_ptr<FakeConversations> conversations = std::make_shared<FakeConversations>();
    // Declared before tester and actions. Members are destroyed in reverse order, so both users of
    // the raw proxy pointer are gone before the proxy is.
    std::unique_ptr<AddressBookSortFilterProxyModel> proxy;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<AddressBookActions> actions;
    QSharedPointer<abtest::FakeBook> book;
    QSharedPointer<modeltest::FakeDirectory> directory;
    bool chatLoggedIn = true;
    // Null unless a test sets it. A created link is then still opened, but no invitation goes to
    // the callee and no error is logged.
    ks::chat::ISessionPtr session;
    // Sent with the invitation. Clearing it is how a test makes the chat service refuse.
    QString vpbxToken = QStringLiteral("vpbx-token");
};

} // namespace

// Each test builds its own ActionsFixture, so no log entry, selection or filter carries over from
// one test to the next.
class TestAddressBookActions : public QObject
{
    Q_OBJECT

private slots:
    void numberActions();
    void actionsOnTheCurrentContact();
    void showHistory_data();
    void showHistory();
    void editAndDeleteRequests();
    void deleteContact_data();
    void deleteContact();
    void historyGoesOnlyOnceTheBookRemovedTheContact();
    void deletingTheSelectedDirectoryContactSelectsAnother_data();
    void deletingTheSelectedDirectoryContactSelectsAnother();
    void refusedDirectoryContactLeavesTheCard();
    void hasChatHistory();
    void requestsFromElsewhere();
    void contactsFromElsewhereComeAsSnapshots();
    void videoCall_data();
    void videoCall();
    void videoLinkAnswersOnlyTheOwnRequest();
    void videoCallInvitesTheCallee_data();
    void videoCallInvitesTheCallee();
};

// Needs no book and no selection, because the number is passed in. SMS and fax leave the account
// empty, hence the trailing bars in the expected entries.
void TestAddressBookActions::numberActions()
{
    ActionsFixture f;
    f.actions->call("101");
    f.actions->sendSms("+79001234567");
    f.actions->sendFax("202");
    QCOMPARE(
        f.conversations->log, QStringList({ "call 101 video=0", "sms +79001234567|", "fax 202|" }));
}

// Runs the same actions without and then with a selection. The first half guards the case of no
// current contact, where neither bob's flag nor the log may change.
void TestAddressBookActions::actionsOnTheCurrentContact()
{
    ActionsFixture f;
    const IContactPtr bob = contactOfKind("bob", Personal);
    f.bind({ bob, contactOfKind("carol", Personal) });

    // Nothing is selected: nothing happens.
    f.actions->setFavorite(true);
    // Were a contact selected by default, this line would leave a "chat" entry and the check for
    // an empty log would fail.
    f.actions->sendChatMessage();
    f.actions->setMuted(true);
    QVERIFY(!bob->IsFavorite());
    QVERIFY(f.conversations->log.isEmpty());

    f.select("bob");
    f.actions->setFavorite(true);
    QVERIFY(bob->IsFavorite());
    f.actions->sendChatMessage();
    QCOMPARE(f.conversations->log, QStringList({ "chat " + bob->GetAccount() }));

    // Works by id and leaves the selection out: bob is still the current contact while carol
    // becomes the favourite. The unknown id after it must simply do nothing.
    f.actions->setContactFavorite("carol", true);
    f.actions->setContactFavorite("nobody", true);
    QVERIFY(f.book->GetContact("carol")->IsFavorite());
}

// An empty log stands for a request that was turned down. The filter column is a search text, and
// an empty one means that no search is set.
void TestAddressBookActions::showHistory_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("phone number") << "bob"
                                  << "+79001234567"
                                  << "" << QStringList { "history +79001234567" };
    // A SIP id counts as a number of the contact just as a phone does, so it opens the history
    // too.
    QTest::newRow("sip id") << "bob"
                            << "bob@pbx"
                            << "" << QStringList { "history bob@pbx" };
    QTest::newRow("number the contact lacks") << "bob"
                                              << "+70000000000"
                                              << "" << QStringList {};
    // The same digits without the leading plus are another string: "79001234567" does not match
    // the stored "+79001234567".
    QTest::newRow("only an exact match") << "bob"
                                         << "79001234567"
                                         << "" << QStringList {};
    QTest::newRow("unknown contact") << "nobody"
                                     << "+79001234567"
                                     << "" << QStringList {};
    // Bob owns the number, yet the search for "carol" takes him off the list, and showHistory()
    // answers for listed contacts only. Editing behaves differently, see editAndDeleteRequests().
    QTest::newRow("contact the search hides") << "bob"
                                              << "+79001234567"
                                              << "carol" << QStringList {};
}

void TestAddressBookActions::showHistory()
{
    QFETCH(QString, id);
    QFETCH(QString, number);
    QFETCH(QString, filter);
    QFETCH(QStringList, log);

    ActionsFixture f;
    f.bind({ contactOfKind("bob", Personal, { "+79001234567" }, { "bob@pbx" }),
        contactOfKind("carol", Personal) });
    if (!filter.isEmpty()) {
        // The filter takes effect with a delay, so the test waits for the row count to drop.
        // Calling showHistory() right after setFilter() could still find bob listed.
        const int before = f.proxy->rowCount();
        f.proxy->setFilter(filter);
        QTRY_VERIFY(f.proxy->rowCount() < before);
    }
    f.actions->showHistory(id, number);
    QCOMPARE(f.conversations->log, log);
}

// Both start methods only announce a request through a signal and leave the work to the receiver.
// An unknown id must announce nothing.
void TestAddressBookActions::editAndDeleteRequests()
{
    ActionsFixture f;
    f.bind({ contactOfKind("bob", Personal), contactOfKind("carol", Personal) });
    QSignalSpy edits(f.actions.get(), &AddressBookActions::editContact);
    QSignalSpy removals(f.actions.get(), &AddressBookActions::removeContact);

    // A contact the search hides still gets its row for editing.
    f.proxy->setFilter("carol");
    // One row left means that bob is hidden now. Without this wait the edit request might run on
    // the full list and prove nothing about hidden contacts.
    QTRY_COMPARE(f.proxy->rowCount(), 1);
    f.actions->startEditContact("bob");
    QCOMPARE(edits.size(), 1);
    // The row is looked up after the call. It exists only if startEditContact() brought bob back,
    // and the check for zero or more rules out two equal "not found" results.
    QCOMPARE(edits.at(0).at(0).toInt(), f.proxy->getIndexById("bob"));
    QVERIFY(edits.at(0).at(0).toInt() >= 0);
    // No number is handed over for an ordinary edit. onEditContact() is the way in that passes one
    // along.
    QCOMPARE(edits.at(0).at(1).toString(), QString());

    f.actions->startEditContact("nobody");
    f.actions->startDeleteContact("nobody");
    QCOMPARE(edits.size(), 1);
    QCOMPARE(removals.size(), 0);

    f.actions->startDeleteContact("carol");
    QCOMPARE(removals.size(), 1);
    QCOMPARE(removals.at(0), QVariantList({ "carol", "carol" }));
    // Asking for a deletion does not delete: the tracking entry that deleteContact() writes is
    // still absent.
    QVERIFY(f.conversations->log.isEmpty());
}

// The right matters for directory contacts only: a personal contact goes without it.
void TestAddressBookActions::deleteContact_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("mayDeleteExternal");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("personal") << int(Personal) << false << true;
    QTest::newRow("external without the right") << int(External) << false << false;
    QTest::newRow("external with the right") << int(External) << true << true;
}

// The tracking entry serves as the proof of deletion, since it is written only when the deletion
// is really started.
void TestAddressBookActions::deleteContact()
{
    QFETCH(int, kind);
    QFETCH(bool, mayDeleteExternal);
    QFETCH(bool, deleted);

    ActionsFixture f(mayDeleteExternal);
    f.bind({ contactOfKind("dan", kind) });
    f.actions->deleteContact("dan", false);
    // An unknown id must not be tracked. It shares the log with the call before it, so the log
    // holds one entry at most.
    f.actions->deleteContact("nobody", false);
    QCOMPARE(f.conversations->log,
        deleted ? QStringList { "track addressbook/ak_delContact" } : QStringList {});
}

// The rows are xa, xb, xc. Without xb, row 1 is taken by xc. Without xc, row 2 is gone and the
// selection steps back to row 1, xb.
void TestAddressBookActions::deletingTheSelectedDirectoryContactSelectsAnother_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("shown");

    QTest::newRow("the next one") << "xb"
                                  << "xc";
    QTest::newRow("the one before the last") << "xc"
                                             << "xb";
}

void TestAddressBookActions::deletingTheSelectedDirectoryContactSelectsAnother()
{
    QFETCH(QString, deleted);
    QFETCH(QString, shown);

    // The contacts are external, so without the deletion right deleteContact() would refuse and no
    // row would change.
    ActionsFixture f(true);
    const IContactPtr xa = contactOfKind("xa", External);
    const IContactPtr xb = contactOfKind("xb", External);
    const IContactPtr xc = contactOfKind("xc", External);
    f.bindDirectory({ xa, xb, xc });
    QCOMPARE(f.proxy->rowCount(), 3);
    f.select(deleted);
    // Created after the selection, so that it counts only what the deletion causes.
    QSignalSpy showContact(f.proxy.get(), &AddressBookSortFilterProxyModel::showContact);
    f.actions->deleteContact(deleted, false);

    // The deletion and the search each reload the directory: the row is shown after both.
    IContactList left { xa, xb, xc };
    left.removeAll(deleted == "xb" ? xb : xc);
    // Three replies are sent while two signals are expected, so a reply alone is no reason to show
    // the contact again.
    for (int reload = 0; reload < 3; ++reload)
        f.directory->reply(left);
    QCOMPARE(showContact.size(), 2);
    // The row is compared by the id lookup after the last reply. A row number remembered from an
    // earlier reload might name another contact by then.
    QCOMPARE(showContact.last().first().toInt(), f.proxy->getIndexById(shown));
}

// The added contact is not in the list, as the directory is bound empty. It lives only as the card
// beside the list until the directory refuses it.
void TestAddressBookActions::refusedDirectoryContactLeavesTheCard()
{
    ActionsFixture f;
    f.bindDirectory({});
    const IContactPtr added = contactOfKind("xn", External);
    QSignalSpy changed(
        f.proxy.get(), &AddressBookSortFilterProxyModel::addedExternalContactChanged);
    f.proxy->setAddedExternalContact(added);
    // The end of the creation alone must not take the card away: the single change counted so far
    // comes from setAddedExternalContact().
    emit f.directory->stopCreateContact();
    QCOMPARE(changed.size(), 1);
    QVERIFY(f.proxy->hasAddedExternalContact());
    // The failure names the very contact on the card, so the card is cleared and the change is
    // announced a second time.
    emit f.directory->contactAddFailed(added, 0, QString());
    QCOMPARE(changed.size(), 2);
    QVERIFY(!f.proxy->hasAddedExternalContact());
}

// deleteContact() with true only notes that the history should go too. The removal waits for
// contactRemoved, so a deletion that fails costs no history.
void TestAddressBookActions::historyGoesOnlyOnceTheBookRemovedTheContact()
{
    ActionsFixture f;
    const IContactPtr bob = contactOfKind("bob", Personal);
    const IContactPtr carol = contactOfKind("carol", Personal);
    f.bind({ bob, carol });

    f.actions->deleteContact("bob", true);
    QCOMPARE(f.conversations->log, QStringList({ "track addressbook/ak_delContact" }));
    emit bob->contactRemoved();
    // The signal is emitted twice on purpose: the first one uses up the wish to remove the
    // history, and the second must not add another entry.
    emit bob->contactRemoved();
    QCOMPARE(f.conversations->log,
        QStringList({ "track addressbook/ak_delContact", "remove history bob" }));

    // A refused deletion keeps the history, also when the contact goes later on its own.
    f.conversations->log.clear();
    f.actions->deleteContact("carol", true);
    // The refusal drops the pending wish. Were it kept, the contactRemoved on the next line would
    // wipe the history of a contact whose deletion was turned down.
    emit carol->contactRemoveFailed();
    emit carol->contactRemoved();
    QCOMPARE(f.conversations->log, QStringList({ "track addressbook/ak_delContact" }));
}

void TestAddressBookActions::hasChatHistory()
{
    ActionsFixture f;
    f.bind(
        { contactOfKind("bob", Personal, { "+79001234567" }), contactOfKind("carol", Personal) });
    // Both are marked as having history, so the different answers come from the numbers: bob has
    // one phone, carol has none.
    f.conversations->withHistory = { "bob", "carol" };
    QVERIFY(f.actions->hasChatHistory("bob"));
    QVERIFY(!f.actions->hasChatHistory("carol")); // no number
    QVERIFY(!f.actions->hasChatHistory("nobody"));
}

// Covers requests that reach the address book from other parts of the program: show or edit a
// given contact, or start a new one from a number.
void TestAddressBookActions::requestsFromElsewhere()
{
    ActionsFixture f;
    const IContactPtr bob = contactOfKind("bob", Personal, {}, { "bob@pbx" });
    f.bind({ bob, contactOfKind("carol", Personal) });
    QSignalSpy shows(f.actions.get(), &AddressBookActions::showContact);
    QSignalSpy edits(f.actions.get(), &AddressBookActions::editContact);

    // The search hides bob: his row shows anyway and the search is cleared.
    f.proxy->setFilter("carol");
    QTRY_COMPARE(f.proxy->rowCount(), 1);
    f.actions->onEditContact(bob, bob->GetSipIds().first());
    QCOMPARE(edits.size(), 1);
    const int row = edits.at(0).at(0).toInt();
    QVERIFY(row >= 0);
    // Checked through the model before anything else runs, because clearing the search may
    // renumber the rows.
    QCOMPARE(f.proxy->index(row, 0).data(AddressBookModel::IdentifierRole).toString(), "bob");
    // mid(1) skips the row, which was checked just above. What remains is the SIP number passed in
    // and a flag.
    QCOMPARE(edits.at(0).mid(1), QVariantList({ "bob@pbx", true }));
    QTRY_COMPARE(f.proxy->rowCount(), 2);

    f.actions->onShowContact(bob);
    QCOMPARE(shows.size(), 1);
    QCOMPARE(shows.at(0).at(0).toInt(), f.proxy->getIndexById("bob"));

    // A contact the list does not hold is ignored.
    f.actions->onShowContact(contactOfKind("stranger", Personal));
    f.actions->onEditContact(contactOfKind("stranger", Personal), {});
    // A null contact is treated like a stranger: no signal and no crash.
    f.actions->onShowContact({});
    QCOMPARE(shows.size(), 1);
    QCOMPARE(edits.size(), 1);

    // A number from elsewhere starts a new contact; a SIP address is told apart.
    QSignalSpy numbers(f.actions.get(), &AddressBookActions::addNumber);
    // Blanks around the number are cut off. The third call consists of blanks alone, so nothing is
    // left to add and three calls give two signals.
    f.actions->onNewContact(" 79001234567 ", true, false);
    f.actions->onNewContact("dave@pbx.example", false, true);
    f.actions->onNewContact("  ", false, true);
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(numbers.at(0), QVariantList({ "79001234567", true, false, false }));
    QCOMPARE(numbers.at(1), QVariantList({ "dave@pbx.example", false, true, true }));
}

// Dave is in no bound book. The signals hand out a ContactDto with his values, while the proxy
// keeps the contact itself for as long as it is shown.
void TestAddressBookActions::contactsFromElsewhereComeAsSnapshots()
{
    ActionsFixture f;
    f.bind({ contactOfKind("bob", Personal) });

    // A contact to make a new one from: its values in a snapshot; none without a contact.
    QSignalSpy added(f.actions.get(), &AddressBookActions::addContact);
    const IContactPtr dave = contactOfKind("dave", External, { "79001234567" }, { "dave@pbx" });
    dave->SetCompany("Рога и копыта");
    f.actions->onNewContactFrom(dave, true, false);
    f.actions->onNewContactFrom({}, true, false);
    QCOMPARE(added.size(), 1);
    auto *snapshot = added.at(0).at(0).value<Models::ContactDto *>();
    QVERIFY(snapshot);
    QCOMPARE(snapshot->fullName(), "dave");
    QCOMPARE(snapshot->company(), "Рога и копыта");
    QCOMPARE(snapshot->sipIds(), QStringList({ "dave@pbx" }));
    QCOMPARE(snapshot->phonesObject().size(), 1);
    // Empties the snapshot and leaves the contact alone: the showExternalContact signal further
    // down still carries the title "dave".
    snapshot->clear();
    QCOMPARE(snapshot->title(), QString());
    QVERIFY(snapshot->phonesObject().isEmpty());

    // A directory contact the list does not hold is shown beside it, once, until removed.
    QSignalSpy external(f.actions.get(), &AddressBookActions::showExternalContact);
    QSignalSpy changed(
        f.proxy.get(), &AddressBookSortFilterProxyModel::addedExternalContactChanged);
    f.actions->onShowContact(dave);
    // Showing the same contact again gives no second signal, since it is already the added one.
    f.actions->onShowContact(dave);
    QCOMPARE(external.size(), 1);
    QCOMPARE(external.at(0).at(0).value<Models::ContactDto *>()->title(), "dave");
    QCOMPARE(f.proxy->addedExternalContact(), dave);
    QVERIFY(f.proxy->hasAddedExternalContact());
    // The page acts on it by its id like on a listed contact.
    f.actions->setContactFavorite(dave->GetId(), true);
    QVERIFY(dave->IsFavorite());
    // Removal takes the contact off the page. Two changes are counted, one for setting and one for
    // clearing, so the repeated show added none.
    emit dave->contactRemoved();
    QVERIFY(!f.proxy->addedExternalContact());
    QCOMPARE(changed.size(), 2);
}

// A link is requested only when three things hold together: a contact is selected, it is an
// employee and the chat is logged in. Each refused row breaks one of them.
void TestAddressBookActions::videoCall_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("chatLoggedIn");
    QTest::addColumn<bool>("requested");

    QTest::newRow("employee") << "emma" << true << true;
    QTest::newRow("employee without chat login") << "emma" << false << false;
    // Pat has a chat account as well, "pat@chat", so the refusal is due to the kind of contact and
    // not to a missing account.
    QTest::newRow("personal contact") << "pat" << true << false;
    QTest::newRow("no current contact") << "" << true << false;
}

void TestAddressBookActions::videoCall()
{
    QFETCH(QString, selected);
    QFETCH(bool, chatLoggedIn);
    QFETCH(bool, requested);

    ActionsFixture f;
    f.chatLoggedIn = chatLoggedIn;
    f.bind({ chatPerson("emma", EmployeeContact), chatPerson("pat", Personal) });
    if (!selected.isEmpty())
        f.select(selected);
    // Only asks for a link. The call goes on in onVcsLinkCreated(), which is why the log is the
    // only thing to look at here.
    f.actions->videoCall();
    QCOMPARE(f.conversations->log, requested ? QStringList { "vcs link" } : QStringList {});
}

// Answers carry no mark of who asked, so the actions have to remember whether a request of their
// own is open and let the first answer close it.
void TestAddressBookActions::videoLinkAnswersOnlyTheOwnRequest()
{
    ActionsFixture f;
    f.bind({ chatPerson("emma", EmployeeContact) });
    QSignalSpy opened(f.actions.get(), &AddressBookActions::openVideoLink);

    // Another page's link reaches every listener: it is not ours.
    f.actions->onVcsLinkCreated("https://meet.example/a?accessKey=1");
    // A failure nobody here asked about must stay silent too: no error entry may appear.
    f.actions->onVcsLinkCreationFailed();
    QCOMPARE(opened.size(), 0);
    QVERIFY(f.conversations->log.isEmpty());

    f.select("emma");
    f.actions->videoCall();
    f.actions->videoCall(); // one request at a time
    QCOMPARE(f.conversations->log, QStringList({ "vcs link" }));
    f.actions->onVcsLinkCreated("https://meet.example/b?accessKey=2");
    // The link before this one closed the request, so this second link belongs to somebody else
    // and opens nothing.
    f.actions->onVcsLinkCreated("https://meet.example/c?accessKey=3");
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0), QVariantList({ "https://meet.example/b?accessKey=2", "emma@chat" }));

    f.actions->videoCall();
    f.actions->onVcsLinkCreationFailed();
    f.actions->onVcsLinkCreationFailed();
    // Two "vcs link" entries and one error make three. The second failure finds no open request
    // and adds nothing.
    QCOMPARE(f.conversations->log.size(), 3);
    QVERIFY(f.conversations->log.last().startsWith("error Не удалось совершить видеозвонок"));
    QCOMPARE(opened.size(), 1);
}

// Rows differ in whether the chat was there before the call and whether the service takes the
// invitation. chatKept tells whether the chat is still there at the end.
void TestAddressBookActions::videoCallInvitesTheCallee_data()
{
    QTest::addColumn<bool>("chatExists");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("chatKept");

    QTest::newRow("new chat, invitation sent") << false << true << true;
    // A chat opened only for the invitation goes again when the invitation fails.
    QTest::newRow("new chat, invitation refused") << false << false << false;
    QTest::newRow("existing chat, invitation refused") << true << false << true;
}

void TestAddressBookActions::videoCallInvitesTheCallee()
{
    QFETCH(bool, chatExists);
    QFETCH(bool, accepted);
    QFETCH(bool, chatKept);

    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    const QString bob = QStringLiteral("u-bob");
    if (chatExists) {
        // Waiting for this one request makes sure the chat is settled before the counts below are
        // taken.
        const int direct = chat.service.RequestCount(QStringLiteral("chats.direct"));
        QVERIFY(chat.session->GetAccountConversation(bob));
        QTRY_COMPARE(chat.service.RequestCount(QStringLiteral("chats.direct")), direct + 1);
    }
    // Counted after the optional chat was opened, so an existing chat is already included and only
    // one opened by the call can raise the number.
    const int chats = chat.session->GetConversations().size();
    const int invites = chat.service.RequestCount(QStringLiteral("chats.vcsInvite"));

    ActionsFixture f;
    f.session = chat.session;
    if (!accepted)
        f.vpbxToken.clear(); // the service refuses an invitation without a token
    f.bind({ chattest::chatColleague(bob, QStringLiteral("Bob Baker")) });
    // The contact id and the chat account differ here: the selection needs "id-u-bob", the signal
    // and the service work with "u-bob".
    f.select(QStringLiteral("id-u-bob"));
    QSignalSpy opened(f.actions.get(), &AddressBookActions::openVideoLink);
    f.actions->videoCall();
    const QString link = QStringLiteral("https://meet.invalid/?sessionId=S&accessKey=K");
    // The link is handed in by the test, since requestVcsLink only writes to the log and no link
    // would ever come back.
    f.actions->onVcsLinkCreated(link);
    // The link opens in each case, even when the invitation is refused afterwards.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0), QVariantList({ link, bob }));
    // A refused invitation is a request as well, so the count rises by one in each row.
    QTRY_COMPARE(chat.service.RequestCount(QStringLiteral("chats.vcsInvite")), invites + 1);

    const QString error = QStringLiteral(
        "error Не удалось совершить видеозвонок. Попробуйте повторить попытку позже.");
    const QStringList log =
        accepted ? QStringList { "vcs link" } : QStringList { "vcs link", error };
    QTRY_COMPARE(f.conversations->log, log);
    // With n chats before the call, a new chat whose invitation is sent gives n + 1, a new one
    // that is refused gives n, and an existing chat stays at n.
    const int expected = chatExists || chatKept ? chats + int(!chatExists) : chats;
    // Has to wait, because a chat opened for nothing is dropped only after the refusal has come
    // back.
    QTRY_COMPARE(chat.session->GetConversations().size(), expected);
}

// Runs without a GUI, but the application object still supplies the event loop that the QTRY
// checks spin. The moc include is needed because the Q_OBJECT class is declared in this source.
QTEST_GUILESS_MAIN(TestAddressBookActions)
#include "tst_addressbookactions.moc"
