/*
 * Checks the contact list's sort and filter proxy against in-memory fake books: the order of the
 * groups, text search, contact creation, promo rows and access rights. A test fills a fake book,
 * binds it to the model under the proxy, then changes the book, a setting or the filter and reads
 * the rows back as a list of ids. Settings reach the model as callbacks over local test state, so
 * a change to that state counts only once something makes the proxy read it again. Contact changes
 * are announced through the book's signals, usually emitted by hand after the book itself has been
 * changed.
 */
#include <QAbstractItemModelTester>
#include <QtTest/QtTest>

#include "fakedirectory.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/fakebook.h"
#include "models/contacts/addressbooksortfilterproxymodel.h"
#include "models/facadecontext.h"
#include "models/glue/facade.h"

using namespace ks::addressbook;
using Models::AddressBookModel;
using Proxy = Models::AddressBookSortFilterProxyModel;

namespace {

// The name doubles as the id, and the tests list rows by id. A contact renamed later therefore
// still appears under its first name in the expected lists.
IContactPtr someone(
    const QString &name, int kind, bool favorite = false, const QString &company = {})
{
    IContactPtr contact = Contact::Create();
    contact->SetType(kind);
    contact->SetId(name);
    contact->SetName(name);
    contact->SetCompany(company);
    contact->SetFavorite(favorite);
    return contact;
}

/// The proxy with its ordering open to the test.
struct OrderProbe : Proxy
{
    using Proxy::lessThan;
    using Proxy::Proxy;
};

/// A personal book that makes contacts and announces what it takes, or refuses it.
class PersonalFakeBook : public abtest::FakeBook
{
public:
    // The contact already has its kind when the model gets it, but no id; that is set when the
    // book takes it.
    IContactPtr CreateContact() override
    {
        IContactPtr contact = Contact::Create();
        contact->SetType(Personal);
        return contact;
    }
    int GetType() const override { return 0; }
    bool AddContact(const IContactPtr &contact) override
    {
        // The refusal comes before any change, so a refused contact keeps its id and fields and
        // nothing is announced.
        if (refuse)
            return false;
        // The id is made from the name at the time of saving: a contact named "zed" becomes
        // "saved-zed".
        contact->SetId(QStringLiteral("saved-") + contact->GetName());
        FakeBook::AddContact(contact);
        // Emitted after the contact is stored, so a listener that looks into the book finds it
        // there.
        emit contactAdded(contact);
        return true;
    }

    // Can be switched between two saves, to let the same contact fail first and then succeed.
    bool refuse = false;
};

/// The sign-in's user change, as the facade follows it.
class UserSignals : public QObject
{
    Q_OBJECT

signals:
    void userChanged();
};

// Holds a proxy with its callbacks, a model tester and the bound book. The callbacks capture this,
// so a fixture has to stay where it was built: in a moved one they would still read the old
// object.
struct ProxyFixture
{
    explicit ProxyFixture(QList<int> types = { 0, 1, 3, 4 })
        : shownTypes(std::move(types))
    {
        AddressBookModel::Sources sources;
        // Reads the member on each call, so a test can assign shownTypes and then have the proxy
        // refresh.
        sources.shownContactTypes = [this] { return shownTypes; };
        sources.shownExternalSources = [] { return QStringList { "all" }; };
        // Answers yes to the invite feature alone, and only while invitePromotion is set; any
        // other feature is reported as absent.
        sources.hasChatFeature = [this](int feature) {
            return feature == Proxy::kInvitePromotionFeature && invitePromotion;
        };
        proxy = std::make_unique<OrderProbe>(sources);
        // Checks the model's consistency as its signals arrive and reports a breach as a test
        // failure, so even tests that compare only names also cover row insertions, moves and
        // removals.
        tester = std::make_unique<QAbstractItemModelTester>(
            proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // Binds a book without a directory. The book stays in the fixture because tests change its
    // contacts and emit its signals afterwards.
    void bind(const IContactList &contacts)
    {
        book = QSharedPointer<abtest::FakeBook>::create(contacts);
        proxy->addressBookModel()->setAddressBooks(book, {}, false);
    }

    // Lists the ids in the order the proxy shows them. Promo rows are included under their own row
    // ids.
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < proxy->rowCount(); ++row)
            shown << proxy->index(row, 0).data(AddressBookModel::IdentifierRole).toString();
        return shown;
    }

    QList<int> shownTypes;
    bool invitePromotion = false;
    std::unique_ptr<OrderProbe> proxy;
    // Declared after the proxy, so it is destroyed before the model it watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
    QSharedPointer<abtest::FakeBook> book;
};

} // namespace

class TestAddressBookProxy : public QObject
{
    Q_OBJECT

private slots:
    void groupsInOrder();
    void rowsComingAndGoingKeepTheOrder();
    void orderIsStrictWeak();
    void normalizesTypedText_data();
    void normalizesTypedText();
    void filtersByText_data();
    void filtersByText();
    void filterFollowsUpdatedContact();
    void typingOnSearchesOnlyTheShownRows();
    void favouriteKeepsItsGroupWhenFavouritesHidden();
    void askedForContactStaysVisible();
    void createsAndSavesPersonalContact();
    void userChangeReadsRightsAgain();
    void inviteRowFollowsTheChatFeature();
    void directoryNeedsTheRightToView();
};

void TestAddressBookProxy::groupsInOrder()
{
    // The contacts are bound out of order. The expected order is the invite row, the favourite,
    // the other employees by name, the personal contacts by name, and the add-profile row last.
    ProxyFixture fixture;
    fixture.proxy->setShowPromoAddProfile(true);
    fixture.proxy->setShowPromoInviteContact(true);
    fixture.bind(
        { someone("zoe", Personal), someone("amy", Personal), someone("bob", EmployeeContact),
            someone("kim", EmployeeContact, true), someone("ann", EmployeeContact) });
    QCOMPARE(fixture.names(),
        QStringList({ AddressBookModel::kInviteRowId, "kim", "ann", "bob", "amy", "zoe",
            AddressBookModel::kAddProfileRowId }));
    // The invite row takes row 0, so the first real contact is row 1. With kim at 1 and ann at 2,
    // bob is at 3.
    QCOMPARE(fixture.proxy->getFirstIndexWithoutPromo(), 1);
    QCOMPARE(fixture.proxy->getIndexById("bob"), 3);

    // With no book bound only the two promo rows remain, so there is no first contact and the
    // index is -1.
    ProxyFixture empty;
    empty.proxy->setShowPromoAddProfile(true);
    empty.proxy->setShowPromoInviteContact(true);
    QCOMPARE(empty.proxy->rowCount(), 2);
    QCOMPARE(empty.proxy->getFirstIndexWithoutPromo(), -1);
}

void TestAddressBookProxy::rowsComingAndGoingKeepTheOrder()
{
    // The cached keys move with their rows: each new or removed row must leave every other
    // contact in its place.
    ProxyFixture fixture;
    fixture.bind({ someone("mia", Personal), someone("bob", EmployeeContact),
        someone("zoe", Personal), someone("amy", Personal) });
    QCOMPARE(fixture.names(), QStringList({ "bob", "amy", "mia", "zoe" }));
    const IContactPtr ann = someone("ann", EmployeeContact);
    // The book is filled first and the signal follows, the same order in which PersonalFakeBook
    // announces a contact.
    fixture.book->AddContact(ann);
    emit fixture.book->contactAdded(ann);
    const IContactPtr kim = someone("kim", Personal);
    fixture.book->AddContact(kim);
    emit fixture.book->contactAdded(kim);
    QCOMPARE(fixture.names(), QStringList({ "ann", "bob", "amy", "kim", "mia", "zoe" }));
    // Fetched before the removal, because the signal still needs the contact once the book has
    // dropped it.
    const IContactPtr mia = fixture.book->GetContact("mia");
    fixture.book->RemoveContact(mia);
    emit fixture.book->contactRemoved(mia);
    // Added after a removal on purpose: bea lands between amy and kim only if the keys of the rows
    // behind mia moved up with them.
    const IContactPtr bea = someone("bea", Personal);
    fixture.book->AddContact(bea);
    emit fixture.book->contactAdded(bea);
    QCOMPARE(fixture.names(), QStringList({ "ann", "bob", "amy", "bea", "kim", "zoe" }));
}

void TestAddressBookProxy::orderIsStrictWeak()
{
    // The own profile and the unknown kinds rank after the directory, never with favourites.
    QCOMPARE(Proxy::kindRank(7), 0);
    QVERIFY(Proxy::kindRank(Profile) > Proxy::kindRank(External));
    QVERIFY(Proxy::kindRank(Anonymous) > Proxy::kindRank(Profile));

    // The list adds 2 and 5 to the fixture's default, and all six contacts are shown, the own
    // profile and the anonymous one included.
    ProxyFixture fixture({ 0, 1, 2, 3, 4, 5 });
    fixture.bind({ someone("kim", EmployeeContact, true), someone("me", Profile),
        someone("bob", EmployeeContact), someone("amy", Personal), someone("room", Anonymous),
        someone("ann", Personal, true) });
    // Favourites form one group whatever their kind: ann is personal and kim an employee, yet they
    // sort together by name ahead of bob.
    QCOMPARE(fixture.names(), QStringList({ "ann", "kim", "bob", "amy", "me", "room" }));

    // Irreflexive, asymmetric and transitive over every pair and triple of rows.
    OrderProbe &proxy = *fixture.proxy;
    // Rows are counted in the source model, because lessThan takes source indexes and not proxy
    // ones.
    const int rows = fixture.proxy->addressBookModel()->rowCount();
    const auto less = [&](int a, int b) {
        const QAbstractItemModel *model = proxy.sourceModel();
        return proxy.lessThan(model->index(a, 0), model->index(b, 0));
    };
    // Sorting relies on these properties; a comparison that breaks them can give an order that
    // depends on the order of insertion. Two rows may still compare as equal, with less false both
    // ways.
    for (int a = 0; a < rows; ++a) {
        QVERIFY(!less(a, a));
        for (int b = 0; b < rows; ++b) {
            QVERIFY(!(less(a, b) && less(b, a)));
            for (int c = 0; c < rows; ++c) {
                if (less(a, b) && less(b, c))
                    QVERIFY(less(a, c));
            }
        }
    }
}

void TestAddressBookProxy::normalizesTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    // The country prefix and the punctuation go, leaving ten digits. The next row, with a leading
    // 8, must end in the same text, so both ways of typing a number find the same contact.
    QTest::newRow("phone with plus seven") << "+7 (900) 123-45-67"
                                           << "9001234567";
    QTest::newRow("phone with eight") << "89001234567"
                                      << "9001234567";
    QTest::newRow("name lower-cased") << "Иван Петров"
                                      << "иван петров";
    // Five digits are too few to be treated as a full phone number, so even the dash stays.
    QTest::newRow("short number kept") << "123-45"
                                       << "123-45";
}

void TestAddressBookProxy::normalizesTypedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QCOMPARE(Proxy::normalizeSearchText(typed), filter);
}

void TestAddressBookProxy::filtersByText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing typed") << "" << QStringList({ "иван петров", "carol" });
    // These are the keys for "иван" pressed while a Latin layout is active.
    QTest::newRow("wrong layout") << "bdfy" << QStringList({ "иван петров" });
    QTest::newRow("words in any order") << "петров иван" << QStringList({ "иван петров" });
    // Each word matches carol somewhere, one in the name and one in the company, but all the words
    // must be found in the same text.
    QTest::newRow("words split over name and company") << "carol рога" << QStringList();
    QTest::newRow("company words") << "копыта рога" << QStringList({ "carol" });
    // Matches inside the number: 5551 follows the leading 7 of 75551234.
    QTest::newRow("a number") << "5551" << QStringList({ "carol" });
    QTest::newRow("words over a number and a name") << "5551 carol" << QStringList();
}

void TestAddressBookProxy::filtersByText()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    ProxyFixture fixture;
    // The company holds both words of the "копыта рога" case in the opposite order, and the
    // capital letter checks that case is ignored.
    const IContactPtr carol = someone("carol", EmployeeContact, false, "Рога и копыта");
    IContactNumberPtr number = carol->CreatePhoneNumber();
    number->SetNumber("+75551234");
    carol->AddPhoneNumber(number);
    fixture.bind({ someone("иван петров", EmployeeContact), carol });
    fixture.proxy->setFilter(typed);
    // Which alphabet sorts first follows the interface language: compare as sets.
    shown.sort();
    // A lambda, because the retrying comparison below has to read the rows afresh at each attempt.
    const auto sortedNames = [&fixture] {
        QStringList names = fixture.names();
        names.sort();
        return names;
    };
    // Retries while events are processed, as the filter need not be applied yet when setFilter
    // returns.
    QTRY_COMPARE(sortedNames(), shown);
}

void TestAddressBookProxy::filterFollowsUpdatedContact()
{
    // The searched texts are kept per contact: an update must reach them.
    ProxyFixture fixture;
    fixture.bind({ someone("amy", Personal), someone("bob", Personal) });
    fixture.proxy->setFilter("zoe");
    QTRY_COMPARE(fixture.names(), QStringList());
    // Only bob's name changes; his id stays "bob", which is what the list shows once "zoe"
    // matches.
    const IContactPtr bob = fixture.book->m_contacts.last();
    bob->SetName("zoe");
    emit fixture.book->contactUpdated(bob);
    // Compared without retrying: the update has to reach the filter within the signal itself.
    QCOMPARE(fixture.names(), QStringList({ "bob" }));
}

void TestAddressBookProxy::typingOnSearchesOnlyTheShownRows()
{
    ProxyFixture fixture;
    fixture.bind({ someone("ivan", Personal), someone("ivanova", Personal),
        someone("iva", Personal), someone("bob", Personal) });
    const auto typed = [&fixture](const QString &text) {
        fixture.proxy->setFilter(text);
        // Applies the filter at once instead of waiting for it. The method is looked up by name at
        // run time, so the compiler will not notice if it is renamed.
        QMetaObject::invokeMethod(fixture.proxy.get(), "applyFilter");
        QStringList names = fixture.names();
        names.sort();
        return names;
    };
    QCOMPARE(typed("iv"), QStringList({ "iva", "ivan", "ivanova" }));
    QCOMPARE(typed("ivan"), QStringList({ "ivan", "ivanova" }));
    // A contact that comes between two letters is searched when it comes.
    emit fixture.book->contactAdded(someone("ivanov", Personal));
    // Does not match "ivan", so it stays hidden until the filter is cleared at the end. Both
    // contacts are only announced and not put into the book, so bob is still at index 3 below.
    emit fixture.book->contactAdded(someone("ian", Personal));
    QCOMPARE(typed("ivano"), QStringList({ "ivanov", "ivanova" }));
    // A changed contact is searched when it changes.
    const IContactPtr bob = fixture.book->m_contacts.at(3);
    // Bob has been hidden since "iv". The new name contains "ivano", the filter in force at the
    // update, so he has to be back among the shown rows before "ivanov" narrows them further.
    bob->SetName("ivanovich");
    emit fixture.book->contactUpdated(bob);
    QCOMPARE(typed("ivanov"), QStringList({ "bob", "ivanov", "ivanova" }));
    // A shorter text shows again what the longer one hid.
    QCOMPARE(typed("iva"), QStringList({ "bob", "iva", "ivan", "ivanov", "ivanova" }));
    // No contact has the second word, so the list becomes empty. Clearing the text next must bring
    // back all six, though no shown row is left to start from.
    QCOMPARE(typed("ivan petrov"), QStringList());
    QCOMPARE(typed(""), QStringList({ "bob", "ian", "iva", "ivan", "ivanov", "ivanova" }));
}

void TestAddressBookProxy::favouriteKeepsItsGroupWhenFavouritesHidden()
{
    // Type 3, the favourites' section, is left out. Kim then sorts by name among the employees,
    // and zed, a personal contact, is not shown at all.
    ProxyFixture fixture({ 0 });
    fixture.bind({ someone("kim", EmployeeContact, true), someone("amy", EmployeeContact),
        someone("zed", Personal, true) });
    QCOMPARE(fixture.names(), QStringList({ "amy", "kim" }));
    QCOMPARE(fixture.proxy->addressBookModel()->index(0, 0).data(AddressBookModel::SectionRole),
        QVariant(0));
    // Favourites shown again: kim moves to their section, and the rows say so.
    QSignalSpy changed(fixture.proxy.get(), &QAbstractItemModel::dataChanged);
    // Assigning the list changes nothing by itself; refreshContactTypes is what makes the proxy
    // read it.
    fixture.shownTypes = { 3, 0 };
    fixture.proxy->refreshContactTypes();
    QCOMPARE(fixture.names(), QStringList({ "kim", "zed", "amy" }));
    QVERIFY(!changed.isEmpty());
    // Argument 2 of dataChanged is the list of changed roles. A view that groups rows by section
    // needs this role named there to fetch the section again.
    QVERIFY(changed.last().at(2).value<QList<int>>().contains(AddressBookModel::SectionRole));
    QCOMPARE(fixture.proxy->index(0, 0).data(AddressBookModel::SectionRole), QVariant(3));
}

void TestAddressBookProxy::askedForContactStaysVisible()
{
    ProxyFixture fixture;
    fixture.bind({ someone("amy", Personal), someone("bob", Personal) });
    fixture.proxy->setFilter("amy");
    QTRY_COMPARE(fixture.names(), QStringList({ "amy" }));
    // Bob does not match "amy" but is shown as an exception, and the filter stays in force for the
    // others. Both setting and clearing the exception must take effect at once.
    fixture.proxy->setIgnoreFilterItem(fixture.book->m_contacts.last());
    QCOMPARE(fixture.names(), QStringList({ "amy", "bob" }));
    fixture.proxy->clearIgnoreFilterItem();
    QCOMPARE(fixture.names(), QStringList({ "amy" }));
}

void TestAddressBookProxy::createsAndSavesPersonalContact()
{
    const auto book = QSharedPointer<PersonalFakeBook>::create();
    QStringList errors;
    QStringList events;
    AddressBookModel::Sources sources;
    sources.shownContactTypes = [] { return QList<int> { 0, 1, 3 }; };
    // The external case returns a null book, which stands for having no directory to create a
    // contact in.
    sources.newContactBook = [book](bool external) {
        return external ? IAddressBookPtr() : IAddressBookPtr(book);
    };
    sources.showError = [&errors](const QString &text) { errors << text; };
    sources.trackEvent = [&events](const QString &category, const QString &action) {
        events << category + QLatin1Char('/') + action;
    };
    Proxy proxy(sources);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Filled before binding, so amy is there without any signal.
    book->m_contacts = { someone("amy", Personal) };
    proxy.addressBookModel()->setAddressBooks(book, {}, false);

    // No directory: nothing is made. Twice personal: one new row, first.
    proxy.createNewContact(true);
    QCOMPARE(proxy.getNewContactIndex(), -1);
    proxy.createNewContact(false);
    proxy.createNewContact(false);
    // Amy and the one unsaved row; the second request must not add another.
    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(proxy.getNewContactIndex(), 0);
    const IContactPtr made = proxy.addressBookModel()->newContact();
    made->SetName(QStringLiteral("zed"));

    // A refused contact keeps its row and what was typed.
    book->refuse = true;
    // A refusal must return false and show exactly one error.
    QVERIFY(!proxy.saveContact());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(proxy.getNewContactIndex(), 0);
    QCOMPARE(proxy.addressBookModel()->newContact()->GetName(), QStringLiteral("zed"));

    book->refuse = false;
    // Created after the refused attempt, so the count below covers the successful save alone.
    QSignalSpy shown(&proxy, &Proxy::showContact);
    QVERIFY(proxy.saveContact());
    QCOMPARE(proxy.getNewContactIndex(), -1);
    // The book announces the saved contact while the unsaved row still exists. The count stays at
    // two only if the one replaces the other, with no duplicate left.
    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(shown.count(), 1);
    // The signal carries a proxy row, which must already point at the saved contact in its sorted
    // place.
    QCOMPARE(proxy.index(shown.first().first().toInt(), 0).data(AddressBookModel::NameRole),
        QVariant(QStringLiteral("zed")));
    QVERIFY(events.contains(QStringLiteral("addressbook/ak_createContact")));
}

void TestAddressBookProxy::userChangeReadsRightsAgain()
{
    QSet<int> rights;
    AddressBookModel::Sources sources;
    // Captures the set by reference, so each call sees the rights as they are at that moment.
    sources.hasAccessRight = [&rights](int right) { return rights.contains(right); };
    Proxy proxy(sources);
    UserSignals login;
    modeltest::FacadeContext context;
    // Links the sign-in's signal to the facade, which passes the user change on to the proxy.
    context.follow = [&login](Glue::Facade &facade) {
        QObject::connect(&login, &UserSignals::userChanged, &facade, &Glue::Facade::userChanged);
    };
    Glue::Facade facade(&context);
    proxy.connectFacade(&facade);
    QSignalSpy editable(&proxy, &Proxy::extAddressBookEditAvailableChanged);

    QVERIFY(!proxy.extAddressBookEditAvailable());
    // Nothing happens until userChanged is emitted. The delete right is left out, to show that
    // each right is read separately, and no book is bound, so the single row expected at the end
    // is the add-employee row.
    rights = { Proxy::kEditExternalRight, Proxy::kAddProfileRight };
    emit login.userChanged();
    QCOMPARE(editable.count(), 1);
    QVERIFY(proxy.extAddressBookEditAvailable());
    QVERIFY(!proxy.extAddressBookDeleteAvailable());
    // The add-employee row follows right 12.
    QCOMPARE(proxy.rowCount(), 1);
}

void TestAddressBookProxy::inviteRowFollowsTheChatFeature()
{
    ProxyFixture fixture;
    fixture.bind({ someone("bob", EmployeeContact) });
    QCOMPARE(fixture.names(), QStringList({ "bob" }));
    fixture.invitePromotion = true;
    // Needed after each change of the flag: the proxy asks for the chat feature again here, and
    // adds or removes the row in place.
    fixture.proxy->refreshPromoInviteContact();
    QCOMPARE(fixture.names(), QStringList({ AddressBookModel::kInviteRowId, "bob" }));
    fixture.invitePromotion = false;
    fixture.proxy->refreshPromoInviteContact();
    QCOMPARE(fixture.names(), QStringList({ "bob" }));
}

// A company withholds its directory from some people: its contacts are neither listed nor
// found, even with every source shown, until the right comes.
void TestAddressBookProxy::directoryNeedsTheRightToView()
{
    // Starts empty, so the directory is bound below while the right to view it is missing.
    QSet<int> rights;
    AddressBookModel::Sources sources;
    sources.shownContactTypes = [] { return QList<int> { 0, 1, 3, 4 }; };
    sources.shownExternalSources = [] { return QStringList { "all" }; };
    sources.hasAccessRight = [&rights](int right) { return rights.contains(right); };
    Proxy proxy(sources);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto book = QSharedPointer<abtest::FakeBook>::create(
        IContactList { someone("Fred Baker", EmployeeContact) });
    const auto directory = QSharedPointer<modeltest::FakeDirectory>::create();
    directory->contacts = { someone("Frank Fisher", External) };
    const auto names = [&proxy] {
        QStringList shown;
        for (int row = 0; row < proxy.rowCount(); ++row)
            shown << proxy.index(row, 0).data(AddressBookModel::IdentifierRole).toString();
        return shown;
    };

    proxy.addressBookModel()->setAddressBooks(book, directory, false);
    QCOMPARE(names(), QStringList { "Fred Baker" });
    // Not even the list under the filter takes the directory's rows.
    const QAbstractItemModel *model = proxy.addressBookModel();
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(model->index(row, 0).data(AddressBookModel::IdentifierRole) != "Frank Fisher");
    // Matches both Fred and Frank, so Frank's absence is due to the missing right and not to the
    // text.
    proxy.setFilter("fr");
    QCOMPARE(names(), QStringList { "Fred Baker" });
    // Even search results that arrive unasked must be dropped while the right is missing.
    directory->reply({ someone("Frank Fisher", External) });
    QCOMPARE(names(), QStringList { "Fred Baker" });
    // No search may be sent to the directory either, beyond hiding what it returns.
    QVERIFY(directory->searches.isEmpty());

    rights = { Proxy::kViewExternalRight };
    // Binding the books again after the right is granted brings the directory's rows in. The
    // filter "fr" is still set and both names match it; the employee comes before the external
    // contact.
    proxy.addressBookModel()->setAddressBooks(book, directory, true);
    QCOMPARE(names(), QStringList({ "Fred Baker", "Frank Fisher" }));
}

// Runs with an event loop but no GUI application, which is enough for the retrying comparisons.
// The moc include that follows is needed because classes with Q_OBJECT are declared in this source
// file.
QTEST_GUILESS_MAIN(TestAddressBookProxy)
#include "tst_addressbookproxy.moc"
