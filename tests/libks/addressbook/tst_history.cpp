/*
 * Tests how history rows find their contacts. A manager hands out one shared context per number
 * and name, queues contexts that need matching, and maps the queue against the address book in one
 * pass, from a timer or at once through UpdateMappingNow. A context announces a change when its
 * contact appears, alters or goes. The last two tests check the matching rule by itself and the
 * class that asks the service for contacts in batches of numbers.
 */
#include <QtCore/QJsonArray>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "extranumberscontact.h"
#include "fakebook.h"
#include "kschat/kschattesting.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/contactsbyphone.h"
#include "libks/addressbook/historycontactcontextmanager.h"
#include "libks/addressbook/numbermatching.h"
#include "support/temphome.h"

using namespace ks::addressbook;
using abtest::ExtraNumbersContact;
using namespace ks::addressbook::contact;

namespace {

// The extra flag marks the number, not the contact, and stays false unless a caller sets it.
IContactPtr PersonWithNumber(const QString &name, const QString &number, bool extra = false)
{
    IContactPtr person = Contact::Create();
    person->SetName(name);
    person->AddPhoneNumber(CreateContactNumber(number, NumberType::Mobile, extra));
    return person;
}

// A contact whose extra numbers are given apart, as a server contact's are.
} // namespace

class HistoryTest : public QObject
{
    Q_OBJECT

private slots:
    // The count of changes runs through the whole test: 1 when bound, 2 after the rename, 3 when
    // unbound and no more after that, so the steps must keep their order.
    void contextsAreSharedAndBoundInBatches()
    {
        abtest::FakeBook book({ PersonWithNumber(QStringLiteral("Анна"), QStringLiteral("101")) });
        HistoryContactContextManager manager(&book);
        const auto anna = manager.GetContext(QStringLiteral("101"), QString());
        QCOMPARE(manager.GetContext(QStringLiteral("101"), QString()), anna);
        QVERIFY(manager.GetContext(QStringLiteral("101"), QStringLiteral("Anna")) != anna);
        // FindContext looks without creating, so the count stays at 2 after this miss.
        QCOMPARE(manager.FindContext(QStringLiteral("102"), QString()), HistoryContactContextPtr());
        QCOMPARE(manager.GetContextCount(), 2);
        // A new context is just queued. No events have run yet, so it has no contact although the
        // book holds a match.
        QVERIFY(!anna->HasContact());
        QCOMPARE(anna->GetContactsCount(), 0);
        QVERIFY(anna->GetContacts().isEmpty());

        // Bound by the timer, all queued contexts in one mapping.
        QSignalSpy changed(anna.data(), &common::contact::IContactContext::changed);
        QTRY_VERIFY(anna->HasContact());
        QCOMPARE(anna->DisplayName(), QStringLiteral("Анна"));
        QCOMPARE(changed.count(), 1);

        // A change of the contact is a change of every row that shows it.
        anna->GetContact()->SetName(QStringLiteral("Анна Петрова"));
        QCOMPARE(changed.count(), 2);

        // Removed from the book: cleared once, and staying unmatched is not announced again.
        const IContactPtr removed = book.m_contacts.takeFirst();
        emit book.contactRemoved(removed);
        QTRY_VERIFY(!anna->HasContact());
        QCOMPARE(changed.count(), 3);
        QCOMPARE(anna->DisplayName(), QStringLiteral("101"));
        emit book.contactsUpdated({});
        manager.UpdateMappingNow();
        QCOMPARE(changed.count(), 3);
        removed->SetName(QStringLiteral("gone"));
        QCOMPARE(changed.count(), 3); // no longer connected

        // An unbound row always gets the same colour for its number.
        QImage first;
        QImage second;
        anna->GetAvatar(first, true);
        // This context has a name and the first has none, yet the images match: the colour comes
        // from the number alone.
        manager.GetContext(QStringLiteral("101"), QStringLiteral("other"))->Avatar(second);
        QCOMPARE(first, second);
        QCOMPARE(first, CreateInitialsAvatar(QString(), GetAvatarColor(QStringLiteral("101"))));
    }

    void unmatchedContextsAskTheBookUnlessTold()
    {
        // Records the numbers it is asked for and finds nothing, so both contexts stay unmatched
        // and just the flag decides which one is asked about.
        struct AskingBook : abtest::FakeBook
        {
            IContactList RequestContacts(const QString &number, const QString &) override
            {
                asked.append(number);
                return {};
            }
            QStringList asked;
        } book;
        HistoryContactContextManager manager(&book);
        const auto asks = manager.GetContext(QStringLiteral("+74951234567"), QString());
        const auto quiet = manager.GetContext(QStringLiteral("+74957654321"), QString());
        quiet->SetNeedToRequest(false);
        manager.UpdateMappingNow();
        QCOMPARE(book.asked, QStringList { asks->DisplayString() });

        HistoryContactContextManager withoutBook(nullptr);
        const auto lonely = withoutBook.GetContext(QStringLiteral("101"), QString());
        QSignalSpy changed(lonely.data(), &common::contact::IContactContext::changed);
        // Nothing can match without a book, yet a context's first mapping is announced all the
        // same; only a repeated miss stays silent.
        withoutBook.UpdateMappingNow();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!lonely->HasContact());
    }

    // With a threshold of 50 there are 60 contexts, numbered 1000 to 1059. The first 50 and the
    // last give notice; those at indexes 50 to 58 do not, and they are bound only because passing
    // the threshold queues every context.
    void oneNoticeQueuesAllPastTheThreshold()
    {
        abtest::FakeBook book;
        HistoryContactContextManager manager(&book);
        QList<HistoryContactContextPtr> contexts;
        for (int i = 0; i < HistoryContactContextManager::kQueueAllThreshold + 10; ++i)
            contexts.append(manager.GetContext(QString::number(1000 + i), QString()));
        // Uses up the first mapping against an empty book, so its announcements come before the
        // spies exist.
        manager.UpdateMappingNow();
        // QSignalSpy is a QObject and cannot be copied, so the list holds shared pointers.
        QList<QSharedPointer<QSignalSpy>> spies;
        for (const auto &context : contexts)
            spies.append(QSharedPointer<QSignalSpy>::create(
                context.data(), &common::contact::IContactContext::changed));
        // Bind everything once so that a later mapping announces a change for each.
        book.m_contacts.append(Contact::Create());
        // The contact enters the list with no signal from the book, so just the notices below can
        // queue contexts.
        for (int i = 0; i < contexts.size(); ++i)
            book.m_contacts.last()->AddPhoneNumber(
                CreateContactNumber(QString::number(1000 + i), NumberType::Mobile));
        for (int i = 0; i < HistoryContactContextManager::kQueueAllThreshold; ++i)
            contexts.at(i)->SetNeedToRequest(i % 2 == 0);
        contexts.last()->SetNeedToRequest(false); // the 51st notice: all contexts queued
        manager.UpdateMappingNow();
        for (const auto &spy : spies)
            QCOMPARE(spy->count(), 1);
    }

    void historyMatchPrefersTheOnlyExtraNumberOwner()
    {
        const auto context = HistoryContactContext::Create(QStringLiteral("+74951234567"), {});
        const IContactPtr ordinary =
            PersonWithNumber(QStringLiteral("Ordinary"), QStringLiteral("+74951234567"));
        // The raw pointer stays in use because m_extra belongs to the derived type; the
        // IContactPtr below takes ownership of the object.
        auto *extraOwner = new ExtraNumbersContact;
        extraOwner->m_extra = { CreateContactNumber(
            QStringLiteral("+74951234567"), NumberType::Work, true) };
        const IContactPtr extra(extraOwner);
        auto *otherOwner = new ExtraNumbersContact;
        otherOwner->m_extra = extraOwner->m_extra;
        const IContactPtr other(otherOwner);

        // The sole owner of the extra number wins although the ordinary owner comes first in the
        // list.
        QCOMPARE(MatchHistoryContacts({ context }, { ordinary, extra }).value(context), extra);
        // Two owners of the extra number: the ordinary owner wins.
        QCOMPARE(
            MatchHistoryContacts({ context }, { other, ordinary, extra }).value(context), ordinary);
        // Two extra owners and no ordinary one leave the match undecided, so the context has no
        // entry in the result.
        QVERIFY(!MatchHistoryContacts({ context }, { other, extra }).contains(context));
    }

    void contactsByPhoneAsksInBatches()
    {
        kstest::TempHome home;
        ks::chat::test::Controller service;
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.SetDirectoryContacts(QStringLiteral("74950000150"),
            QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("d1") },
                             { QStringLiteral("name"), QStringLiteral("Ромашка") } },
                QJsonObject() });
        const auto session = kschattest::MakeSession(home.path() + QStringLiteral("/chat"));
        QVERIFY(kschattest::LogIn(session, kschattest::Alice()));
        ContactsByPhone finder(session);
        QSignalSpy found(&finder, &ContactsByPhone::getContactsByPhones);
        QStringList numbers;
        for (int i = 0; i < 250; ++i)
            numbers.append(QString::number(74950000000LL + i));
        finder.Find(numbers, QStringLiteral("call-1"));
        // Find sends 100 numbers at once and keeps 150. The batches cover indexes 0 to 99, 100 to
        // 199 and 200 to 249, so three answers come, and the number ending in 150 is in the
        // second, found.at(1).
        QCOMPARE(finder.PendingNumbers().size(), 150);
        QTRY_COMPARE(found.count(), 3);
        QVERIFY(finder.PendingNumbers().isEmpty());
        const auto second = found.at(1).at(0).value<ks::vpbx::PhoneContactsMap>();
        QCOMPARE(second.value(QStringLiteral("74950000150")).size(), 1); // the empty one skipped
        QCOMPARE(second.value(QStringLiteral("74950000150")).constFirst()->GetName(),
            QStringLiteral("Ромашка"));

        // Offline: the batch is dropped and said so, for the caller to ask again later.
        ContactsByPhone offline(ks::chat::ISessionPtr {});
        QSignalSpy dropped(&offline, &ContactsByPhone::numbersDropped);
        // A null session counts as offline. The 30 numbers fit in one batch, so one signal hands
        // them all back; a caller that ignores it loses them.
        offline.Find(numbers.mid(0, 30), {});
        QVERIFY(offline.PendingNumbers().isEmpty());
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.at(0).at(0).toStringList().size(), 30);
    }
};

QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
