// Sorting contacts, matching history numbers to contacts and batching a book's change
// signals, each at several sizes: the time per contact must stay flat as the book grows.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "libks/addressbook/addressbooksyncabledecorator.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontext.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/numbermatching.h"

using namespace ks::addressbook;

namespace {

QString Name(int i)
{
    static const QStringList first { QStringLiteral("Анна"), QStringLiteral("Boris"),
        QStringLiteral("Ирина"), QStringLiteral("Zoe"), QStringLiteral("Олег"),
        QStringLiteral("7-Eleven") };
    return first.at(i % first.size()) + QLatin1Char(' ') + QString::number((i * 7919) % 100003);
}

IContactList MakeContacts(int count)
{
    IContactList contacts;
    contacts.reserve(count);
    for (int i = 0; i < count; ++i) {
        IContactPtr contact = Contact::Create();
        contact->SetName(Name(i));
        contact->AddPhoneNumber(
            CreateContactNumber(QStringLiteral("+7 916 %1").arg(1000000 + i), 2));
        contact->AddSipId(CreateContactNumber(QStringLiteral("user%1@kavro.net").arg(i), 8));
        contacts.append(contact);
    }
    return contacts;
}

// A book whose signals the benchmark emits.
class Source : public AddressBookSyncableDecorator
{
public:
    Source()
        : AddressBookSyncableDecorator({})
    {
    }
};

void BM_SortContacts(benchmark::State &state)
{
    const IContactList contacts = MakeContacts(int(state.range(0)));
    for (auto _ : state) {
        IContactList sorted = contacts;
        std::sort(sorted.begin(), sorted.end(), ContactNameLessThan);
        benchmark::DoNotOptimize(sorted.constFirst());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortContacts)->Arg(7500)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_MatchHistoryNumbers(benchmark::State &state)
{
    const int count = int(state.range(0));
    const IContactList contacts = MakeContacts(30000);
    ContextList contexts;
    for (int i = 0; i < count; ++i)
        contexts.append(
            contact::ContactContext::Create(QStringLiteral("7916%1").arg(1000000 + i * 3)));
    for (auto _ : state) {
        const auto matches = MatchContexts(contexts, contacts);
        benchmark::DoNotOptimize(matches.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MatchHistoryNumbers)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BatchBookChanges(benchmark::State &state)
{
    const IContactList contacts = MakeContacts(int(state.range(0)));
    for (auto _ : state) {
        const auto book = QSharedPointer<Source>::create();
        AddressBookSyncableDecorator decorator(book);
        // A reload: every contact removed and added again, one signal each, then updates.
        for (const auto &contact : contacts)
            emit book->contactRemoved(contact);
        for (const auto &contact : contacts)
            emit book->contactAdded(contact);
        emit book->contactsUpdated(contacts);
        decorator.Sync();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BatchBookChanges)->Arg(7500)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace
