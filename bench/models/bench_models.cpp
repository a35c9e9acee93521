/*
 * Times the address book, phone list and number search proxies over made-up books of 20,000 to
 * 50,000 contacts, several of them next to a plain Qt proxy over the same titles or numbers.
 * benchContacts() and benchNumbered() build the contacts, a FakeBook hands them to the model under
 * test, and its contactUpdated signal plays a burst of updates. TimeFilterApply() and
 * TimePlainFilterApply() time setting a filter but not taking it off; BM_FirstFilterApply has its
 * own loop because it also binds the book again.
 */
#include <benchmark/benchmark.h>

#include <QtCore/QCollator>
#include <QtCore/QCoreApplication>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringListModel>

#include "libks/addressbook/contact.h"
#include "libks/addressbook/fakebook.h"
#include "models/contacts/addressbooksortfilterproxymodel.h"
#include "models/contacts/contactphonesortfilterproxymodel.h"
#include "models/contacts/numbersearchsortfilterproxymodel.h"

using namespace ks::addressbook;
using Models::AddressBookModel;
using Models::AddressBookSortFilterProxyModel;

namespace {

const QStringList kBenchFirstNames = { "Иван", "Пётр", "Анна", "Мария", "Сергей", "Ольга",
    "Алексей", "Елена", "Дмитрий", "Наталья", "John", "Mary" };
const QStringList kBenchLastNames = { "Петров", "Сидорова", "Иванов", "Кузнецова", "Смирнов",
    "Попова", "Васильев", "Новикова", "Smith", "Brown", "Фёдоров", "Морозова", "Волков" };

// The number at the end keeps the names distinct. The surname changes every seven contacts, so a
// first name meets different surnames: contact 14 takes first name 14 % 12 = 2 and surname 14 / 7
// % 13 = 2, which gives "Анна Иванов 14".
QString benchName(int i)
{
    return kBenchFirstNames.at(i % kBenchFirstNames.size()) + QLatin1Char(' ') +
        kBenchLastNames.at((i / 7) % kBenchLastNames.size()) + QLatin1Char(' ') +
        QString::number(i);
}

IContactList benchContacts(int employees, int personal, int directory)
{
    IContactList contacts;
    int i = 0;
    // i is captured by reference and runs on through the three groups, so ids and names do not
    // repeat across kinds: benchContacts(2, 1, 0) makes employees 0 and 1 and personal contact 2.
    const auto add = [&](int count, int kind) {
        for (int n = 0; n < count; ++n, ++i) {
            IContactPtr contact = Contact::Create();
            contact->SetType(kind);
            contact->SetId(QString::number(i));
            contact->SetName(benchName(i));
            contact->SetCompany(i % 3 ? QStringLiteral("Рога и копыта") : QString());
            contacts.append(contact);
        }
    };
    add(employees, EmployeeContact);
    add(personal, Personal);
    add(directory, External);
    return contacts;
}

AddressBookModel::Sources benchSources()
{
    AddressBookModel::Sources sources;
    sources.shownContactTypes = [] { return QList<int> { 0, 1, 3, 4 }; };
    sources.shownExternalSources = [] { return QStringList { "all" }; };
    return sources;
}

/// The baseline: titles sorted through precomputed collator keys.
class CollatorKeyProxy : public QSortFilterProxyModel
{
public:
    // The titles must be in the order of the source model's rows, one for each row, because
    // lessThan() finds a key by row number.
    explicit CollatorKeyProxy(const QStringList &titles)
    {
        QCollator collator;
        m_keys.reserve(titles.size());
        for (const QString &title : titles)
            m_keys.push_back(collator.sortKey(title));
    }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        // Both indexes belong to the source model, so their row numbers do not move while the
        // proxy sorts.
        return m_keys.at(left.row()).compare(m_keys.at(right.row())) < 0;
    }

private:
    std::vector<QCollatorSortKey> m_keys;
};

QStringList titlesOf(const IContactList &contacts)
{
    QStringList titles;
    for (const auto &contact : contacts)
        titles.append(contact->GetTitle());
    return titles;
}

// Times applying `filter` on one of our proxies; `clear` takes it off again outside the timing.
template<typename Proxy, typename Clear>
void TimeFilterApply(benchmark::State &state, Proxy &proxy, const QString &filter, Clear clear)
{
    for (auto _ : state) {
        proxy.setFilter(filter);
        // The slot is called by name and, as the proxy lives in this thread, runs before
        // invokeMethod() returns, so rowCount() sees the new filter. The compiler does not check
        // the name: a slot renamed in a proxy has to be renamed here too.
        QMetaObject::invokeMethod(&proxy, "applyFilter");
        benchmark::DoNotOptimize(proxy.rowCount());
        state.PauseTiming();
        // Without this the next iteration would set a filter that is already in force and might
        // time next to nothing.
        clear();
        state.ResumeTiming();
    }
}

// The reference: a plain proxy's case-insensitive fixed-string filter over the same texts.
void TimePlainFilterApply(benchmark::State &state, const QStringList &texts, const QString &filter)
{
    QStringListModel source(texts);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    for (auto _ : state) {
        // The text is matched as one literal piece anywhere in the row: its words are not looked
        // for apart, and "bdfy" is not tried as Cyrillic.
        proxy.setFilterFixedString(filter);
        benchmark::DoNotOptimize(proxy.rowCount());
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        state.ResumeTiming();
    }
}

void BM_BindAndSort(benchmark::State &state)
{
    const IContactList contacts = benchContacts(20000, 10000, 0);
    for (auto _ : state) {
        // The book and the proxy are new in each iteration, so the time covers making, binding and
        // destroying them. The contacts are built once outside the loop.
        auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
        AddressBookSortFilterProxyModel proxy(benchSources());
        proxy.addressBookModel()->setAddressBooks(book, {}, false);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_BindAndSort)->Unit(benchmark::kMillisecond);

void BM_BindAndSortBaseline(benchmark::State &state)
{
    const QStringList titles = titlesOf(benchContacts(20000, 10000, 0));
    for (auto _ : state) {
        QStringListModel source(titles);
        // The collator keys are computed inside the timed loop, as part of the cost of sorting by
        // them; the titles are read beforehand and not timed.
        CollatorKeyProxy proxy(titles);
        proxy.setSourceModel(&source);
        // QSortFilterProxyModel keeps the source order until sort() is called, so without this
        // line no comparison would be timed.
        proxy.sort(0);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_BindAndSortBaseline)->Unit(benchmark::kMillisecond);

// Picked by state.range(0), so the DenseRange(0, 2) of the benchmarks that use it has to follow
// the length of this array. The last entry is the first one typed with the Latin layout on: the
// keys b, d, f, y carry и, в, а, н.
const char *const kBenchFilters[] = { "иван", "иван петров", "bdfy" };

void BM_FilterApply(benchmark::State &state)
{
    const IContactList contacts = benchContacts(20000, 10000, 20000);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    AddressBookSortFilterProxyModel proxy(benchSources());
    proxy.addressBookModel()->setAddressBooks(book, {}, false);
    const QString filter = QString::fromUtf8(kBenchFilters[state.range(0)]);
    TimeFilterApply(state, proxy, filter, [&proxy] {
        proxy.setFilter(QString());
        QMetaObject::invokeMethod(&proxy, "applyFilter");
    });
}
BENCHMARK(BM_FilterApply)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The first filter after the list was bound: the proxy reads every contact's texts once.
void BM_FirstFilterApply(benchmark::State &state)
{
    const IContactList contacts = benchContacts(20000, 10000, 20000);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    AddressBookSortFilterProxyModel proxy(benchSources());
    const QString filter = QString::fromUtf8(kBenchFilters[state.range(0)]);
    for (auto _ : state) {
        state.PauseTiming();
        // The filter is taken off before the book is bound again, so that the old text plays no
        // part in the binding and the timed part applies the new one to the whole list.
        proxy.setFilter(QString());
        QMetaObject::invokeMethod(&proxy, "applyFilter");
        proxy.addressBookModel()->setAddressBooks(book, {}, true);
        state.ResumeTiming();
        proxy.setFilter(filter);
        QMetaObject::invokeMethod(&proxy, "applyFilter");
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_FirstFilterApply)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_FilterApplyBaseline(benchmark::State &state)
{
    TimePlainFilterApply(state, titlesOf(benchContacts(20000, 10000, 20000)),
        QString::fromUtf8(kBenchFilters[state.range(0)]));
}
BENCHMARK(BM_FilterApplyBaseline)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_UpdateBurst(benchmark::State &state)
{
    const IContactList contacts = benchContacts(20000, 10000, 0);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    AddressBookSortFilterProxyModel proxy(benchSources());
    proxy.addressBookModel()->setAddressBooks(book, {}, false);
    for (auto _ : state) {
        // Only the 20,000 employees, who come first in the list, are announced; the 10,000
        // personal contacts are not. No events are processed in the loop, so work that a slot
        // leaves for the event loop is not in the time.
        for (int i = 0; i < 20000; ++i)
            emit book->contactUpdated(contacts.at(i));
    }
}
BENCHMARK(BM_UpdateBurst)->Unit(benchmark::kMillisecond);

void BM_UpdateBurstBaseline(benchmark::State &state)
{
    const IContactList contacts = benchContacts(20000, 10000, 0);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    AddressBookSortFilterProxyModel proxy(benchSources());
    proxy.addressBookModel()->setAddressBooks(book, {}, false);
    // Instead of 20,000 single updates, each iteration binds the whole book again once.
    for (auto _ : state)
        proxy.addressBookModel()->setAddressBooks(book, {}, true);
}
BENCHMARK(BM_UpdateBurstBaseline)->Unit(benchmark::kMillisecond);

} // namespace

// The dialer's lists: the transfer picker's numbers and the number suggestions.
namespace {

IContactList benchNumbered(int count, int numbersEach, int kind)
{
    IContactList contacts =
        benchContacts(kind == EmployeeContact ? count : 0, kind == Personal ? count : 0, 0);
    for (int i = 0; i < contacts.size(); ++i) {
        for (int n = 0; n < numbersEach; ++n) {
            IContactNumberPtr number = contacts.at(i)->CreatePhoneNumber();
            // Eleven digits: 7, then n + 4, then nine digits that grow by 7 from contact to
            // contact. Contact 1 with n = 2 gets 76100000007. n + 4 must stay a single digit, so
            // numbersEach can be at most 6 for numbers of this length.
            number->SetNumber(QStringLiteral("7%1%2").arg(n + 4).arg(100000000 + i * 7, 9));
            contacts.at(i)->AddPhoneNumber(number);
        }
    }
    return contacts;
}

QStringList benchNumbersOf(const IContactList &contacts)
{
    QStringList numbers;
    for (const auto &contact : contacts) {
        for (const auto &number : contact->GetPhoneNumbers())
            numbers.append(number->GetNumber());
    }
    return numbers;
}

// Contacts of the phone-list benchmarks and the rows they make: three numbers each.
constexpr int kPhoneContacts = 20000;
// The 3 is the numbersEach that the phone-list benchmarks pass to benchNumbered(). Change them
// together, or the row checks end those benchmarks with an error.
constexpr int kPhoneRows = kPhoneContacts * 3;

/// Binds the book and has the list take its rows in, as a view asking for them does (the
/// list fills in a turn of its own once asked).
void listPhoneRows(Models::ContactPhoneSortFilterProxyModel &proxy, const IAddressBookPtr &book)
{
    Models::ContactPhoneListModel *rows = proxy.phoneModel();
    rows->setAddressBook(book);
    if (rows->canFetchMore({})) {
        rows->fetchMore({});
        QCoreApplication::processEvents();
    }
}

/// Ends the benchmark with an error unless the model holds the rows it is named for.
bool holdsRows(benchmark::State &state, const QAbstractItemModel &model, int rows)
{
    // An empty or half-filled list would give a short time that looks like a good one. On false
    // the caller has to return by itself, as SkipWithError() does not leave the function.
    if (model.rowCount() == rows)
        return true;
    const std::string error =
        "measured " + std::to_string(model.rowCount()) + " rows, not " + std::to_string(rows);
    state.SkipWithError(error.c_str());
    return false;
}

void BM_PhoneListUpdateBurst(benchmark::State &state)
{
    const IContactList contacts = benchNumbered(kPhoneContacts, 3, EmployeeContact);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    Models::ContactPhoneSortFilterProxyModel proxy({});
    listPhoneRows(proxy, book);
    if (!holdsRows(state, proxy, kPhoneRows))
        return;
    for (auto _ : state) {
        for (int i = 0; i < kPhoneContacts; ++i)
            emit book->contactUpdated(contacts.at(i));
    }
    // Checked again after the burst, since the updates must neither lose nor double rows.
    if (holdsRows(state, proxy, kPhoneRows))
        state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_PhoneListUpdateBurst)->Unit(benchmark::kMillisecond);

void BM_PhoneListRebuild(benchmark::State &state)
{
    const IContactList contacts = benchNumbered(kPhoneContacts, 3, EmployeeContact);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    Models::ContactPhoneSortFilterProxyModel proxy({});
    // Asked for once: from then on every binding lists the book at once.
    listPhoneRows(proxy, book);
    // Lets the first timed binding start from a cleared list, as the paused clearBook() does for
    // the later ones.
    proxy.phoneModel()->clearBook();
    int rows = 0;
    for (auto _ : state) {
        proxy.phoneModel()->setAddressBook(book);
        rows = proxy.rowCount();
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        proxy.phoneModel()->clearBook();
        state.ResumeTiming();
    }
    // holdsRows() cannot be used here: the loop ends with the book cleared, so the count has to be
    // the one taken inside it, right after the last binding.
    if (rows != kPhoneRows) {
        const std::string error = "measured " + std::to_string(rows) + " rows";
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PhoneListRebuild)->Unit(benchmark::kMillisecond);

// A name, a number typed in part (the first numbers of the book), the name typed on the Latin
// layout.
const char *const kBenchPhoneFilters[] = { "иван", "7410000", "bdfy" };

void BM_PhoneListFilterApply(benchmark::State &state)
{
    const IContactList contacts = benchNumbered(kPhoneContacts, 3, EmployeeContact);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    Models::ContactPhoneSortFilterProxyModel proxy({});
    listPhoneRows(proxy, book);
    if (!holdsRows(state, proxy, kPhoneRows))
        return;
    const QString filter = QString::fromUtf8(kBenchPhoneFilters[state.range(0)]);
    // An untimed trial that counts the matches and rejects a filter that finds nothing. For
    // "7410000", contacts 0 to 1428 have a fitting first number, 74100000000 to 74100009996. The
    // filter is then taken off so that the timed loop starts from the full list.
    proxy.setFilter(filter);
    QMetaObject::invokeMethod(&proxy, "applyFilter");
    const int found = proxy.rowCount();
    proxy.setFilter(QString());
    QMetaObject::invokeMethod(&proxy, "applyFilter");
    if (found == 0) {
        state.SkipWithError("the filter finds no row");
        return;
    }
    TimeFilterApply(state, proxy, filter, [&proxy] {
        proxy.setFilter(QString());
        QMetaObject::invokeMethod(&proxy, "applyFilter");
    });
    state.counters["rows"] = proxy.sourceModel()->rowCount();
    state.counters["found"] = found;
}
BENCHMARK(BM_PhoneListFilterApply)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_PhoneListFilterApplyBaseline(benchmark::State &state)
{
    // One name per row, as the picker lists one row per number.
    QStringList names;
    for (const QString &title : titlesOf(benchNumbered(20000, 3, EmployeeContact)))
        names << title << title << title;
    TimePlainFilterApply(state, names, QString::fromUtf8(kBenchPhoneFilters[state.range(0)]));
}
BENCHMARK(BM_PhoneListFilterApplyBaseline)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The numbers made for these benchmarks run from 74100000000 to 74100349993 and are digits only.
// None of the three texts occurs in them literally, so the plain proxy makes a full pass without a
// match.
const char *const kBenchNumberFilters[] = { "7412345", "8 (912) 345-67-89", "5 1000" };

void BM_NumberSearchApply(benchmark::State &state)
{
    const IContactList contacts = benchNumbered(50000, 1, Personal);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    Models::NumberSearchSortFilterProxyModel proxy({});
    proxy.numberModel()->setAddressBooks(book, {}, false);
    const QString filter = QString::fromUtf8(kBenchNumberFilters[state.range(0)]);
    // This proxy is cleared through its own clearFilter(), with no applyFilter call after it.
    TimeFilterApply(state, proxy, filter, [&proxy] { proxy.clearFilter(); });
}
BENCHMARK(BM_NumberSearchApply)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_NumberSearchApplyBaseline(benchmark::State &state)
{
    TimePlainFilterApply(state, benchNumbersOf(benchNumbered(50000, 1, Personal)),
        QString::fromUtf8(kBenchNumberFilters[state.range(0)]));
}
BENCHMARK(BM_NumberSearchApplyBaseline)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
