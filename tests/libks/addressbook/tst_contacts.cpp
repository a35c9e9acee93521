/*
 * Exercises a single contact through the IContact interface: creation, choice of title, setters,
 * number lists, comparison, assignment, cloning and the avatar file. The tests build their own
 * contacts with Contact::Create or MakeFilled, so they share no state and can run in any order.
 * Where change notices matter, a Signals object is attached after the set-up, and its three counts
 * are compared together.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "support/temphome.h"

using namespace ks::addressbook;

namespace {

// Counts the three change signals of one contact.
struct Signals
{
    // Counting starts here, so changes made to the contact before construction do not show up in
    // the counts.
    explicit Signals(IContact *contact)
        : data(contact, &IContact::contactDataUpdated)
        , avatar(contact, &IContact::contactAvatarUpdated)
        , updated(contact, &IContact::contactUpdated)
    {
    }

    // The order is data, avatar, updated: { 3, 0, 3 } means three data changes, no avatar change
    // and three general updates.
    QList<qsizetype> counts() const { return { data.count(), avatar.count(), updated.count() }; }

    QSignalSpy data;
    QSignalSpy avatar;
    QSignalSpy updated;
};

// Two different phone numbers are needed so that equality() can swap them. No avatar path is set,
// so comparisons of these contacts fall back on the generated image and its colour.
IContactPtr MakeFilled()
{
    IContactPtr contact = Contact::Create();
    contact->SetName(QStringLiteral("Анна Петрова"));
    contact->SetCompany(QStringLiteral("Кавро"));
    contact->AddPhoneNumber(
        CreateContactNumber(QStringLiteral("+7 916 123-45-67"), NumberType::Mobile));
    contact->AddPhoneNumber(CreateContactNumber(QStringLiteral("101"), NumberType::Inner));
    contact->AddSipId(CreateContactNumber(QStringLiteral("anna@example.org"), NumberType::Sip));
    contact->AddEMail(CreateContactNumber(QStringLiteral("anna@example.org"), NumberType::EMail));
    contact->SetBirthday(QDate(1990, 5, 17));
    return contact;
}

} // namespace

class ContactsTest : public QObject
{
    Q_OBJECT

private slots:
    void newContact()
    {
        const IContactPtr a = Contact::Create();
        const IContactPtr b = Contact::Create();
        QCOMPARE(a->GetType(), 12);
        QCOMPARE(a->GetStatus(), 4);
        // A UUID written in braces has this length: 32 hex digits, four hyphens and two braces.
        QCOMPARE(a->GetId().size(), 38);
        QVERIFY(a->GetId().startsWith(QLatin1Char('{')));
        QVERIFY(a->GetId() != b->GetId());
        QVERIFY(a->GetTitle().isEmpty());
        QVERIFY(GetAvatarColors(false).contains(a->GetAvatarColor()));
        QVERIFY(a->IsAvatarEmpty());
        // An empty avatar still yields a picture: a generated one of 200 by 200.
        QCOMPARE(a->GetAvatar(true).size(), QSize(200, 200));
    }

    void title_data()
    {
        // title() reads the fields by position, so the order of the six strings in a row matters.
        QTest::addColumn<QStringList>("fields"); // name, phone, sip, email, company, job
        QTest::addColumn<QString>("title");
        // Going down the rows, one more field is blanked from the left, so the expected title is
        // the first field that still has text.
        QTest::newRow("name") << QStringList { "Ann", "1", "s", "e", "c", "j" } << "Ann";
        QTest::newRow("phone") << QStringList { "", "1", "s", "e", "c", "j" } << "1";
        QTest::newRow("sip") << QStringList { "", "", "s", "e", "c", "j" } << "s";
        QTest::newRow("email") << QStringList { "", "", "", "e", "c", "j" } << "e";
        QTest::newRow("company") << QStringList { "", "", "", "", "c", "j" } << "c";
        QTest::newRow("job") << QStringList { "", "", "", "", "", "j" } << "j";
        QTest::newRow("nothing") << QStringList { "", "", "", "", "", "" } << "";
    }

    void title()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, title);
        const IContactPtr contact = Contact::Create();
        contact->SetName(fields.at(0));
        // An empty string means that no number is added at all, which leaves the list empty
        // instead of holding a blank number.
        if (!fields.at(1).isEmpty())
            contact->AddPhoneNumber(CreateContactNumber(fields.at(1), NumberType::Mobile));
        if (!fields.at(2).isEmpty())
            contact->AddSipId(CreateContactNumber(fields.at(2), NumberType::Sip));
        if (!fields.at(3).isEmpty())
            contact->AddEMail(CreateContactNumber(fields.at(3), NumberType::EMail));
        contact->SetCompany(fields.at(4));
        contact->SetJobTitle(fields.at(5));
        QCOMPARE(contact->GetTitle(), title);
    }

    void settersSignalOnlyRealChanges()
    {
        const IContactPtr contact = Contact::Create();
        Signals spy(contact.data());
        QVERIFY(contact->SetName(QStringLiteral("Ann")));
        // Setting the value it already has still returns true: the result says that the value
        // holds, not that it changed.
        QVERIFY(contact->SetName(QStringLiteral("Ann")));
        QVERIFY(contact->SetBirthday(QDate(2000, 1, 1)));
        QVERIFY(contact->SetBirthday(QDate(2000, 1, 1)));
        QVERIFY(contact->SetFavorite(true));
        QVERIFY(contact->SetFavorite(true));
        QVERIFY(contact->SetFavoriteValue(3));
        // Seven calls give three notices: name, birthday and favourite count once each, their
        // repeats are silent, and so is SetFavoriteValue.
        QCOMPARE(spy.counts(), (QList<qsizetype> { 3, 0, 3 }));
    }

    void numberLists()
    {
        const IContactPtr contact = Contact::Create();
        const IContactNumberPtr number =
            CreateContactNumber(QStringLiteral("123"), NumberType::Mobile);
        Signals spy(contact.data());
        QVERIFY(!contact->AddPhoneNumber({}));
        QVERIFY(contact->AddPhoneNumber(number));
        // The same number object may be added twice and is then held twice; there is no check for
        // duplicates.
        QVERIFY(contact->AddPhoneNumber(number));
        // The list holds two entries here, so 5 and -1 both lie outside the valid indexes 0 and 1
        // and are refused.
        QVERIFY(!contact->RemovePhoneNumber(5));
        QVERIFY(!contact->RemovePhoneNumber(-1));
        // Removal goes by object, not by content: a new number with the same text and type is not
        // found.
        QVERIFY(!contact->RemovePhoneNumber(
            CreateContactNumber(QStringLiteral("123"), NumberType::Mobile)));
        // Takes out one of the two entries and leaves the other in place.
        QVERIFY(contact->RemovePhoneNumber(number));
        QCOMPARE(contact->GetPhoneNumbers().size(), 1);
        QVERIFY(contact->GetPhoneNumbers().constFirst() == number);
        // There are no SIP ids to clear, so this sends no signal.
        contact->ClearSipIds();
        contact->ClearPhoneNumbers();
        // The four changes are two additions, one removal and one clearing of the phone list.
        // Refused calls add nothing.
        QCOMPARE(spy.counts(), (QList<qsizetype> { 4, 0, 4 }));
        QCOMPARE(contact->CreatePhoneNumber()->GetType(), int(NumberType::Home));
    }

    void equality()
    {
        const IContactPtr a = MakeFilled();
        const IContactPtr b = a->Clone();
        QVERIFY(*a == *b);
        // Type, id and favourite value are not part of the comparison, so the two stay equal.
        b->SetType(Personal);
        b->SetId(QStringLiteral("other"));
        b->SetFavoriteValue(9);
        QVERIFY(*a == *b);

        const IContactPtr reordered = a->Clone();
        // A copy of the list, taken before the clearing, keeps both numbers at hand for adding
        // them back in reverse.
        const auto phones = reordered->GetPhoneNumbers();
        reordered->ClearPhoneNumbers();
        reordered->AddPhoneNumber(phones.at(1));
        reordered->AddPhoneNumber(phones.at(0));
        QVERIFY(!(*a == *reordered));

        // Without an avatar file the generated images differ by colour.
        const IContactPtr recoloured = a->Clone();
        recoloured->SetAvatarColor(QColor(1, 2, 3));
        QVERIFY(!(*a == *recoloured));
    }

    void assignment()
    {
        const IContactPtr source = MakeFilled();
        const IContactPtr target = Contact::Create();
        target->SetType(Personal);
        // Colours are picked per contact at creation and count in the comparison, so they are made
        // the same before the two contacts are expected to be equal.
        target->SetAvatarColor(source->GetAvatarColor());
        const QString id = target->GetId();
        {
            Signals spy(target.data());
            *target = *source;
            // Many fields change at once, yet each signal comes once for the whole assignment, not
            // once per field.
            QCOMPARE(spy.counts(), (QList<qsizetype> { 1, 1, 1 }));
        }
        QVERIFY(*target == *source);
        // Assignment copies the content but leaves the target its own id and type; 0 is the
        // Personal set above.
        QCOMPARE(target->GetId(), id);
        QCOMPARE(target->GetType(), 0);
        // The numbers are copied into new objects, so the two contacts do not share them.
        QVERIFY(target->GetPhoneNumbers().constFirst() != source->GetPhoneNumbers().constFirst());

        Signals again(target.data());
        *target = *source;
        // The content is already equal, so a second assignment announces nothing.
        QCOMPARE(again.counts(), (QList<qsizetype> { 0, 0, 0 }));
    }

    void cloneKeepsIdentity()
    {
        const IContactPtr source = MakeFilled();
        source->SetType(Personal);
        const IContactPtr clone = source->Clone();
        // Unlike assignment, Clone carries over the id and the type as well.
        QCOMPARE(clone->GetId(), source->GetId());
        QCOMPARE(clone->GetType(), 0);
        QCOMPARE(clone->GetAvatarColor(), source->GetAvatarColor());
        QCOMPARE(clone->GetEMails().size(), 1);
    }

    void avatarFile()
    {
        kstest::TempHome home;
        const QString path = QDir::home().filePath(QStringLiteral("a.png"));
        // 10 by 10 tells the photo apart from the generated 200 by 200 image.
        QImage photo(10, 10, QImage::Format_ARGB32);
        photo.fill(Qt::red);
        QVERIFY(photo.save(path));
        const IContactPtr contact = Contact::Create();
        contact->SetAvatarPath(path);
        QVERIFY(!contact->IsAvatarEmpty());
        QCOMPARE(contact->GetAvatar(false).size(), QSize(10, 10));
        // The path stays set and no setter is called, yet both answers below change: they depend
        // on what the file holds when asked, not on what it held when the path was set.
        QFile(path).resize(3); // no longer an image
        QVERIFY(contact->IsAvatarEmpty());
        QCOMPARE(contact->GetAvatar(false).size(), QSize(200, 200));
    }
};

QTEST_MAIN(ContactsTest)
#include "tst_contacts.moc"
