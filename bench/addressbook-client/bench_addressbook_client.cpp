// Sorting contacts, matching history numbers to contacts, batching a book's change signals,
// binding the books of a signed-in session and reading the earlier client's store, each at
// several sizes: the time per contact must stay flat as the book grows.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

#include "common/tools/aes.h"
#include "kschat/db/storage.h"
#include "kschat/icontactlist.h"
#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"

#include "libks/addressbook/addressbooksyncabledecorator.h"
#include "libks/addressbook/complexaddressbook.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontext.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/employeeaddressbook.h"
#include "libks/addressbook/ks2addressbook.h"
#include "libks/addressbook/ks2addressbookreader.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/addressbook/personaladdressbook.h"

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
            CreateContactNumber(QStringLiteral("+7 916 %1").arg(1000000 + i), NumberType::Mobile));
        contact->AddSipId(
            CreateContactNumber(QStringLiteral("user%1@kavro.net").arg(i), NumberType::Sip));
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

namespace chat = ks::chat;

template<typename Done>
bool WaitFor(Done done)
{
    const QDeadlineTimer deadline(600000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// A session of the simulated chat service whose company has `employees` users and whose user
// keeps `personal` contacts.
struct SignedInCompany
{
    SignedInCompany(int employees, int personal)
    {
        service.Reset();
        chat::test::AccountRecord account;
        account.sipId = QStringLiteral("bench@sip.invalid");
        account.password = QStringLiteral("bench-secret");
        account.user.account = QStringLiteral("u-bench");
        account.user.userId = 1;
        account.user.firstName = QStringLiteral("Bench");
        service.AddAccount(account);
        for (int i = 0; i < employees; ++i) {
            chat::test::UserRecord user;
            user.account = QStringLiteral("u-%1").arg(i + 2);
            user.userId = i + 2;
            user.firstName = Name(i);
            user.lastName = QStringLiteral("Employee");
            user.extension = QString::number(1000 + i);
            user.mobile = QStringLiteral("+7916%1").arg(2000000 + i);
            service.AddUser(user);
        }
        for (int i = 0; i < personal; ++i) {
            service.AddContact(account.user.account,
                QJsonObject { { QStringLiteral("firstName"), Name(i + employees) },
                    { QStringLiteral("phones"),
                        QJsonArray {
                            QJsonObject { { QStringLiteral("type"), QStringLiteral("mobile") },
                                { QStringLiteral("phone"),
                                    QStringLiteral("+7916%1").arg(1000000 + i) } } } } });
        }
        session = chat::CreateSession(chat::LocalService::Instance(), nullptr);
        session->SetProfileCacheFolder(folder.path());
        session->SetAccount(QStringLiteral("bench"));
        bool online = false;
        QObject::connect(session.data(), &chat::ISession::online, [&online] { online = true; });
        session->Login(account.sipId, account.password);
        const auto list = session->GetContactList();
        ready = WaitFor([&] {
            return online && list->GetUsers(false).size() >= employees &&
                list->GetContacts().size() >= personal;
        });
        Settle();
    }

    // The session writes what it took in to its store on the store's thread, which on one
    // core would share a timed pass with it: every turn due is run and the store drained
    // until neither has work left.
    void Settle()
    {
        auto *dispatcher = QCoreApplication::eventDispatcher();
        for (int round = 0; round < 100; ++round) {
            bool busy = false;
            while (dispatcher->processEvents(QEventLoop::AllEvents))
                busy = true;
            if (auto *storage = session->GetStorage())
                storage->Flush();
            if (!busy)
                return;
        }
    }

    ~SignedInCompany() { service.Reset(); }

    QTemporaryDir folder;
    chat::test::Controller service;
    chat::ISessionPtr session;
    bool ready = false;
};

// Binding the personal and employee books to a signed-in session and merging them into the
// announced union, as at sign-in, where every member then announces a change once (presence,
// pictures). Arguments: employees, personal contacts.
void BM_BindAndMergeBooks(benchmark::State &state)
{
    const int employees = int(state.range(0));
    const int personal = int(state.range(1));
    SignedInCompany company(employees, personal);
    if (!company.ready) {
        state.SkipWithError("the simulated service did not deliver the company");
        return;
    }
    const auto list = company.session->GetContactList();
    const auto bind = [&] {
        const IAddressBookPtr people = PersonalAddressBook::Create();
        const IAddressBookPtr staff = EmployeeAddressBook::Create(false);
        AddressBookSyncableDecorator merged(
            IAddressBookPtr(new ComplexAddressBook({ people, staff })));
        qobject_cast<PersonalAddressBook *>(people.data())->SetChatContactsList(list);
        qobject_cast<EmployeeAddressBook *>(staff.data())->SetChatContactsList(list);
        // Long lists join the books a slice per event-loop turn.
        for (int turn = 0; turn < 10000 &&
             people->GetContactsCount() + staff->GetContactsCount() < employees + personal;
             ++turn)
            QCoreApplication::processEvents();
        for (const auto &book : { people, staff }) {
            for (const auto &member : book->GetContacts())
                emit member->contactUpdated();
        }
        merged.Sync();
        for (int turn = 0; turn < 10000 && merged.GetContactsCount() < employees + personal; ++turn)
            QCoreApplication::processEvents();
        return merged.GetContactsCount();
    };
    // Untimed: the first pass pays for the heap the setup left and for what the session
    // builds on first use, which a single timed pass of the largest size would count alone.
    bind();
    company.Settle();
    for (auto _ : state) {
        if (bind() < employees + personal)
            state.SkipWithError("the merged book misses contacts");
    }
    state.SetItemsProcessed(state.iterations() * (employees + personal));
}
BENCHMARK(BM_BindAndMergeBooks)
    ->Args({ 5000, 2500 })
    ->Args({ 10000, 5000 })
    ->Args({ 20000, 10000 })
    ->Unit(benchmark::kMillisecond);

// The earlier client's enciphered store of `count` contacts, each with a name, two phone
// numbers, a SIP id and an e-mail address.
QByteArray EarlierStore(int count, const QString &sipId)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AddressBook>";
    for (int i = 0; i < count; ++i) {
        xml += QStringLiteral("<Contact id=\"{c%1}\"><FullName>%2</FullName>"
                              "<Company>Ромашка</Company><PhoneNumbers>"
                              "<Phone type=\"mobile\" number=\"+7 916 %3\"/>"
                              "<Phone type=\"work\" number=\"8 495 %3\"/></PhoneNumbers>"
                              "<SIPs><SIP>user%1@sip.invalid</SIP></SIPs><EMails>"
                              "<EMail type=\"home\">user%1@example.org</EMail></EMails></Contact>")
                   .arg(i)
                   .arg(Name(i))
                   .arg(1000000 + i)
                   .toUtf8();
    }
    xml += "</AddressBook>";
    QByteArray cipher;
    tools::cipher::AES::encrypt(MakeStoreKey(sipId), xml, cipher);
    return cipher;
}

// Deciphering, parsing on the reader's worker and collecting into the staging book: what an
// import does before the hand-over, which the personal book's limit caps at 10,000.
void BM_ReadEarlierStore(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString sipId = QStringLiteral("alice@sip.invalid");
    QTemporaryDir folder;
    const QString store = folder.path() + QStringLiteral("/AddressBook");
    {
        QFile file(store);
        if (!file.open(QIODevice::WriteOnly) || file.write(EarlierStore(count, sipId)) <= 0) {
            state.SkipWithError("store not written");
            return;
        }
    }
    for (auto _ : state) {
        const auto book = KS2AddressBookPtr::create(store, folder.path());
        KS2AddressBookReader reader(book, sipId);
        QEventLoop loop;
        QObject::connect(&reader, &KS2AddressBookReader::contactsRead, book.data(),
            [&book](const IContactList &contacts) {
                IContactList added;
                book->AddContacts(contacts, added);
            });
        QObject::connect(&reader, &KS2AddressBookReader::readingFinished, &loop, &QEventLoop::quit);
        if (!reader.Read()) {
            state.SkipWithError("store not read");
            return;
        }
        loop.exec();
        if (book->GetContactsCount() != count) {
            state.SkipWithError("contacts missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadEarlierStore)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
