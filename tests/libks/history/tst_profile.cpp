/*
 * Checks the helpers that read the current profile out of a chat session, first with a null
 * session and then with a signed-in one. The signed-in test runs once per permission set against a
 * simulated chat service, using an account whose user id is 0 and whose first name is empty, so
 * that values easily taken for missing are covered.
 */
#include <QtTest/QTest>

#include "kschat/kschattesting.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "support/temphome.h"

using namespace ks::gui::history;

namespace {

class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    void withoutSession()
    {
        const ks::chat::ISessionPtr none;
        QVERIFY(!GetProfile(none) && !GetPermissions(none));
        QVERIFY(GetCurrentAccount(none).isEmpty() && GetProfileUserId(none).isEmpty());
        QVERIFY(GetProfileEmail(none).isEmpty() && GetProfileNumber(none).isEmpty());
        QVERIFY(GetProfileInfoForReport(none).isEmpty());
        QVERIFY(!IsProfileFeatureEnabled(none) && !HasAdditionalSettingsAccess(none));
    }

    void signedIn_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<bool>("access");
        QTest::newRow("both") << QStringList { "paid_services_access", "additional_settings" }
                              << true;
        QTest::newRow("paid only") << QStringList { "paid_services_access" } << false;
        QTest::newRow("settings only") << QStringList { "additional_settings" } << false;
    }
    void signedIn()
    {
        QFETCH(QStringList, permissions);
        kstest::TempHome home;
        ks::chat::test::Controller service;
        service.Reset();
        auto account = kschattest::Alice();
        // Zero counts as a real id: the helper must give "0", not the empty string it gives
        // without a session.
        account.user.userId = 0;
        account.user.firstName.clear();
        service.AddAccount(account);
        service.SetPermissions(account.user.account, permissions, false);
        const auto session = kschattest::MakeSession(home.path() + "/alice");
        QVERIFY(kschattest::LogIn(session, account));

        QCOMPARE(GetCurrentAccount(session), account.user.account);
        QCOMPARE(GetProfileUserId(session), QStringLiteral("0"));
        QCOMPARE(GetProfileEmail(session), account.user.email);
        QCOMPARE(GetProfileNumber(session), account.number);
        // With the first name cleared, the last name stands alone, with no space before it.
        QCOMPARE(GetProfileInfoForReport(session), QStringLiteral("Archer"));
        // Polled because the permissions may reach the session after the sign-in. Access needs
        // both permissions, so either one alone gives false.
        QTRY_COMPARE(
            HasAdditionalSettingsAccess(session), QTest::currentDataTag() == QLatin1String("both"));
        QTEST(HasAdditionalSettingsAccess(session), "access");
    }
};

} // namespace

QTEST_MAIN(TestProfile)

#include "tst_profile.moc"
