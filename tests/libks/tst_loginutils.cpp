/*
 * Checks the input rules of LoginUtils with tables of accepted and refused texts: the kind of user
 * ID, password strength and personal account numbers. Rows often come in pairs that differ in one
 * detail, so a failure points to the rule that changed. The functions are called directly and need
 * no sign-in.
 */
#include <QtTest/QtTest>

#include "libks/login/loginutils.h"

using ks::login::LoginUtils;

class TestLoginUtils : public QObject
{
    Q_OBJECT

private slots:
    void userIdType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::newRow("phone") << QStringLiteral("+7(912)345-67-89")
                               << int(LoginUtils::UserIdType_Phone);
        // Same number as above, but blanks are not accepted as separators, while the plus sign,
        // brackets and hyphens are.
        QTest::newRow("phone with blanks")
            << QStringLiteral("+7 912 345 67 89") << int(LoginUtils::UserIdType_Unknown);
        // Five digits are the fewest that count as a phone number; "1234" in the next row is
        // already unknown.
        QTest::newRow("five digits")
            << QStringLiteral("12345") << int(LoginUtils::UserIdType_Phone);
        QTest::newRow("four digits")
            << QStringLiteral("1234") << int(LoginUtils::UserIdType_Unknown);
        QTest::newRow("e-mail with port")
            << QStringLiteral("User@Example.com:5060") << int(LoginUtils::UserIdType_EMail);
        // A port may follow the address, but 0 is not a valid one and makes the whole text
        // unknown.
        QTest::newRow("e-mail with port 0")
            << QStringLiteral("user@example.com:0") << int(LoginUtils::UserIdType_Unknown);
        QTest::newRow("virtual-PBX login")
            << QStringLiteral("123/operator") << int(LoginUtils::UserIdType_VpbxLogin);
    }

    void userIdType()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        // Compared as int, the type of the data column, so the enum needs no registration with the
        // meta-type system.
        QCOMPARE(int(LoginUtils::instance()->ParseUserIdType(text)), type);
    }

    void password_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("prohibited");
        QTest::addColumn<bool>("valid");
        QTest::newRow("all classes") << QStringLiteral("aB3!xyzw") << QString() << true;
        QTest::newRow("no special") << QStringLiteral("aB3cxyzw") << QString() << false;
        // Same password as in the first row; only the prohibited list differs, and it contains the
        // one special character used.
        QTest::newRow("prohibited special")
            << QStringLiteral("aB3!xyzw") << QStringLiteral("!") << false;
        // A character outside ASCII counts as special too. It is added by its code point, which
        // keeps the source independent of the file's encoding.
        QTest::newRow("numero sign")
            << QStringLiteral("aB3xyzw") + QChar(0x2116) << QString() << true;
        QTest::newRow("too short") << QStringLiteral("aB3!xyz") << QString() << false;
        // Exactly 20 characters, the upper limit passed below; the next row has 21. The row above
        // has 7, one less than the minimum of 8.
        QTest::newRow("longest") << QStringLiteral("aB3!xyzwxyzwxyzwxyzw") << QString() << true;
        QTest::newRow("too long") << QStringLiteral("aB3!xyzwxyzwxyzwxyzwx") << QString() << false;
    }

    void password()
    {
        QFETCH(QString, password);
        QFETCH(QString, prohibited);
        QFETCH(bool, valid);
        QCOMPARE(LoginUtils::instance()->IsPasswordValid(password, 8, 20, prohibited), valid);
    }

    void personalAccount()
    {
        LoginUtils *utils = LoginUtils::instance();
        // Eight digits beginning with 165 pass. The next two lines change one thing each: the
        // beginning to 164, then the length to nine digits.
        QVERIFY(utils->IsPersonalAccountValid(QStringLiteral("16512345")));
        QVERIFY(!utils->IsPersonalAccountValid(QStringLiteral("16412345")));
        QVERIFY(!utils->IsPersonalAccountValid(QStringLiteral("165123456")));
        // A null argument must give false, so callers without a session get no balance view and no
        // promotion.
        QVERIFY(!ks::login::IsBalanceViewAllowed(nullptr));
        QVERIFY(!ks::login::IsCallRecordPromoAllowed(nullptr));
    }
};

QTEST_GUILESS_MAIN(TestLoginUtils)
#include "tst_loginutils.moc"
