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
    void Finish() { emit cleanContactsFinished(); }
    bool RemoveContacts() override
    {
        ++removals;
        return true;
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
};

void TestDataCleaner::nothingWhileTheChatServiceIsDown()
{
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
    cleaner.setCleanContacts(true);
    QCOMPARE(changed.count(), 1);
    cleaner.clean();
    QVERIFY(!cleaner.finished());
    QCOMPARE(book.removals, 1);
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
    services.chatRegistered = [] { return true; };
    PersonalDataCleaner cleaner(services);
    cleaner.setCleanMessages(true);
    cleaner.setCleanCallLog(true);
    cleaner.setCleanContacts(true);
    cleaner.clean();
    QVERIFY(cleaner.finished());
    QVERIFY(!cleaner.cleanMessages() && !cleaner.cleanCallLog() && !cleaner.cleanContacts());
}

QTEST_GUILESS_MAIN(TestDataCleaner)
#include "tst_datacleaner.moc"
