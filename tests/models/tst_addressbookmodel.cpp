/*
 * Checks AddressBookModel on its own, without the sorting and filtering proxy: which rows it
 * builds from a book and a directory, what their roles answer and when it reports a change. A test
 * fills a Sources object with callbacks, builds the model, binds the fakes with setAddressBooks()
 * and then plays the outside world by emitting their signals or calling reply(). Many callbacks
 * read local variables by reference, so a test changes an answer by assigning the variable. Two
 * promotional rows close the list, so count() is two more than the number of contacts shown. The
 * spies are mostly created after the binding, to count only the changes that follow.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "fakedirectory.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/fakebook.h"
#include "models/contacts/addressbookmodel.h"

using namespace ks::addressbook;
using Models::AddressBookModel;

namespace {

using modeltest::FakeDirectory;

// The name doubles as the id, so rowById("carol") finds person("carol"). The kind is Personal, and
// details left out stay empty.
IContactPtr person(const QString &name, const QString &company = {}, const QString &department = {},
    const QString &position = {})
{
    IContactPtr contact = Contact::Create();
    contact->SetType(Personal);
    contact->SetId(name);
    contact->SetName(name);
    contact->SetCompany(company);
    contact->SetDepartment(department);
    contact->SetJobTitle(position);
    return contact;
}

// A starting point that permits whatever is asked. Callbacks for calls, conversations and history
// stay unset, and tests that need them add their own.
AddressBookModel::Sources everything()
{
    AddressBookModel::Sources sources;
    sources.hasAccessRight = [](int) { return true; };
    sources.shownContactTypes = [] { return QList<int> { 0, 1, 3, 4 }; };
    sources.shownExternalSources = [] { return QStringList { "all" }; };
    return sources;
}

// Reads the first column. A role without a value also comes back as an empty string, so tests that
// must tell the two apart ask isValid() instead.
QString text(const AddressBookModel &model, int row, int role)
{
    return model.index(row, 0).data(role).toString();
}

/// An employee with the chat account "bob@chat".
class AddressBookModelColleague : public Contact
{
public:
    // A fixed account, which the conversation callbacks of the tests compare with to recognise
    // bob.
    QString GetAccount() const override { return QStringLiteral("bob@chat"); }
};

/// A chat conversation as the model follows it: its change signal.
class FakeConversation : public QObject
{
    Q_OBJECT

signals:
    void changed();
};

/// A book of bob alone, an employee with the chat account "bob@chat".
QSharedPointer<abtest::FakeBook> BobsBook()
{
    // Created as the subclass and kept through the interface pointer, so that the model gets the
    // account from the override.
    IContactPtr bob = QSharedPointer<AddressBookModelColleague>::create();
    bob->SetType(EmployeeContact);
    bob->SetId("bob");
    bob->SetName("bob");
    return QSharedPointer<abtest::FakeBook>::create(IContactList { bob });
}

/// The model follows a FakeConversation through its change signal.
void FollowFakeConversations(AddressBookModel::Sources &sources)
{
    // The receiver is the context of the connection, so the link ends by itself when the receiver
    // is destroyed and the callback cannot run after that.
    sources.followConversation = [](QObject *conversation, QObject *receiver,
                                     std::function<void()> changed) {
        // The cast is not checked at run time. It holds because the conversationObject callbacks
        // in these tests return a FakeConversation or null and nothing else.
        QObject::connect(static_cast<FakeConversation *>(conversation), &FakeConversation::changed,
            receiver, std::move(changed));
    };
}

} // namespace

// Each test builds its own model and fakes. The item-model tester is attached wherever its own
// reads and fetches do not disturb the counts.
class TestAddressBookModel : public QObject
{
    Q_OBJECT

private slots:
    void promotionalRowsAlone();
    void rowsFollowTheBook();
    void personalDescription_data();
    void personalDescription();
    void oneDirectoryRequestAtATime();
    void lostReplyFreesTheSpinnerOnly();
    void newContactRow();
    void updatedPictureGetsAFreshId();
    void numbersOfferSmsAndFaxByRights();
    void watchedRowsFollowCalls();
    void muteFollowsTheConversation();
    void aChatStartedLaterIsFollowed();
    void loadsUntilTheBookAnswers_data();
    void loadsUntilTheBookAnswers();
};

// With no book bound, the two promotional rows are the whole list: first the one for adding a
// profile, then the invitation.
void TestAddressBookModel::promotionalRowsAlone()
{
    AddressBookModel model(everything());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.count(), 2);
    QCOMPARE(text(model, 0, AddressBookModel::IdentifierRole),
        QString::fromLatin1(AddressBookModel::kAddProfileRowId));
    QCOMPARE(text(model, 1, AddressBookModel::IdentifierRole),
        QString::fromLatin1(AddressBookModel::kInviteRowId));
    QCOMPARE(model.index(1, 0).data(AddressBookModel::SectionRole).toInt(), 5);
    // A promotional row has no contact behind it, so a role about numbers must be invalid rather
    // than an empty list.
    QVERIFY(!model.index(1, 0).data(AddressBookModel::MenuPhoneNumbersRole).isValid());
    // Pins the number of roles, so a role added to the model or taken from it has to be counted
    // here as well.
    QCOMPARE(model.roleNames().size(), 33);
    // rowById() looks among contacts only. The invitation row has an identifier, yet searching for
    // it gives an invalid index.
    QVERIFY(!model.rowById(QString::fromLatin1(AddressBookModel::kInviteRowId)).isValid());
}

// Follows one list through adding, resetting and removing. The order is fixed: contacts of the
// book, then those of the directory, then the promotional rows.
void TestAddressBookModel::rowsFollowTheBook()
{
    auto book = QSharedPointer<abtest::FakeBook>::create(IContactList { person("bob") });
    auto directory = QSharedPointer<FakeDirectory>::create();
    // Filled before the binding, so dan is listed at once and no search has to be answered first.
    directory->contacts = { person("dan") };
    AddressBookModel model(everything());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAddressBooks(book, directory, false);
    // Bob, dan and the two promotional rows. Row 3 is the last of these and has no contact.
    QCOMPARE(model.count(), 4);
    QCOMPARE(text(model, 1, AddressBookModel::NameRole), QString("dan"));
    QVERIFY(model.index(3, 0).data(AddressBookModel::ContactRole).isValid() == false);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Bob is already listed, so announcing him again must not insert a second row.
    emit book->contactAdded(book->m_contacts.first());
    QCOMPARE(inserted.count(), 0);
    emit book->contactAdded(person("carol"));
    // Carol lands behind bob and in front of dan, at the end of the book's part and not at the end
    // of the list.
    QCOMPARE(text(model, 1, AddressBookModel::NameRole), QString("carol"));
    QCOMPARE(model.rowById("carol").row(), 1);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // This signal makes the model read the book again. Carol was only announced and is not stored
    // in the fake, so the reset loses her and leaves four rows.
    emit book->contactsRemoved({});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.count(), 4); // the book itself never held carol

    // The row goes on the signal alone, although the fake still holds bob. Dan and the two
    // promotional rows remain.
    emit book->contactRemoved(book->m_contacts.first());
    QCOMPARE(model.count(), 3);
    // Clearing drops the contacts of both sources and keeps the promotional rows.
    model.clearAll();
    QCOMPARE(model.count(), 2);
}

// The description has two parts at most. The company leads, followed by the position or, without
// one, the department. Without a company, department and position are joined.
void TestAddressBookModel::personalDescription_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("description");
    QTest::newRow("company alone") << "Рога"
                                   << ""
                                   << ""
                                   << "Рога";
    // All three details are set, and the department is the one left out: "Рога", "Склад",
    // "кладовщик" give "Рога, кладовщик".
    QTest::newRow("company and position") << "Рога"
                                          << "Склад"
                                          << "кладовщик"
                                          << "Рога, кладовщик";
    QTest::newRow("company and department") << "Рога"
                                            << "Склад"
                                            << ""
                                            << "Рога, Склад";
    // With no company to lead, the department is kept this time and takes the first place.
    QTest::newRow("department and position") << ""
                                             << "Склад"
                                             << "кладовщик"
                                             << "Склад, кладовщик";
    QTest::newRow("position alone") << ""
                                    << ""
                                    << "кладовщик"
                                    << "кладовщик";
}

void TestAddressBookModel::personalDescription()
{
    QFETCH(QString, company);
    QFETCH(QString, department);
    QFETCH(QString, position);
    QFETCH(QString, description);
    auto book = QSharedPointer<abtest::FakeBook>::create(
        IContactList { person("eve", company, department, position) });
    AddressBookModel model(everything());
    model.setAddressBooks(book, {}, false);
    // Row 0 is eve, because contacts come before the promotional rows.
    QCOMPARE(text(model, 0, AddressBookModel::StatusDescriptionRole), description);
}

// While a request is under way, newer texts and page requests are held back. The reply then
// decides: if the text has changed meanwhile, the latest one is sent instead of showing the old
// result.
void TestAddressBookModel::oneDirectoryRequestAtATime()
{
    // No item-model tester here: it fetches on its own and would make the first request.
    auto directory = QSharedPointer<FakeDirectory>::create();
    AddressBookModel model(everything());
    model.setAddressBooks({}, directory, false);
    QSignalSpy changed(&model, &AddressBookModel::externalContactsChanged);

    // Nothing is under way yet, so the first text goes to the directory directly.
    model.setFilter("ив", false);
    QCOMPARE(directory->searches, QStringList({ "ив" }));
    QVERIFY(model.busy());
    model.setFilter("иван", false);
    model.fetchMore({});
    QCOMPARE(directory->searches.size(), 1);
    // Neither counter may have moved: fetchMore() was dropped because the search had not been
    // answered.
    QCOMPARE(directory->nextPages + directory->reloads, 0);

    // The reply to the older text is not announced; the newer text goes out at once.
    directory->reply({ person("ивлев") });
    // The text is "иван" by now, so the result for "ив" is out of date and listeners are not told
    // about it.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(directory->searches, QStringList({ "ив", "иван" }));
    // Only the promotional rows: "ивлев" belongs to the old text and must not flash up in the
    // list.
    QCOMPARE(model.count(), 2);

    // A reply at once is still the answer.
    directory->reply({ person("иван") });
    QCOMPARE(changed.count(), 1);
    QVERIFY(!model.busy());
    QCOMPARE(model.count(), 3);
    QCOMPARE(text(model, 0, AddressBookModel::NameRole), QString("иван"));

    // The next page is asked for only while nothing is under way.
    QVERIFY(model.canFetchMore({}));
    // Two calls in a row ask for one page, since the first is still unanswered when the second
    // comes.
    model.fetchMore({});
    model.fetchMore({});
    QCOMPARE(directory->nextPages, 1);
    // The reply holds the full list so far, not just the new page. The two contacts and the two
    // promotional rows make four.
    directory->reply(directory->contacts + IContactList { person("иванов") });
    QCOMPARE(model.count(), 4);
}

// A reply that does not come may only stop the busy display. The request still counts as open,
// because a late reply could otherwise be taken for the answer to a newer text.
void TestAddressBookModel::lostReplyFreesTheSpinnerOnly()
{
    auto directory = QSharedPointer<FakeDirectory>::create();
    AddressBookModel model(everything());
    model.setAddressBooks({}, directory, false);
    model.setFilter("a", false);
    QVERIFY(model.busy());
    // The display ends by a timer after kBusyTimeoutMs. Waiting up to twice as long leaves room
    // for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), AddressBookModel::kBusyTimeoutMs * 2);
    // No longer busy does not mean free to ask: both the page and the new text are still held
    // back.
    model.fetchMore({});
    model.setFilter("ab", false);
    QCOMPARE(directory->searches, QStringList({ "a" }));
    QCOMPARE(directory->reloads, 0);
    // Even an empty late reply closes the request, and the waiting text "ab" goes out at once.
    directory->reply({});
    QCOMPARE(directory->searches, QStringList({ "a", "ab" }));
}

// The row for a contact being created is made by the book given to startNewContact(), which need
// not be the book that is bound.
void TestAddressBookModel::newContactRow()
{
    auto book = QSharedPointer<abtest::FakeBook>::create(IContactList { person("bob") });
    auto personal = QSharedPointer<abtest::FakeBook>::create();
    AddressBookModel model(everything());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAddressBooks(book, {}, false);
    // No contact made means no row: the call reports false and the count stays at bob plus the two
    // promotional rows.
    QVERIFY(!model.startNewContact(personal)); // the fake book makes none
    QCOMPARE(model.count(), 3);

    // Overrides just the creation, so that startNewContact() has a contact to put in the list.
    struct MakingBook : abtest::FakeBook
    {
        IContactPtr CreateContact() override { return Contact::Create(); }
    };
    auto making = QSharedPointer<MakingBook>::create();
    QVERIFY(model.startNewContact(making));
    // Starting again while a new contact is open succeeds but does not add another row, so the
    // count is four and not five.
    QVERIFY(model.startNewContact(making));
    QCOMPARE(model.count(), 4);
    // The contact has no name yet, so the row shows a fixed title. It stands behind bob, before
    // the promotional rows.
    QCOMPARE(text(model, 1, AddressBookModel::NameRole), QStringLiteral("Новый контакт"));
    // A contact without a saved identity gets this constant as its picture id.
    QCOMPARE(text(model, 1, AddressBookModel::AvatarIdRole),
        QString::fromLatin1(AddressBookModel::kNewContactId));
    QCOMPARE(model.rowOfContact(model.newContact()), 1);
    model.removeNewContact();
    QCOMPARE(model.count(), 3);
}

// The path stays the same when a picture is replaced, so the id has to change with each update.
// Whoever caches pictures by id would otherwise keep showing the old one.
void TestAddressBookModel::updatedPictureGetsAFreshId()
{
    IContactPtr bob = person("bob");
    bob->SetAvatarPath("/pictures/bob_1.png");
    auto book = QSharedPointer<abtest::FakeBook>::create(IContactList { bob });
    AddressBookModel model(everything());
    model.setAddressBooks(book, {}, false);
    // Updated once before the first reading, so that both ids compared come from an update.
    emit book->contactUpdated(bob);
    const QString first = text(model, 0, AddressBookModel::AvatarIdRole);
    emit book->contactUpdated(bob);
    const QString second = text(model, 0, AddressBookModel::AvatarIdRole);
    // Two forms of the prefix are accepted. The part after it is what must differ.
    QVERIFY(first.startsWith("personal/bob/") || first.startsWith("bob/"));
    QVERIFY(first != second);
}

// Availability is worked out from the rights and the feature at each reading. Right 13 alone
// allows SMS, rights 7 and 13 together allow fax as well, and right 7 alone allows neither.
void TestAddressBookModel::numbersOfferSmsAndFaxByRights()
{
    IContactPtr bob = person("bob");
    bob->AddPhoneNumber(CreateContactNumber("+74951234567", 1));
    bob->AddPhoneNumber(CreateContactNumber("+74957654321", 2));
    bob->AddPhoneNumber(CreateContactNumber("1024", 7)); // inner: never listed
    // This number is listed, but neither SMS nor fax is offered for it: it is the false at the end
    // of each list of flags below.
    bob->AddPhoneNumber(CreateContactNumber("4096", 0));
    auto book = QSharedPointer<abtest::FakeBook>::create(IContactList { bob });
    QList<int> rights { 13 };
    bool feature = true;
    AddressBookModel::Sources sources = everything();
    // Captured by reference, so assigning rights or feature later changes what the model answers
    // without building it again.
    sources.hasAccessRight = [&rights](int right) { return rights.contains(right); };
    sources.hasChatFeature = [&feature](int asked) { return feature && asked == 8; };
    AddressBookModel model(sources);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAddressBooks(book, {}, false);
    // A plain index, good for the whole test only because no row is inserted or removed after the
    // binding.
    const QModelIndex row = model.index(0, 0);
    const auto numbers = [&row](int role) {
        QStringList texts;
        for (const auto value : row.data(role).toJsonArray())
            texts.append(value.toObject().value("number").toString());
        return texts;
    };
    // Returns one flag per listed number, in the order of the numbers. With three numbers listed,
    // the third flag belongs to "4096".
    const auto flags = [&row](const char *key) {
        QList<bool> values;
        for (const auto value : row.data(AddressBookModel::PhoneNumbersRole).toJsonArray())
            values.append(value.toObject().value(key).toBool());
        return values;
    };
    QCOMPARE(numbers(AddressBookModel::PhoneNumbersRole),
        QStringList({ "+74951234567", "+74957654321", "4096" }));
    QCOMPARE(flags("smsAvailable"), QList<bool>({ true, true, false }));
    QCOMPARE(flags("faxAvailable"), QList<bool>({ false, false, false }));
    QCOMPARE(numbers(AddressBookModel::MenuSmsNumbersRole),
        QStringList({ "+74951234567", "+74957654321" }));
    // The menu for fax takes only numbers whose fax is available, so without right 7 it is empty
    // while the SMS menu has two entries.
    QVERIFY(numbers(AddressBookModel::MenuFaxNumbersRole).isEmpty());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    rights = { 7, 13 };
    // The model cannot notice a change of rights by itself. This call makes it tell the views, in
    // one signal for the list.
    model.availabilityChanged();
    QCOMPARE(changed.count(), 1);
    // Argument 2 of dataChanged is the list of roles. If the numbers were missing from it, a view
    // would keep the old flags.
    QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(AddressBookModel::PhoneNumbersRole));
    QCOMPARE(flags("faxAvailable"), QList<bool>({ true, true, false }));
    QCOMPARE(numbers(AddressBookModel::MenuFaxNumbersRole),
        QStringList({ "+74951234567", "+74957654321" }));

    QVERIFY(numbers(AddressBookModel::MenuHistoryNumbersRole).isEmpty()); // no manager
    // Set after the first model received its sources, so a second model is built to use it.
    sources.historyNumbers = [](const IContactPtr &contact) {
        return IContactNumberList { contact->GetPhoneNumbers().at(1) };
    };
    AddressBookModel withHistory(sources);
    withHistory.setAddressBooks(book, {}, false);
    const QJsonArray history =
        withHistory.index(0, 0).data(AddressBookModel::MenuHistoryNumbersRole).toJsonArray();
    // Only the number named by the callback appears, not the full list: at(1) is "+74957654321",
    // which was created with type 2 and is shown as "мобильный".
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.at(0).toObject().value("number").toString(), QString("+74957654321"));
    QCOMPARE(history.at(0).toObject().value("type").toString(), QString("мобильный"));

    // No signal is needed for this check, because the role is computed anew when it is read.
    feature = false;
    QVERIFY(numbers(AddressBookModel::MenuFaxNumbersRole).isEmpty());
    rights = { 7 }; // without the chat right nothing goes by SMS or fax
    QCOMPARE(flags("smsAvailable"), QList<bool>({ false, false, false }));
    QVERIFY(numbers(AddressBookModel::MenuSmsNumbersRole).isEmpty());
    // History numbers disappear along with the rest: at this point the feature is off and right 13
    // is gone.
    QVERIFY(withHistory.index(0, 0)
                .data(AddressBookModel::MenuHistoryNumbersRole)
                .toJsonArray()
                .isEmpty());
}

// Call states change often, so only rows where they matter are told: favourites and the contact
// shown. The others give the right answer when they are read.
void TestAddressBookModel::watchedRowsFollowCalls()
{
    const auto withSip = [](const QString &name, const QString &sip, bool favorite) {
        // The company is there to be the description of a contact who is not on a call.
        IContactPtr contact = person(name, "Рога");
        contact->SetFavorite(favorite);
        contact->AddSipId(CreateContactNumber(sip, 8));
        return contact;
    };
    // Amy is a favourite, bob and carol are not; carol is the one shown.
    auto book =
        QSharedPointer<abtest::FakeBook>::create(IContactList { withSip("amy", "amy@pbx", true),
            withSip("bob", "bob@pbx", false), withSip("carol", "carol@pbx", false) });
    // This set and the watched pointer are declared before the model, so they outlive the
    // callbacks that refer to them.
    QSet<QString> onCall;
    IContactPtr watched;
    AddressBookModel::Sources sources = everything();
    sources.isTalking = [&onCall](const IContactPtr &contact) {
        // Takes the first SIP id without checking for an empty list, so each contact of this book
        // needs one.
        return onCall.contains(contact->GetSipIds().first()->GetNumber());
    };
    sources.watchContact = [&watched](const IContactPtr &contact) { watched = contact; };
    AddressBookModel model(sources);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAddressBooks(book, {}, false);
    const int carol = model.rowById("carol").row();
    // Showing a contact also hands it to watchContact, so that its state can be followed from
    // outside.
    model.setCurrentContact(carol);
    QCOMPARE(watched->GetId(), QString("carol"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The set is filled before the model is told, since a view reads the state again as soon as
    // the signal arrives.
    onCall = { "amy@pbx", "bob@pbx", "carol@pbx" };
    for (const QString sip : { "amy@pbx", "bob@pbx", "carol@pbx" })
        model.callPresenceUpdated(sip);
    // Bob is neither a favourite nor watched: his row is not told.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), model.rowById("amy").row());
    QCOMPARE(changed.at(1).at(0).toModelIndex().row(), carol);
    QVERIFY(model.index(carol, 0).data(AddressBookModel::TalkingRole).toBool());
    // A call takes the place of the company in the description. The character 0x2026 is the
    // ellipsis at the end of the text.
    QCOMPARE(text(model, carol, AddressBookModel::StatusDescriptionRole),
        QString("Разговаривает") + QChar(0x2026));
    onCall.clear();
    QCOMPARE(text(model, carol, AddressBookModel::StatusDescriptionRole), QString("Рога"));

    // Another row shown: the one left tells its call state again.
    changed.clear();
    // Carol stops being watched, so her row is refreshed once more. Otherwise it could keep
    // showing a call whose end is no longer reported. Bob's row gives no signal.
    model.setCurrentContact(model.rowById("bob").row());
    QCOMPARE(watched->GetId(), QString("bob"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), carol);
}

// The mute flag belongs to the conversation, so the model listens to the conversation and reads
// the flag anew on each change.
void TestAddressBookModel::muteFollowsTheConversation()
{
    auto book = BobsBook();
    // Declared before the model and so destroyed after it: the pointer given to the model stays
    // valid for the model's whole life.
    FakeConversation conversation;
    bool muted = false;
    AddressBookModel::Sources sources = everything();
    sources.conversationObject = [&conversation](const QString &account) -> QObject * {
        return account == "bob@chat" ? &conversation : nullptr;
    };
    FollowFakeConversations(sources);
    sources.isMuted = [&muted](const QString &) { return muted; };
    AddressBookModel model(sources);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAddressBooks(book, {}, false);
    // A second connection to the same conversation would show below as two dataChanged signals for
    // one change.
    model.setAddressBooks(book, {}, true); // bound again: followed once
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Set before the signal, because the row asks isMuted when it is read and not when the flag
    // changes.
    muted = true;
    emit conversation.changed();
    QCOMPARE(changed.count(), 1);
    QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(AddressBookModel::MutedRole));
    QVERIFY(model.index(0, 0).data(AddressBookModel::MutedRole).toBool());
}

// A chat started with a contact after the list was filled gives the row its conversation,
// whose mute flag the row then follows.
void TestAddressBookModel::aChatStartedLaterIsFollowed()
{
    auto book = BobsBook();
    FakeConversation conversation;
    bool started = false;
    bool muted = false;
    AddressBookModel::Sources sources = everything();
    // Returns null until the chat has started, so there is nothing to follow when the book is
    // bound. hasConversation below uses the same flag, so the two callbacks always agree.
    sources.conversationObject = [&](const QString &account) -> QObject * {
        return started && account == "bob@chat" ? &conversation : nullptr;
    };
    sources.hasConversation = [&](const QString &account) {
        return started && account == "bob@chat";
    };
    FollowFakeConversations(sources);
    sources.isMuted = [&muted](const QString &) { return muted; };
    AddressBookModel model(sources);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAddressBooks(book, {}, false);
    QVERIFY(!model.index(0, 0).data(AddressBookModel::HasConversationRole).toBool());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Another person's new chat changes nothing here.
    model.conversationCreated();
    QCOMPARE(changed.count(), 0);
    started = true;
    // Now the row finds its conversation, tells its change once and starts to follow it.
    model.conversationCreated();
    QCOMPARE(changed.count(), 1);
    model.conversationCreated(); // followed once
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QVERIFY(
        changed.at(0).at(2).value<QList<int>>().contains(AddressBookModel::HasConversationRole));
    QVERIFY(model.index(0, 0).data(AddressBookModel::HasConversationRole).toBool());
    muted = true;
    // Comes from the conversation itself: a second signal proves that the row was really connected
    // and not just refreshed.
    emit conversation.changed();
    QCOMPARE(changed.count(), 2);
    QVERIFY(model.index(0, 0).data(AddressBookModel::MutedRole).toBool());
}

// The second column is the state right after the binding, while the service has still not
// answered.
void TestAddressBookModel::loadsUntilTheBookAnswers_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("loadingOnceBound");
    // Contacts from the cache end the loading before the service answers; an empty book
    // keeps it until the answer.
    QTest::newRow("cached contacts") << true << false;
    QTest::newRow("empty until the answer") << false << true;
}

// Loading means waiting for the book while no contact is listed. Either the first contact or the
// answer of the service ends it.
void TestAddressBookModel::loadsUntilTheBookAnswers()
{
    QFETCH(bool, cached);
    QFETCH(bool, loadingOnceBound);
    AddressBookModel model(everything());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &AddressBookModel::loadingChanged);
    // A bare model waits for nothing: empty is empty.
    QVERIFY(!model.loading());
    // Announced before a book exists, so the list can show that it is loading from the start.
    model.setWaitingForBook(true);
    QVERIFY(model.loading());
    auto book = QSharedPointer<abtest::FakeBook>::create(
        cached ? IContactList { person("bob") } : IContactList {});
    model.setAddressBooks(book, {}, false);
    QCOMPARE(model.loading(), loadingOnceBound);
    // The answer ends the wait, even with no contact at all.
    model.setWaitingForBook(false);
    QVERIFY(!model.loading());
    // Two changes in both cases, on and off. With cached contacts the off comes at the binding and
    // the answer changes nothing; with an empty book it comes with the answer.
    QCOMPARE(changed.count(), 2);
    // Signed out and in again: it waits again until a contact comes.
    model.clearAll();
    model.setWaitingForBook(true);
    QVERIFY(model.loading());
    auto next = QSharedPointer<abtest::FakeBook>::create();
    model.setAddressBooks(next, {}, false);
    QVERIFY(model.loading());
    // Here the contact itself ends the loading, without a call to setWaitingForBook(false).
    emit next->contactAdded(person("carol"));
    QVERIFY(!model.loading());
    // The second round adds one on and one off. Binding the empty book in between must not be
    // reported as a change.
    QCOMPARE(changed.count(), 4);
}

// No GUI is needed here either. The event loop is, because the busy timer in
// lostReplyFreesTheSpinnerOnly() fires only while events are processed.
QTEST_GUILESS_MAIN(TestAddressBookModel)
#include "tst_addressbookmodel.moc"
