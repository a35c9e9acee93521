/*
 * Checks ContactEditor on contacts built in memory. A test binds a contact by raw pointer, edits
 * it through the editor, then reads the contact, the editor or its signals to see what was stored.
 * Contacts are declared before the editor that refers to them, so they outlive it. The SMS and fax
 * test binds no contact and supplies callbacks for rights and features instead.
 */
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "libks/addressbook/contact.h"
#include "libks/addressbook/servercontact.h"
#include "models/contacts/contacteditor.h"
#include "support/capturinglogger.h"

using namespace ks::addressbook;
using Models::ContactEditor;

namespace {

/// An employee card as the directory gives it: kept by the service, without a copy.
class ServiceContact : public ServerContact
{
public:
    // User and presence are null: the test using this card needs neither of them.
    QSharedPointer<ks::chat::IUser> GetChatUser() const override { return {}; }
    QSharedPointer<ks::chat::IPresence> GetPresence() const override { return {}; }
    int GetType() const override { return EmployeeContact; }
};

} // namespace

class TestContactEditor : public QObject
{
    Q_OBJECT

private slots:
    void bindsAndUnbinds();
    void storesOnlyTypesTheFormMaySet_data();
    void storesOnlyTypesTheFormMaySet();
    void directorySipIdIsAPhoneNumber();
    void copyTellsUnsavedChanges();
    void serviceContactIsShownWithoutACopy();
    void smsAndFaxByNumberAndRights_data();
    void smsAndFaxByNumberAndRights();
};

// Counts signals over one bind, one repeated bind and one unbind. Contact, id and initials each
// change twice.
void TestContactEditor::bindsAndUnbinds()
{
    const IContactPtr bob = Contact::Create();
    bob->SetId("bob");
    bob->SetName("Bob Stone");
    ContactEditor editor;
    QSignalSpy contact(&editor, &ContactEditor::contactChanged);
    QSignalSpy id(&editor, &ContactEditor::contactIdChanged);
    QSignalSpy initials(&editor, &ContactEditor::initialsChanged);
    editor.setContact(bob.data());
    QCOMPARE(editor.contactId(), QString("bob"));
    QCOMPARE(editor.getInitials(), QString("BS"));
    // Binding the contact that is already bound must be silent, so the count stays at 1.
    editor.setContact(bob.data());
    QCOMPARE(contact.count(), 1);
    editor.setContact(nullptr);
    QCOMPARE(contact.count(), 2);
    QCOMPARE(id.count(), 2);
    QCOMPARE(initials.count(), 2);
    QVERIFY(editor.contactId().isEmpty());
    QVERIFY(editor.getInitials().isEmpty());
    editor.setName("Nobody"); // nothing bound: nothing happens
    QCOMPARE(bob->GetName(), QString("Bob Stone"));
}

// Each row gives a type code and the code the contact must hold afterwards. Codes 4, 1 and 8 pass
// through, while 6, 7, 11 and 12 are stored as 2, so a type that is not allowed still keeps its
// number.
void TestContactEditor::storesOnlyTypesTheFormMaySet_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::newRow("home fax kept") << 4 << 4;
    QTest::newRow("work kept") << 1 << 1;
    QTest::newRow("sip kept") << 8 << 8;
    QTest::newRow("fax becomes mobile") << 6 << 2;
    QTest::newRow("inner becomes mobile") << 7 << 2;
    QTest::newRow("e-mail becomes mobile") << 11 << 2;
    QTest::newRow("unknown becomes mobile") << 12 << 2;
}

void TestContactEditor::storesOnlyTypesTheFormMaySet()
{
    QFETCH(int, given);
    QFETCH(int, stored);
    const IContactPtr amy = Contact::Create();
    amy->SetType(Personal);
    ContactEditor editor;
    editor.setContact(amy.data());
    editor.addContactNumber(given, "79001234567");
    QCOMPARE(amy->GetPhoneNumbers().size(), 1);
    QCOMPARE(amy->GetPhoneNumbers().first()->GetType(), stored);
    // Replacing the type must not leave a note in the number's comment.
    QVERIFY(amy->GetPhoneNumbers().first()->GetComment().isEmpty());
}

// For an external contact a SIP address goes into the phone list with type 8, the code the table
// above calls sip, and the list of SIP ids stays empty.
void TestContactEditor::directorySipIdIsAPhoneNumber()
{
    const IContactPtr dan = Contact::Create();
    dan->SetType(External);
    ContactEditor editor;
    editor.setContact(dan.data());
    editor.addSipNumber("dan@pbx.invalid");
    QCOMPARE(dan->GetSipIds().size(), 0);
    QCOMPARE(dan->GetPhoneNumbers().size(), 1);
    QCOMPARE(dan->GetPhoneNumbers().first()->GetType(), 8);
}

void TestContactEditor::serviceContactIsShownWithoutACopy()
{
    // Has to exist before the contact is bound, as the message it looks for would be logged during
    // that call.
    kstest::CapturingLogger logger;
    ServiceContact employee;
    ContactEditor editor;
    editor.setContact(&employee);
    QVERIFY(!editor.hasChanges());
    QVERIFY(!logger.contains(QStringLiteral("clone operation is undefined")));
    // Unbinding has to work as well when no copy was ever made.
    editor.setContact(nullptr);
}

void TestContactEditor::copyTellsUnsavedChanges()
{
    const IContactPtr amy = Contact::Create();
    amy->SetType(Personal);
    amy->SetName("Amy");
    ContactEditor editor;
    editor.setContact(amy.data());
    // With true as the second argument the edit stays in the editor: the contact is still "Amy" at
    // the end. Setting the name it already has does not count as a change.
    editor.setName("Amy", true);
    QVERIFY(!editor.hasChanges());
    editor.setName("Amelia", true);
    QVERIFY(editor.hasChanges());
    QCOMPARE(amy->GetName(), QString("Amy"));
}

void TestContactEditor::smsAndFaxByNumberAndRights_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("feature");
    QTest::addColumn<bool>("sms");
    QTest::addColumn<bool>("fax");
    // SMS needs right 13. Fax needs 7, 13 and the profile's feature together, which is why the row
    // holding just right 7 expects neither.
    const QList<int> all { 7, 13 };
    QTest::newRow("outside number, every right")
        << "+7 495 123-45-67" << all << true << true << true;
    QTest::newRow("without the profile's feature")
        << "+74951234567" << all << false << true << false;
    QTest::newRow("without the fax right")
        << "+74951234567" << QList<int> { 13 } << true << true << false;
    QTest::newRow("without the chat right")
        << "+74951234567" << QList<int> { 7 } << true << false << false;
    QTest::newRow("inner number") << "1024" << all << true << false << false;
    QTest::newRow("not a phone number") << "bob@example.org" << all << true << false << false;
}

void TestContactEditor::smsAndFaxByNumberAndRights()
{
    QFETCH(QString, number);
    QFETCH(QList<int>, rights);
    QFETCH(bool, feature);
    ContactEditor editor;
    // With no callbacks set, both answers are false even for numbers that are allowed later.
    QVERIFY(!editor.isSmsAvailable(number)); // nothing is allowed before the rights are given
    QVERIFY(!editor.isFaxAvailable(number));
    Models::NumberAvailability availability;
    availability.hasAccessRight = [rights](int right) { return rights.contains(right); };
    // Answers yes to feature 8 and no to any other, so a query with a different code would make
    // the first row fail its fax check.
    availability.hasChatFeature = [feature](int asked) { return feature && asked == 8; };
    editor.setNumberAvailability(availability);
    QTEST(editor.isSmsAvailable(number), "sms");
    QTEST(editor.isFaxAvailable(number), "fax");
}

QTEST_MAIN(TestContactEditor)
#include "tst_contacteditor.moc"
