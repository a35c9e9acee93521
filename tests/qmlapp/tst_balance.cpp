/*
 * Tests BalanceManager on two levels. Data tables feed its static helpers, which format an amount
 * and turn a currency code into a sign. The manager itself is then given a fake balance object,
 * whose changed signal makes it compute both texts again; that object and the sign-out reach it
 * through methods invoked by name. The last case tops up without a session and reads the opened
 * link and the sent event from the test client.
 */
#include <QtTest/QtTest>

#include "callfixture.h"
#include "kschat/ibalance.h"
#include "qmlapp/services/balancemanager.h"

using QmlApp::BalanceManager;

namespace {

// Writing the fields directly is silent and suits the state before the object is handed over; Set
// also emits changed, as a listening manager needs.
class FakeBalance final : public ks::chat::IBalance
{
    Q_OBJECT

public:
    bool has = true;
    double amount = 0;
    QString currency;

    bool HasBalance() const override { return has; }
    double GetAmount() const override { return amount; }
    QString GetCurrency() const override { return currency; }
    void Set(double value, const QString &code)
    {
        amount = value;
        currency = code;
        // Emitted after both fields are written, so a listener never reads a new amount with an
        // old currency.
        emit changed();
    }
};

// The no-break space between groups of three digits, built from its code because in a literal it
// looks like an ordinary space.
const QString Nbsp(QChar(0x00A0));

} // namespace

class TestBalance : public QObject
{
    Q_OBJECT

private slots:
    void amounts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // Rounded to "1234567.89" first, then grouped leftwards from the point: 567, 234, 1.
        QTest::newRow("millions") << 1234567.891 << "1" + Nbsp + "234" + Nbsp + "567.89";
        QTest::newRow("hundreds") << 123.4 << "123.40";
        QTest::newRow("negative") << -1234.5 << "-1" + Nbsp + "234.50";
        // The minus sign is not a digit: "-123" has four characters but gets no separator after
        // the sign.
        QTest::newRow("negative hundreds") << -123.0 << "-123.00";
        QTest::newRow("thousand") << 1000.0 << "1" + Nbsp + "000.00";
        QTest::newRow("zero") << 0.0 << "0.00";
    }
    void amounts()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        // The helper takes text, so the rounding to two decimals is done here, before the call.
        QCOMPARE(BalanceManager::FormatBalanceAmount(QString::number(amount, 'f', 2)), text);
    }

    void currencySigns_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sign");
        // An empty code gives the same sign as RUB; followsTheBalanceObject relies on this when it
        // sets an empty currency.
        QTest::newRow("empty") << ""
                               << "₽";
        QTest::newRow("RUB") << "RUB"
                             << "₽";
        QTest::newRow("USD") << "USD"
                             << "$";
        QTest::newRow("EUR") << "EUR"
                             << "€";
        QTest::newRow("UAH") << "UAH"
                             << "₴";
        QTest::newRow("JPY") << "JPY"
                             << "¥";
        QTest::newRow("KZT") << "KZT"
                             << "₸";
        QTest::newRow("HUF") << "HUF"
                             << "ƒ";
        QTest::newRow("GBP") << "GBP"
                             << "£";
        QTest::newRow("ILS") << "ILS"
                             << "₪";
        QTest::newRow("CNY") << "CNY"
                             << "¥";
        // A code without a sign of its own comes back unchanged.
        QTest::newRow("unknown") << "CHF"
                                 << "CHF";
    }
    void currencySigns()
    {
        QFETCH(QString, code);
        QFETCH(QString, sign);
        QCOMPARE(BalanceManager::GetCurrencySymbol(code), sign);
    }

    void followsTheBalanceObject()
    {
        calltest::Client client;
        calltest::Context context(client);
        BalanceManager manager(&context, nullptr);
        QSignalSpy balance(&manager, &BalanceManager::balanceChanged);
        QSignalSpy currency(&manager, &BalanceManager::currencyChanged);
        FakeBalance account;
        account.amount = 1500.5;
        account.currency = QStringLiteral("EUR");
        // Invoked by name, so the compiler does not check the call; invokeMethod returns false
        // when no method matches the name and argument type, hence the QVERIFY.
        QVERIFY(QMetaObject::invokeMethod(
            &manager, "setBalanceData", Q_ARG(ks::chat::IBalance *, &account)));
        QCOMPARE(manager.balance(), "1" + Nbsp + "500.50");
        QCOMPARE(manager.currency(), QStringLiteral("€"));
        QCOMPARE(balance.size(), 1);
        QCOMPARE(currency.size(), 1);
        // Without a signed-in user there are no rights to show or top it up.
        QVERIFY(!manager.balanceViewAvailable());
        QVERIFY(!manager.balanceReplenishAvailable());

        // The same object again recomputes nothing; its change recomputes all.
        QVERIFY(QMetaObject::invokeMethod(
            &manager, "setBalanceData", Q_ARG(ks::chat::IBalance *, &account)));
        QCOMPARE(balance.size(), 1);
        account.Set(-20, QString());
        QCOMPARE(manager.balance(), QStringLiteral("-20.00"));
        QCOMPARE(manager.currency(), QStringLiteral("₽"));

        // Signing out empties the amount but keeps the sign.
        QVERIFY(QMetaObject::invokeMethod(&manager, "onUnregistered"));
        QCOMPARE(manager.balance(), QString());
        QCOMPARE(manager.currency(), QStringLiteral("₽"));

        // The manager still listens to the object after signing out. With HasBalance false the
        // sign becomes empty, although the object now names USD.
        account.has = false;
        account.Set(1, QStringLiteral("USD"));
        QCOMPARE(manager.currency(), QString());
    }

    void topUpOpensTheFixedPageWithoutASession()
    {
        calltest::Client client;
        calltest::Context context(client);
        BalanceManager manager(&context, nullptr);
        manager.replenishAccount();
        QCOMPARE(client.opened().size(), 1);
        // Only the scheme and the path are compared; the host is left open.
        QCOMPARE(client.opened().at(0).scheme(), QStringLiteral("https"));
        QCOMPARE(client.opened().at(0).path(), QStringLiteral("/recharges"));
        QCOMPARE(client.events(), QStringList { "promo/top_up_balance" });
    }
};

QTEST_MAIN(TestBalance)

#include "tst_balance.moc"
