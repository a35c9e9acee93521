/*
 * Checks the rules that the contact number classes apply when a type, a number or a comment is set
 * on them. Make builds an empty number of a chosen class, and the table-driven tests push values
 * through the common interface and read back what was stored. The rest covers how the kind follows
 * the text, how assignment between different classes adapts the data, and what takes part in
 * equality.
 */
#include <QtTest/QTest>

#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/emailcontactnumber.h"
#include "libks/addressbook/externalemailnumber.h"
#include "libks/addressbook/externalphonenumber.h"
#include "libks/addressbook/personalemailnumber.h"
#include "libks/addressbook/personalphonenumber.h"
#include "libks/addressbook/sipcontactnumber.h"

using namespace ks::addressbook;

namespace {

// The values travel through the test tables as int and come back as the argument of Make, hence
// the int() casts in the rows.
enum Class { Plain, EMail, ExternalEMail, ExternalPhone, PersonalPhone, PersonalEMail, SipId };

// The phone classes and the personal e-mail start from 12, the unknown type, so a type read later
// was produced by the class and not by a value chosen here.
IContactNumberPtr Make(int which)
{
    switch (which) {
    case Plain:
        return CreateContactNumber({}, NumberType::Unknown);
    case EMail:
        return EMailContactNumber::Create({});
    case ExternalEMail:
        return ExternalEMailNumber::Create({});
    case ExternalPhone:
        return ExternalPhoneNumber::Create({}, 12);
    case PersonalPhone:
        return PersonalPhoneNumber::Create({}, 12);
    case PersonalEMail:
        return PersonalEMailNumber::Create({}, 12);
    default:
        // SipId has no case of its own and is built here, which also gives every path a return
        // value.
        return SipContactNumber::Create({});
    }
}

} // namespace

class NumbersTest : public QObject
{
    Q_OBJECT

private slots:
    void types_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::newRow("plain keeps inner") << int(Plain) << 7 << 7;
        QTest::newRow("plain unknown -> home") << int(Plain) << 12 << 0;
        QTest::newRow("sip always sip") << int(SipId) << 2 << 8;
        QTest::newRow("email always email") << int(EMail) << 0 << 11;
        // A type that the class does not offer is replaced by a related one instead of being
        // refused. External phones have one fax type, so 5 and 4 both become 6, while personal
        // phones turn 6 into 5.
        QTest::newRow("external phone work -> home") << int(ExternalPhone) << 1 << 0;
        QTest::newRow("external phone work fax -> fax") << int(ExternalPhone) << 5 << 6;
        QTest::newRow("external phone home fax -> fax") << int(ExternalPhone) << 4 << 6;
        QTest::newRow("personal phone fax -> work fax") << int(PersonalPhone) << 6 << 5;
        QTest::newRow("personal phone unknown -> work") << int(PersonalPhone) << 12 << 1;
        QTest::newRow("personal phone mobile") << int(PersonalPhone) << 2 << 2;
        QTest::newRow("personal email sip -> work") << int(PersonalEMail) << 8 << 1;
    }

    void types()
    {
        QFETCH(int, which);
        QFETCH(int, given);
        QFETCH(int, stored);
        const IContactNumberPtr number = Make(which);
        // True is expected even where another type than the given one is stored, so callers must
        // read the type back to learn the outcome.
        QVERIFY(number->SetType(given));
        QCOMPARE(number->GetType(), stored);
        QVERIFY(number->GetAvailableTypes().contains(number->GetDefaultType()));
        QCOMPARE(number->IsExternal(), which == ExternalPhone || which == ExternalEMail);
    }

    // The kept column is the length left after cleaning; -1 marks the class that stores the text
    // exactly as given, with its outer blanks.
    void textCleaning_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("kept");
        QTest::newRow("plain unchanged") << int(Plain) << -1;
        QTest::newRow("personal phone 50") << int(PersonalPhone) << 50;
        QTest::newRow("personal email 50") << int(PersonalEMail) << 50;
        QTest::newRow("external phone 255") << int(ExternalPhone) << 255;
        QTest::newRow("external email 255") << int(ExternalEMail) << 255;
    }

    void textCleaning()
    {
        QFETCH(int, which);
        QFETCH(int, kept);
        // 300 characters exceed both limits, 50 and 255, so each cut is visible. The blanks around
        // them show that trimming comes before cutting: otherwise two of the kept characters would
        // be blanks.
        const QString core = QString(300, QLatin1Char('7'));
        const QString text = QStringLiteral("  ") + core + QStringLiteral(" ");
        const IContactNumberPtr number = Make(which);
        number->SetNumber(text);
        number->SetComment(text);
        QCOMPARE(number->GetNumber(), kept < 0 ? text : core.left(kept));
        const bool externalComment = which == ExternalPhone || which == ExternalEMail;
        // Comments follow another rule than numbers: the personal classes cut the number to 50 but
        // leave the comment untouched, and only the external ones clean both.
        QCOMPARE(number->GetComment(), externalComment ? core.left(255) : text);
    }

    // An untouched number reports 12, whereas passing 12 to SetType on a plain number stores 0, as
    // the types table shows.
    void neverTypedReportsUnknown() { QCOMPARE(ContactNumber().GetType(), 12); }

    void kindFollowsText()
    {
        const IContactNumberPtr number =
            CreateContactNumber(QStringLiteral("alice@example.org"), NumberType::Sip);
        QCOMPARE(number->GetNumberKind(), 2);
        QCOMPARE(number->GetFullNumber(), QStringLiteral("alice@example.org"));
        number->SetNumber(QStringLiteral("+7 916 123-45-67"));
        QCOMPARE(number->GetNumberKind(), 1);
        // The lower-case prefix alone makes the text a phone number, even before an address. In
        // capitals it is not recognised, and the address decides again with kind 2.
        number->SetNumber(QStringLiteral("fmc:bob@example.org"));
        QCOMPARE(number->GetNumberKind(), 1);
        number->SetNumber(QStringLiteral("FMC:bob@example.org"));
        QCOMPARE(number->GetNumberKind(), 2);
        number->SetNumber(QStringLiteral("101@kavro.net"));
        QCOMPARE(number->GetNumberKind(), 0);
    }

    void assignmentGoesThroughTargetSetters()
    {
        // 100 characters fit the external limit of 255 but not the personal limit of 50, so the
        // cut can only come from the target's own setter during the assignment. The user data is
        // carried over as it is.
        const IContactNumberPtr from = ExternalEMailNumber::Create(QString(100, QLatin1Char('a')));
        from->SetUserData(42);
        const IContactNumberPtr to = PersonalEMailNumber::Create({}, 0);
        *to = *from;
        QCOMPARE(to->GetNumber().size(), 50);
        QCOMPARE(to->GetType(), 1);
        QCOMPARE(to->GetUserData(), QVariant(42));
    }

    void equalityAndClone()
    {
        const IContactNumberPtr a = PersonalPhoneNumber::Create(QStringLiteral("123"), 2);
        const IContactNumberPtr clone = a->Clone();
        QVERIFY(*clone == *a);
        // Cloning through the interface has to keep the concrete class, or the copy would lose
        // that class's type and length rules.
        QVERIFY(dynamic_cast<PersonalPhoneNumber *>(clone.data()));
        clone->SetUserData(QStringLiteral("x"));
        QVERIFY(!(*clone == *a));
        // The user data is put back first so that the extra flag is the only difference left for
        // the last comparison.
        clone->SetUserData({});
        clone->SetExtraNumber(true);
        QVERIFY(!(*clone == *a));
    }
};

QTEST_GUILESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
