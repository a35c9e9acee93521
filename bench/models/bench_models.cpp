#include <benchmark/benchmark.h>

#include <QtCore/QCollator>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringListModel>

#include "libks/addressbook/contact.h"
#include "libks/addressbook/fakebook.h"
#include "models/contacts/addressbooksortfilterproxymodel.h"

using namespace ks::addressbook;
using Models::AddressBookModel;
using Models::AddressBookSortFilterProxyModel;

namespace {

const QStringList kBenchFirstNames = { "Иван", "Пётр", "Анна", "Мария", "Сергей", "Ольга",
    "Алексей", "Елена", "Дмитрий", "Наталья", "John", "Mary" };
const QStringList kBenchLastNames = { "Петров", "Сидорова", "Иванов", "Кузнецова", "Смирнов",
    "Попова", "Васильев", "Новикова", "Smith", "Brown", "Фёдоров", "Морозова", "Волков" };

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

void BM_BindAndSort(benchmark::State &state)
{
    const IContactList contacts = benchContacts(20000, 10000, 0);
    for (auto _ : state) {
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
        CollatorKeyProxy proxy(titles);
        proxy.setSourceModel(&source);
        proxy.sort(0);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_BindAndSortBaseline)->Unit(benchmark::kMillisecond);

const char *const kBenchFilters[] = { "иван", "иван петров", "bdfy" };

void BM_FilterApply(benchmark::State &state)
{
    const IContactList contacts = benchContacts(20000, 10000, 20000);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    AddressBookSortFilterProxyModel proxy(benchSources());
    proxy.addressBookModel()->setAddressBooks(book, {}, false);
    const QString filter = QString::fromUtf8(kBenchFilters[state.range(0)]);
    for (auto _ : state) {
        proxy.setFilter(filter);
        QMetaObject::invokeMethod(&proxy, "applyFilter");
        benchmark::DoNotOptimize(proxy.rowCount());
        state.PauseTiming();
        proxy.setFilter(QString());
        QMetaObject::invokeMethod(&proxy, "applyFilter");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FilterApply)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_FilterApplyBaseline(benchmark::State &state)
{
    QStringListModel source(titlesOf(benchContacts(20000, 10000, 20000)));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    const QString filter = QString::fromUtf8(kBenchFilters[state.range(0)]);
    for (auto _ : state) {
        proxy.setFilterFixedString(filter);
        benchmark::DoNotOptimize(proxy.rowCount());
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FilterApplyBaseline)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_UpdateBurst(benchmark::State &state)
{
    const IContactList contacts = benchContacts(20000, 10000, 0);
    auto book = QSharedPointer<abtest::FakeBook>::create(contacts);
    AddressBookSortFilterProxyModel proxy(benchSources());
    proxy.addressBookModel()->setAddressBooks(book, {}, false);
    for (auto _ : state) {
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
    for (auto _ : state)
        proxy.addressBookModel()->setAddressBooks(book, {}, true);
}
BENCHMARK(BM_UpdateBurstBaseline)->Unit(benchmark::kMillisecond);

} // namespace
