// The outgoing-number selector's lines: their sections and order, the search, and a switch
// of the outgoing line on the simulated chat service with its pending state.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "models/calls/outgoingdiallinesmodel.h"
#include "support/temphome.h"

using Line = Models::OutgoingDialLinesModel::Line;
using Models::OutgoingDialLinesModel;

namespace {

// Builds a line the way the model would group it: the region is not passed in but comes from
// `regionOf(kind)`, so these tests also cover the mapping from kind to region.
Line outgoingLine(const QString &number, const QString &kind, const QString &name = {},
    const QString &comment = {})
{
    // The fields are filled by position, and the order differs from the parameters: name and
    // comment stand before kind here. Two swapped strings would still compile.
    return { number, name, comment, kind, OutgoingDialLinesModel::regionOf(kind) };
}

// Takes the list by value, so sorting leaves the caller's list as it was. Each line becomes
// "region:number", for example "SIP:sip:a@pbx", which lets one string list check sections and
// order together.
QStringList outgoingSorted(QList<Line> lines)
{
    // `std::sort` does not keep the order of equal elements, so a stable result depends on
    // `lineLessThan` telling apart two lines of one region.
    std::sort(lines.begin(), lines.end(), &OutgoingDialLinesModel::lineLessThan);
    QStringList order;
    for (const Line &line : lines)
        order.append(line.region + ':' + line.number);
    return order;
}

} // namespace

class TestOutgoingDialLines : public QObject
{
    Q_OBJECT

private slots:
    void regionsThenSipThenTollFree();
    void search_data();
    void search();
    void switchingTheLineOnTheService();
    void numberArrivingWithTheSignInIsAnnounced();
};

void TestOutgoingDialLines::regionsThenSipThenTollFree()
{
    // The kind is matched with its case: "toll-free" gives the region "8-800", sorted last, while
    // "Toll-Free" is kept as an ordinary region name and sorts among the cities.
    QList<Line> lines { outgoingLine("88005550101", "toll-free"),
        outgoingLine("sip:b@pbx", "sip-uac", "b"), outgoingLine("74952000000", "Москва"),
        outgoingLine("sip:a@pbx", "sip-uac", "a"), outgoingLine("78121000000", "Санкт-Петербург"),
        outgoingLine("74951000000", "Москва"), outgoingLine("70000000000", "Toll-Free") };
    // Region names compare by code unit: a Latin one comes before the Cyrillic ones.
    const QStringList expected { "Toll-Free:70000000000", "Москва:74951000000",
        "Москва:74952000000", "Санкт-Петербург:78121000000", "SIP:sip:a@pbx", "SIP:sip:b@pbx",
        "8-800:88005550101" };
    // Any order in, the same order out.
    for (int shift = 0; shift < lines.size(); ++shift) {
        // Seven lines and seven rotations by one: each starting order of the cycle is tried, and
        // the list is back in its first order when the loop ends.
        std::rotate(lines.begin(), lines.begin() + 1, lines.end());
        QCOMPARE(outgoingSorted(lines), expected);
    }
    // A reversal gives an order that no rotation reaches, so the comparator is also fed its input
    // from the other side.
    std::reverse(lines.begin(), lines.end());
    QCOMPARE(outgoingSorted(lines), expected);
}

void TestOutgoingDialLines::search_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("passes");
    // An empty filter hides nothing; the list is shown whole until something is typed.
    QTest::newRow("nothing typed") << "" << true;
    QTest::newRow("part of the number") << "4951" << true;
    QTest::newRow("the name in another case") << "office" << true;
    QTest::newRow("the comment") << "reception" << true;
    QTest::newRow("the region") << "моск" << true;
    // Reduced to its digits the filter is 495123, which stands in a row inside 74951234567.
    QTest::newRow("digits with blanks and brackets") << "(495) 123" << true;
    // The digits give 4959, and the number has 4951, so every digit occurs in the number and the
    // row must still fail.
    QTest::newRow("digits not in a row") << "4 9 5 9" << false;
    // Stripped to digits, "x" leaves an empty string, which every number contains. Without a guard
    // for that, each filter made of letters would pass every line.
    QTest::newRow("letters never use the digit test") << "x" << false;
}

void TestOutgoingDialLines::search()
{
    QFETCH(QString, filter);
    QFETCH(bool, passes);
    const Line line = outgoingLine("74951234567", "Москва", "Office", "Reception");
    // `passesFilter` is given a filter already trimmed and case-folded, so the test prepares it
    // first. The line's own texts are not folded here: "office" has to find "Office", and "моск"
    // the region "Москва".
    QCOMPARE(OutgoingDialLinesModel::passesFilter(line, filter.trimmed().toCaseFolded()), passes);
}

/// alice signed in to the simulated service, with two numbers and a SIP line; the second
/// number is her outgoing one.
static ks::chat::ISessionPtr signInAlice(ks::chat::test::Controller &service, const QString &folder)
{
    service.Reset();
    ks::chat::test::AccountRecord account;
    account.sipId = QStringLiteral("alice@sip.invalid");
    account.password = QStringLiteral("secret");
    account.user.account = QStringLiteral("u-alice");
    account.user.userId = 1;
    // The order is mixed on purpose for the checks: the model has to bring 74950000001 to row 0
    // and the SIP line to row 2.
    account.user.lines = { { 1, QStringLiteral("74950000002"), QStringLiteral("tel") },
        { 2, QStringLiteral("sip:alice@pbx.invalid"), QStringLiteral("sip") },
        { 3, QStringLiteral("74950000001"), QStringLiteral("tel") } };
    account.user.outgoingLine = QStringLiteral("74950000001");
    service.AddAccount(account);
    const ks::chat::ISessionPtr session =
        ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
    session->SetProfileCacheFolder(folder);
    session->SetAccount(account.user.account);
    // The spy is connected before `Login`, so a signal emitted during that call is counted too.
    QSignalSpy online(session.data(), &ks::chat::ISession::online);
    session->Login(account.sipId, account.password);
    // `wait` reports only an emission that comes after it is called. If `online` was already
    // counted, waiting would run the full five seconds and fail; hence the count is looked at
    // first. A null session tells the caller that the sign-in failed.
    if (online.count() == 0 && !online.wait(5000))
        return nullptr;
    return session;
}

/// alice's session on the simulated service, in a home of its own.
struct AliceSignedIn
{
    // Members are built in this order and destroyed in reverse. The session's initialiser uses
    // both the folder and the service, so it has to stay last; moved up, it would read members not
    // yet constructed.
    kstest::TempHome home;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session = signInAlice(service, home.path());
};

void TestOutgoingDialLines::switchingTheLineOnTheService()
{
    AliceSignedIn alice;
    const ks::chat::ISessionPtr session = alice.session;
    QVERIFY(session);

    // Captured by reference below, so a later change of this variable alters the model's answer
    // without a new model or a signal.
    bool allowed = true;
    OutgoingDialLinesModel::Sources sources;
    sources.profile = [session] { return session->GetProfile(); };
    sources.changeAllowed = [&allowed] { return allowed; };
    OutgoingDialLinesModel model(sources);
    // The tester follows the model's signals for the whole test and turns a broken row or index
    // rule into a test failure, including during the rebuilds further down.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0, 0).data(OutgoingDialLinesModel::NumberRole).toString(), "74950000001");
    QCOMPARE(model.index(2, 0).data(OutgoingDialLinesModel::RegionRole).toString(), "SIP");
    QTRY_COMPARE(model.outgoingNumber(), "74950000001");
    QVERIFY(model.outgoingLinesChangeEnabled());

    // Created after the first state has settled, so it counts just the changes made by the first
    // switch.
    QSignalSpy pending(&model, &OutgoingDialLinesModel::outgoingLineChangePendingChanged);
    model.setOutgoingNumber(QStringLiteral("74950000002"));
    // Pending is set within the setter, before the service answers, and it blocks further changes
    // although `allowed` is still true.
    QVERIFY(model.outgoingLineChangePending());
    QVERIFY(!model.outgoingLinesChangeEnabled());
    model.setOutgoingNumber(QStringLiteral("74950000001")); // dropped while pending
    QTRY_VERIFY(!model.outgoingLineChangePending());
    QTRY_COMPARE(model.outgoingNumber(), "74950000002");
    // One change to pending and one back. A second request kept for later, instead of dropped,
    // would have added another pair.
    QCOMPARE(pending.count(), 2);

    // The next "pbx.outgoing" request is answered with error 500. Pending has to end on a failure
    // too, or the selector would stay disabled, and the number remains the one last confirmed,
    // 74950000002.
    alice.service.FailNext(QStringLiteral("pbx.outgoing"), 500);
    model.setOutgoingNumber(QString());
    QVERIFY(model.outgoingLineChangePending());
    QTRY_VERIFY(!model.outgoingLineChangePending());
    QCOMPARE(model.outgoingNumber(), "74950000002");

    // The filter survives a rebuild; the same filter again resets nothing.
    model.SetFilter(QStringLiteral("  SIP "));
    // Trimmed and case-folded, "  SIP " equals the "sip" set next, which is why the second call
    // must not reset the model. Of alice's three lines one matches.
    QCOMPARE(model.rowCount(), 1);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.SetFilter(QStringLiteral("sip"));
    QCOMPARE(reset.count(), 0);
    allowed = false;
    QVERIFY(!model.outgoingLinesChangeEnabled());
}

// The dialer's selector is made before anybody signed in: the number that the sign-in brings
// is announced, so the selector does not go on saying none is set.
void TestOutgoingDialLines::numberArrivingWithTheSignInIsAnnounced()
{
    AliceSignedIn alice;
    const ks::chat::ISessionPtr session = alice.session;
    QVERIFY(session);
    bool signedIn = false;
    OutgoingDialLinesModel::Sources sources;
    // Answers with a null profile until the flag is raised, so the model is built as it would be
    // before the sign-in and has to report an empty number.
    sources.profile = [session, &signedIn] {
        return signedIn ? session->GetProfile() : ks::chat::IProfilePtr();
    };
    OutgoingDialLinesModel model(sources);
    QCOMPARE(model.outgoingNumber(), QString());
    QSignalSpy announced(&model, &OutgoingDialLinesModel::outgoingNumberChanged);
    signedIn = true;
    // Raising the flag tells the model nothing; this call makes it read the profile again. The
    // method is found by its name at run time, so after a rename `invokeMethod` returns false and
    // the check fails instead of the build.
    QVERIFY(QMetaObject::invokeMethod(&model, "OnUserChanged"));
    QVERIFY(announced.count() > 0);
    QCOMPARE(model.outgoingNumber(), "74950000001");
}

QTEST_MAIN(TestOutgoingDialLines)
#include "tst_outgoingdiallines.moc"
