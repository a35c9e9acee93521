/*
 * Tests the promotion banners and links with every outside effect replaced by a recorder. The
 * sources function builds the callbacks that Promotions works through: permissions, product,
 * profile, resolver, opening of links and events. A test sets the resolver's answer or the stored
 * banner step, calls an action and reads the profile, the opened links, the events and the address
 * the resolver was asked for. The callbacks share the members of the test object, which init
 * renews before each test and each data row.
 */
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "libks/webservices/weblinks.h"
#include "qmlapp/services/promotions.h"
#include "settings/profilesettings/profilesettings.h"
#include "vpbx/ipersonalaccounturlresolver.h"

using QmlApp::Promotions;

// Named: the test class holds these types.
namespace promotions_test {

/// Answers each resolution with what the test sets: the ticketed link or the fallback.
class PromotionsResolver : public ks::vpbx::IPersonalAccountUrlResolver
{
public:
    QUrl url;
    QUrl fallback;
    QUrl answer;
    bool answerIsFallback = false;

    void SetUrls(const QUrl &target, const QUrl &fallbackUrl) override
    {
        // Kept so that a test can tell which page was asked for; an empty url means the resolver
        // was not used.
        url = target;
        fallback = fallbackUrl;
    }
    void SetResolveTimeout(int) override { }
    // Answers at once with the preset values, whatever SetUrls was given. That is why the tests
    // can check the opened links right after an action, without waiting.
    void ResolveUrl() override { emit urlResolved(answer, answerIsFallback); }
};

} // namespace promotions_test

using namespace promotions_test;

class TestPromotions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void smsBannerCountsSentMessagesUntilClosed();
    void withoutAccessTheBannerStays();
    void callRecordBannerClosesOnce();
    void numberPromotion_data();
    void numberPromotion();
    void linksOpenOnlyOverTheWeb_data();
    void linksOpenOnlyOverTheWeb();
    void roomsPromotionLinks();

private:
    // With withResolver false the makeResolver callback stays empty, which is the case of having
    // no ticket service.
    Promotions::Sources sources(const QStringList &permissions, bool withResolver);

    QTemporaryDir m_dir;
    std::unique_ptr<ProfileSettings> m_profile;
    // Shared with the promotions under test: the test sets the answer on this object and reads the
    // requested address from it afterwards.
    QSharedPointer<PromotionsResolver> m_resolver;
    QList<QUrl> m_opened;
    QStringList m_events;
};

void TestPromotions::init()
{
    QVERIFY(m_dir.isValid());
    m_profile = std::make_unique<ProfileSettings>(m_dir.filePath(QStringLiteral("profile.ini")));
    // The settings file lies in a directory shared by all tests, so the banner step is put back to
    // 0 instead of relying on a new file.
    m_profile->setPromoSmsVisibility(0);
    m_resolver = QSharedPointer<PromotionsResolver>::create();
    m_opened.clear();
    m_events.clear();
}

Promotions::Sources TestPromotions::sources(const QStringList &permissions, bool withResolver)
{
    Promotions::Sources sources;
    // The list is copied into the callback, since the caller passes a temporary. The other
    // callbacks capture this, so the promotions must not outlive the test object.
    sources.hasPermission = [permissions](
                                const QString &name) { return permissions.contains(name); };
    sources.productId = [] { return QStringLiteral("p42"); };
    sources.profile = [this] { return m_profile.get(); };
    // Hands out the same resolver at each request, so the one a test has prepared is the one that
    // answers.
    if (withResolver)
        sources.makeResolver = [this] { return m_resolver; };
    sources.openUrl = [this](const QUrl &url) { m_opened.append(url); };
    sources.sendEvent = [this](const QString &category, const QString &action) {
        m_events.append(category + QLatin1Char('/') + action);
    };
    return sources;
}

void TestPromotions::smsBannerCountsSentMessagesUntilClosed()
{
    // Both permissions are needed for the banner; the next test leaves one out.
    Promotions promotions(sources({ "paid_services_access", "additional_settings" }, false));
    QSignalSpy changed(&promotions, &Promotions::showPromoChanged);
    QList<int> steps;
    QList<bool> shown;
    for (int sent = 0; sent < 4; ++sent) {
        promotions.recalculatePromoVisibility();
        steps.append(m_profile->promoSmsVisibility());
        shown.append(promotions.showSmsPromo());
    }
    // Starting from 0 the stored step grows by one per sent message and stops at 3, the step at
    // which the banner shows. The fourth message therefore changes nothing.
    QCOMPARE(steps, (QList<int> { 1, 2, 3, 3 }));
    QCOMPARE(shown, (QList<bool> { false, false, true, true }));
    // Three signals match the three stored steps, although the visible state flips only once. The
    // signal does not by itself mean that the banner appeared or went away.
    QCOMPARE(changed.size(), 3);
    promotions.recalculatePromoVisibility(true);
    // Closing moves the step from 3 to 4, which hides the banner for good; closing again keeps it
    // at 4.
    QCOMPARE(m_profile->promoSmsVisibility(), 4);
    QVERIFY(!promotions.showSmsPromo());
    promotions.recalculatePromoVisibility(true);
    QCOMPARE(m_profile->promoSmsVisibility(), 4);
}

void TestPromotions::withoutAccessTheBannerStays()
{
    // Step 3 is the one at which the banner is due, so only the missing permission can hide it.
    m_profile->setPromoSmsVisibility(3);
    m_profile->commitSpecificSettings({ QStringLiteral("PromoSmsVisibility") });
    Promotions promotions(sources({ "paid_services_access" }, false));
    QVERIFY(!promotions.showSmsPromo());
    promotions.recalculatePromoVisibility(true);
    // Closing without the access must not use up the banner: the step stays at 3 and not 4.
    QCOMPARE(m_profile->promoSmsVisibility(), 3);

    // With the access, a new page shows the banner that is due.
    Promotions granted(sources({ "paid_services_access", "additional_settings" }, false));
    QVERIFY(granted.showSmsPromo());
}

void TestPromotions::callRecordBannerClosesOnce()
{
    Promotions promotions(sources({}, false));
    QVERIFY(promotions.showCallRecordPromo());
    QSignalSpy changed(&promotions, &Promotions::showCallRecordPromoChanged);
    promotions.closeCallRecordPromo();
    promotions.closeCallRecordPromo();
    // The second close finds the banner already closed and does not signal.
    QCOMPARE(changed.size(), 1);
    QVERIFY(!promotions.showCallRecordPromo());

    // Without the recording rights the product page opens and the event is sent.
    promotions.activateCallRecordPromoLink();
    QCOMPARE(m_opened, QList<QUrl> { QUrl(ks::links::CallRecordingProductUrl()) });
    QCOMPARE(m_events, QStringList { QStringLiteral("promo/record_history") });
}

void TestPromotions::numberPromotion_data()
{
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<QString>("resolved");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QStringList>("events");
    // With the permission the resolver is asked for the shop page of product p42, its ticketed
    // answer is opened and no event is sent.
    QTest::newRow("signed-in shop of the product")
        << true << ks::links::BuyNumberUrl(QStringLiteral("p42"))
        << QStringLiteral("https://my.kavro.example/?ticket=1") << QStringList();
    // Without the permission the resolver is not asked, so its address stays empty. The shop opens
    // with no product and the event is sent instead.
    QTest::newRow("shop without the product")
        << false << QString() << ks::links::BuyNumberUrl(QString())
        << QStringList { QStringLiteral("promo/buy_number") };
}

void TestPromotions::numberPromotion()
{
    QFETCH(bool, permitted);
    QFETCH(QString, resolved);
    QFETCH(QString, opened);
    QFETCH(QStringList, events);
    m_resolver->answer = QUrl(QStringLiteral("https://my.kavro.example/?ticket=1"));
    Promotions promotions(sources(
        permitted ? QStringList { QStringLiteral("line_numbers_can_bye") } : QStringList(), true));
    promotions.activateAddNumberPromo();
    QCOMPARE(m_resolver->url.toString(), resolved);
    QCOMPARE(m_opened, QList<QUrl> { QUrl(opened) });
    QCOMPARE(m_events, events);
}

void TestPromotions::linksOpenOnlyOverTheWeb_data()
{
    QTest::addColumn<bool>("withResolver");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    // An empty "opened" column means that nothing may be opened. Plain http is accepted for a link
    // without a ticket.
    QTest::newRow("plain link") << false << QString() << false
                                << QStringLiteral("http://sms.example/x")
                                << QStringLiteral("http://sms.example/x");
    QTest::newRow("script link") << false << QString() << false
                                 << QStringLiteral("javascript:alert(1)") << QString();
    // The resolver's ticketed answer is refused over http, even though the link itself is https,
    // and the link is not opened in its place.
    QTest::newRow("ticket over http") << true << QStringLiteral("http://my.example/?t=1") << false
                                      << QStringLiteral("https://sms.example/") << QString();
    // The same scheme is accepted once the answer is marked as the fallback, which carries no
    // ticket.
    QTest::newRow("fallback over http")
        << true << QStringLiteral("http://sms.example/") << true
        << QStringLiteral("http://sms.example/") << QStringLiteral("http://sms.example/");
}

void TestPromotions::linksOpenOnlyOverTheWeb()
{
    QFETCH(bool, withResolver);
    QFETCH(QString, answer);
    QFETCH(bool, fallback);
    QFETCH(QString, link);
    QFETCH(QString, opened);
    m_resolver->answer = QUrl(answer);
    m_resolver->answerIsFallback = fallback;
    Promotions promotions(sources({}, withResolver));
    promotions.activateSmsPromoLink(link);
    // An empty string has to become an empty list; a list holding one empty QUrl would be a
    // different expectation.
    QCOMPARE(m_opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(opened) });
}

// "Подключить" opens the rooms page of the personal account, signed in; "Подробнее" the
// product page, without asking for a ticket.
void TestPromotions::roomsPromotionLinks()
{
    m_resolver->answer = QUrl(QStringLiteral("https://my.kavro.example/?ticket=1"));
    Promotions promotions(sources({}, true));
    promotions.activateConferenceProductLink();
    QCOMPARE(m_opened, QList<QUrl> { QUrl(ks::links::ConferenceRoomsProductUrl()) });
    // Has to be checked before the next action, which fills the address. It is empty because the
    // product page opened without the resolver.
    QVERIFY(m_resolver->url.isEmpty());
    promotions.activateConferenceLink();
    QCOMPARE(m_resolver->url.toString(), ks::links::ConferenceRoomsUrl());
    // One link from each action: the product page first, then the resolver's answer.
    QCOMPARE(m_opened.size(), 2);
}

QTEST_MAIN(TestPromotions)
#include "tst_promotions.moc"
