/*
 * Checks how the personal data cleaner runs its ticked jobs and what it reports afterwards. Each
 * test fills a Services structure with callbacks, ticks boxes, calls clean() and looks at
 * finished(), failed() and the boxes. A fake address book counts the removal requests and answers
 * when the test calls Finish, so the time between request and answer can be examined.
 */
#include <QtTest/QtTest>

#include "addressbook/fakebook.h"
#include "libks/settings/personaldatacleaner.h"

using ks::settings::PersonalDataCleaner;

namespace cleanertest {

/// The personal address book as the cleaner sees it: it finishes when told.
class FakeContactBook : public abtest::FakeBook
{
public:
    int removals = 0;
    // False: the book has nothing to ask (no chat contact list) and says so at once.
    bool canAsk = true;
    void Finish(bool cleaned = true) { emit cleanContactsFinished(cleaned); }
    // The result says whether the request could be made, not whether the contacts are gone; that
    // follows later through Finish. With false no signal comes at all.
    bool RemoveContacts() override
    {
        ++removals;
        return canAsk;
    }
    using abtest::FakeBook::RemoveContacts;
};

} // namespace cleanertest

using cleanertest::FakeContactBook;

class TestDataCleaner : public QObject
{
    Q_OBJECT

private slots:
    void nothingWhileTheChatServiceIsDown();
    void contactsOnly();
    void missingTargetsFinishAtOnce();
    void aFailedJobKeepsItsBoxTicked_data();
    void aFailedJobKeepsItsBoxTicked();
    void theServiceDownIsAFailure();
};

void TestDataCleaner::nothingWhileTheChatServiceIsDown()
{
    // Declared before the cleaner, as the callback hands out its address for as long as the
    // cleaner lives.
    FakeContactBook book;
    PersonalDataCleaner::Services services;
    services.chatRegistered = [] { return false; };
    services.personalContacts = [&book] { return &book; };
    PersonalDataCleaner cleaner(services);
    cleaner.setCleanMessages(true);
    cleaner.setCleanCallLog(true);
    cleaner.setCleanContacts(true);
    cleaner.clean();
    QVERIFY(cleaner.finished());
    // The chat service is asked first: while it is down, the book must not be touched even though
    // its box is ticked.
    QCOMPARE(book.removals, 0);
}

void TestDataCleaner::contactsOnly()
{
    FakeContactBook book;
    PersonalDataCleaner::Services services;
    services.chatRegistered = [] { return true; };
    services.personalContacts = [&book] { return &book; };
    PersonalDataCleaner cleaner(services);
    QSignalSpy changed(&cleaner, &PersonalDataCleaner::changed);
    cleaner.setCleanContacts(true);
    // Setting the same value again must not emit changed, hence one signal for two calls.
    cleaner.setCleanContacts(true);
    QCOMPARE(changed.count(), 1);
    cleaner.clean();
    QVERIFY(!cleaner.finished());
    QCOMPARE(book.removals, 1);
    // The box stays ticked while the answer is outstanding and is cleared when the book confirms.
    QVERIFY(cleaner.cleanContacts());
    book.Finish();
    QVERIFY(cleaner.finished());
    QVERIFY(!cleaner.cleanContacts());
    QVERIFY(!cleaner.cleanMessages());
    QVERIFY(!cleaner.cleanCallLog());
}

void TestDataCleaner::missingTargetsFinishAtOnce()
{
    PersonalDataCleaner::Services services;
    // The other callbacks stay unset. A job without a target counts as done and clears its box,
    // unlike a book that exists but cannot ask, which counts as failed.
    services.chatRegistered = [] { return true; };
    PersonalDataCleaner cleaner(services);
    cleaner.setCleanMessages(true);
    cleaner.setCleanCallLog(true);
    cleaner.setCleanContacts(true);
    cleaner.clean();
    QVERIFY(cleaner.finished());
    QVERIFY(!cleaner.cleanMessages() && !cleaner.cleanCallLog() && !cleaner.cleanContacts());
}

void TestDataCleaner::aFailedJobKeepsItsBoxTicked_data()
{
    QTest::addColumn<bool>("canAsk");
    QTest::newRow("the service refused") << true;
    QTest::newRow("no contact list to ask") << false;
}

// A deletion the service refused, or one that could not be asked for, is not reported done:
// its box stays ticked, the cleaning ends and says it failed; a later one that works clears it.
void TestDataCleaner::aFailedJobKeepsItsBoxTicked()
{
    QFETCH(bool, canAsk);
    FakeContactBook book;
    book.canAsk = canAsk;
    PersonalDataCleaner::Services services;
    services.chatRegistered = [] { return true; };
    services.personalContacts = [&book] { return &book; };
    PersonalDataCleaner cleaner(services);
    cleaner.setCleanContacts(true);
    cleaner.clean();
    if (canAsk) {
        QVERIFY(!cleaner.finished());
        // A refusal arrives as a signal. In the other row nothing is emitted, so the cleaner must
        // already be finished when clean() returns.
        book.Finish(false);
    }
    QVERIFY(cleaner.finished());
    QVERIFY(cleaner.failed());
    QVERIFY(cleaner.cleanContacts());

    book.canAsk = true;
    cleaner.clean();
    // The new run drops the earlier failure as it starts, before the book has answered.
    QVERIFY(!cleaner.failed());
    book.Finish(true);
    QVERIFY(cleaner.finished());
    QVERIFY(!cleaner.failed());
    QVERIFY(!cleaner.cleanContacts());
    // A later cleaning by someone else is not this one's.
    cleaner.setCleanContacts(true);
    // No cleaning is running now, so this signal must leave the freshly ticked box alone.
    book.Finish(true);
    QVERIFY(cleaner.cleanContacts());
}

void TestDataCleaner::theServiceDownIsAFailure()
{
    PersonalDataCleaner::Services services;
    services.chatRegistered = [] { return false; };
    PersonalDataCleaner cleaner(services);
    cleaner.setCleanCallLog(true);
    QVERIFY(!cleaner.failed());
    cleaner.clean();
    QVERIFY(cleaner.finished());
    // Finished alone does not mean success: here the run ends at once, reports failure and keeps
    // the box for another try.
    QVERIFY(cleaner.failed());
    QVERIFY(cleaner.cleanCallLog());
}

QTEST_GUILESS_MAIN(TestDataCleaner)
#include "tst_datacleaner.moc"
