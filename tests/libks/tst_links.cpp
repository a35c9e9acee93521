/*
 * Checks the web addresses built by the ks::links functions by parsing them with QUrl instead of
 * comparing whole strings. The redirect and number shop tests are table driven: a _data slot fills
 * the rows and the slot of the same name runs once for each row. Hosts are left out of the checks,
 * so a change of host alone does not fail them.
 */
#include <QtCore/QUrlQuery>
#include <QtTest/QtTest>

#include "libks/webservices/weblinks.h"

class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void redirects_data();
    void redirects();
    void numbersShop_data();
    void numbersShop();
    void schemes();
};

void TestLinks::redirects_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("controller");
    QTest::addColumn<QString>("action");
    // A row pairs an address with the controller and action that its query must name.
    QTest::newRow("members") << ks::links::PersonalAccountMembersUrl() << "members"
                             << "index";
    QTest::newRow("recording") << ks::links::CallRecordingSettingsUrl() << "call-recording"
                               << "overview";
    QTest::newRow("rooms") << ks::links::ConferenceRoomsUrl() << "conference"
                           << "rooms";
    QTest::newRow("recharges") << ks::links::RechargesRedirectUrl() << "recharges"
                               << "index";
    QTest::newRow("sms") << ks::links::AdditionalSettingsSmsUrl() << "additional-settings"
                         << "sms";
}

void TestLinks::redirects()
{
    QFETCH(QString, url);
    QFETCH(QString, controller);
    QFETCH(QString, action);
    const QUrl parsed(url);
    QCOMPARE(parsed.scheme(), QStringLiteral("https"));
    QVERIFY(parsed.path().isEmpty());
    const QList<QPair<QString, QString>> items = QUrlQuery(parsed).queryItems();
    // Lists compare by order and length, so the controller must come before the action and no
    // further parameter may be present.
    QCOMPARE(items,
        (QList<QPair<QString, QString>> {
            { "redirect_controller", controller }, { "redirect_action", action } }));
}

void TestLinks::numbersShop_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("query");
    // Without a product the parameter is left out entirely, rather than sent as "productId=" with
    // no value.
    QTest::newRow("no product") << ""
                                << "utm_source=ks";
    // The query is compared as one string, so productId has to follow utm_source.
    QTest::newRow("product") << "42"
                             << "utm_source=ks&productId=42";
}

void TestLinks::numbersShop()
{
    QFETCH(QString, productId);
    QFETCH(QString, query);
    const QUrl url(ks::links::BuyNumberUrl(productId));
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.path(), QStringLiteral("/shop/numbers"));
    QCOMPARE(url.query(), query);
}

void TestLinks::schemes()
{
    // Only the end is compared, which leaves the scheme and host open.
    QVERIFY(ks::links::CallRecordingProductUrl().endsWith(
        QStringLiteral("/products/vpbx/features/call-recording/?utm_source=ks")));
    QCOMPARE(
        QUrl(ks::links::GooglePlayUrl()).query(), QStringLiteral("id=com.kavrotele.ksolvek&hl=ru"));
    QVERIFY(QUrl(ks::links::AppStoreUrl()).path().startsWith(QStringLiteral("/ru/app/")));
    // A colon would mean that a scheme or a port had slipped into what must be a bare domain.
    QVERIFY(!ks::links::DefaultSipDomain().contains(QLatin1Char(':')));
    for (const QString &url : { ks::links::LoginHelpUrl(), ks::links::BalanceRechargeUrl(),
             ks::links::MembersPageUrl(), ks::links::ClientProductUrl() })
        QCOMPARE(QUrl(url).scheme(), QStringLiteral("https"));
}

QTEST_MAIN(TestLinks)

#include "tst_links.moc"
