#include <QSignalSpy>
#include <QtTest/QtTest>

#include "libks/addressbook/contact.h"
#include "models/contacts/contacteditor.h"

using namespace ks::addressbook;
using Models::ContactEditor;

class TestContactEditor : public QObject
{
    Q_OBJECT

private slots:
    void bindsAndUnbinds();
    void storesOnlyTypesTheFormMaySet_data();
    void storesOnlyTypesTheFormMaySet();
    void directorySipIdIsAPhoneNumber();
    void copyTellsUnsavedChanges();
};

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
    QVERIFY(amy->GetPhoneNumbers().first()->GetComment().isEmpty());
}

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

void TestContactEditor::copyTellsUnsavedChanges()
{
    const IContactPtr amy = Contact::Create();
    amy->SetType(Personal);
    amy->SetName("Amy");
    ContactEditor editor;
    editor.setContact(amy.data());
    editor.setName("Amy", true);
    QVERIFY(!editor.hasChanges());
    editor.setName("Amelia", true);
    QVERIFY(editor.hasChanges());
    QCOMPARE(amy->GetName(), QString("Amy"));
}

QTEST_MAIN(TestContactEditor)
#include "tst_contacteditor.moc"
