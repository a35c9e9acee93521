/*
 * Puts the library's small helpers through their edge cases: attribute names and spans, free file
 * names, the device identifier, call filters and a client built on a null pointer. The slots run
 * in declared order on one test object, each with its own inputs, but they share one temporary
 * home on disk. The identifier's test needs its data folder to be absent at first, so no slot
 * before it may create that folder. The span tests are driven by a table, the others spell out
 * their steps.
 */
#include "kschat/kschat.h"

#include "support/temphome.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

#include <atomic>

using namespace ks::chat;

class TestTools : public QObject
{
    Q_OBJECT

private slots:
    void attributeTypesHaveTheirNames();
    void normalisesTextAttributes_data();
    void normalisesTextAttributes();
    void normalisingTwiceChangesNothing();
    void emptyPathNeverOverwritesNorLeavesTheFolder();
    void deviceGuidIsStable();
    void callsFilterEmptiness();
    void refusedRequestsAndSubscriptions();

private:
    // Built with the test object, before the first slot runs, and kept to the end: what one slot
    // writes there is still there for the next.
    kstest::TempHome m_home;
};

void TestTools::attributeTypesHaveTheirNames()
{
    // The position in this list is the number expected of the enum, so "underline" must parse to
    // 2. Reordering either side breaks the test.
    const QStringList names { QStringLiteral("bold"), QStringLiteral("italic"),
        QStringLiteral("underline"), QStringLiteral("strikethrough") };
    for (int i = 0; i < names.size(); ++i) {
        TextAttributeType type = TextAttributeType::Bold;
        QVERIFY(TextAttributeTypeFromString(names.at(i), type));
        QCOMPARE(int(type), i);
        QCOMPARE(TextAttributeTypeToString(type), names.at(i));
    }
    // Preset to a value other than zero, so that a refused name which still wrote to the output
    // would show. Matching minds the case: "Bold" is refused where "bold" is taken.
    TextAttributeType type = TextAttributeType::Italic;
    QVERIFY(!TextAttributeTypeFromString(QStringLiteral("Bold"), type));
    QVERIFY(!TextAttributeTypeFromString(QString(), type));
    QCOMPARE(type, TextAttributeType::Italic);
    // 9 lies outside the four named values and has no name to give.
    QVERIFY(TextAttributeTypeToString(static_cast<TextAttributeType>(9)).isEmpty());
}

// Spans are written as type, start and length. A max of -1 sets no end to the text, as the rows
// that reach 10 with it show.
void TestTools::normalisesTextAttributes_data()
{
    using A = TextAttribute;
    const auto B = TextAttributeType::Bold;
    const auto I = TextAttributeType::Italic;
    QTest::addColumn<QList<TextAttribute>>("input");
    QTest::addColumn<int>("max");
    QTest::addColumn<QList<TextAttribute>>("expected");

    QTest::newRow("empty and negative spans go")
        << QList<A> { { B, 0, 0 }, { B, 3, -2 } } << -1 << QList<A> {};
    // The second span covers 0 to 6 and the first 5 to 10, so together they run from 0 for 10. The
    // later one is given first: merging may not rely on the order of the input.
    QTest::newRow("overlaps of one type merge")
        << QList<A> { { B, 5, 5 }, { B, 0, 6 } } << -1 << QList<A> { { B, 0, 10 } };
    // The first span ends at 0 + 3 = 3, exactly where the second starts; no overlap is needed to
    // merge.
    QTest::newRow("touching spans merge")
        << QList<A> { { B, 0, 3 }, { B, 3, 2 } } << -1 << QList<A> { { B, 0, 5 } };
    QTest::newRow("other types stay apart")
        << QList<A> { { I, 2, 3 }, { B, 0, 4 } } << -1 << QList<A> { { B, 0, 4 }, { I, 2, 3 } };
    // The start of -2 is cut off with its length: -2 + 5 ends at 3, which leaves 0 to 3. The other
    // ends at 18 and is cut to 10, which leaves a length of 2.
    QTest::newRow("clamped to the text")
        << QList<A> { { B, -2, 5 }, { I, 8, 10 } } << 10 << QList<A> { { B, 0, 3 }, { I, 8, 2 } };
    QTest::newRow("beyond the text goes") << QList<A> { { B, 12, 3 } } << 10 << QList<A> {};
    QTest::newRow("unknown type goes")
        << QList<A> { { static_cast<TextAttributeType>(7), 0, 3 } } << -1 << QList<A> {};
    // 5 plus the largest int does not fit an int, so the end cannot be worked out by a plain int
    // sum. Cut at 20, the span keeps 15.
    QTest::newRow("huge length does not overflow")
        << QList<A> { { B, 5, std::numeric_limits<int>::max() } } << 20
        << QList<A> { { B, 5, 15 } };
}

void TestTools::normalisesTextAttributes()
{
    QFETCH(QList<TextAttribute>, input);
    QFETCH(int, max);
    QFETCH(QList<TextAttribute>, expected);
    QCOMPARE(NormalizeTextAttributes(input, max), expected);
}

void TestTools::normalisingTwiceChangesNothing()
{
    const QList<TextAttribute> input { { TextAttributeType::Underline, 4, 4 },
        { TextAttributeType::Bold, 1, 9 }, { TextAttributeType::Bold, 2, 1 },
        { TextAttributeType::Strikethrough, 0, 30 } };
    // One pass swallows the bold 2 to 3 in the bold 1 to 10 and cuts the strikethrough to 12. The
    // second must find nothing left to merge, cut or sort.
    const QList<TextAttribute> once = NormalizeTextAttributes(input, 12);
    QCOMPARE(NormalizeTextAttributes(once, 12), once);
}

void TestTools::emptyPathNeverOverwritesNorLeavesTheFolder()
{
    const QString folder = m_home.path() + QStringLiteral("/downloads");
    QDir().mkpath(folder);
    const QString first =
        tools::Files::EmptyPath(folder, QStringLiteral("report"), QStringLiteral("pdf"));
    QCOMPARE(first, folder + QStringLiteral("/report.pdf"));
    // Opening for writing creates the empty file, and the temporary closes it at the end of the
    // statement. The name is now taken, so the next call has to count on.
    QFile(first).open(QIODevice::WriteOnly);
    const QString second =
        tools::Files::EmptyPath(folder, QStringLiteral("report"), QStringLiteral("pdf"));
    QCOMPARE(second, folder + QStringLiteral("/report (1).pdf"));
    QFile(second).open(QIODevice::WriteOnly);
    QCOMPARE(tools::Files::EmptyPath(folder, QStringLiteral("report"), QStringLiteral("pdf")),
        folder + QStringLiteral("/report (2).pdf"));
    // Without an extension no dot is added.
    QCOMPARE(tools::Files::EmptyPath(folder, QStringLiteral("notes"), QString()),
        folder + QStringLiteral("/notes"));
    // Climbing, backslashed and absolute names: what file name comes out is left open, but its
    // folder must be the one asked for.
    for (const QString &name : { QStringLiteral("../../etc/passwd"), QStringLiteral("..\\x"),
             QStringLiteral(".."), QStringLiteral("/abs/name") }) {
        const QString path = tools::Files::EmptyPath(folder, name, QStringLiteral("txt"));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    }
}

// The identifier is the user's alone: its folder and file are owner-only, and a file an older
// version left open is narrowed.
void TestTools::deviceGuidIsStable()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/kschat";
    const QString path = folder + "/device.guid";
    // With no folder there yet, the first call has to create both folder and file, so the modes
    // compared below are the ones it gave them.
    QVERIFY(!QFileInfo::exists(folder));
    const QString guid = tools::UserDevice::GUID();
    QVERIFY(!QUuid::fromString(guid).isNull());
    // The mode bits alone (Qt adds the current user's).
    const auto mode = [](const QString &file) {
        return QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QCOMPARE(mode(path), ownerOnly);
    // A folder needs the execute bit to be entered, hence 0700 here against 0600 for the file.
    QCOMPARE(mode(folder), ownerOnly | QFile::ExeOwner);
    // Mode 0644 plays the file left open. The next call must read the same identifier back, not
    // make a new one, and bring the mode back to 0600.
    QVERIFY(QFile::setPermissions(path, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    QCOMPARE(tools::UserDevice::GUID(), guid);
    QCOMPARE(mode(path), ownerOnly);
}

void TestTools::callsFilterEmptiness()
{
    CallsFilter filter;
    QVERIFY(filter.isEmpty());
    CallsFilter copy = filter;
    copy.setType(CallsFilter::Missed);
    QVERIFY(!copy.isEmpty());
    QVERIFY(copy != filter);
    // Starts from the empty filter again, so that each criterion has to make it non-empty by
    // itself.
    copy = filter;
    copy.setNumbers({ QStringLiteral("101") });
    QVERIFY(!copy.isEmpty());
    copy = filter;
    copy.setSearchString(QStringLiteral("x"));
    QVERIFY(!copy.isEmpty());
    copy.setSearchString(QString());
    QCOMPARE(copy, filter);
}

void TestTools::refusedRequestsAndSubscriptions()
{
    Client client(nullptr);
    client.Start();
    QVERIFY(client.IsStarted());
    // 0 means no reply yet. The handler stores the error's code, or -1 for a reply that is no
    // error, so the wait below ends on either and a wrong kind of reply shows as -1 against 501.
    std::atomic<int> code { 0 };
    auto request = std::make_unique<api::CreateFolder>();
    request->name = "Work";
    client.Send(std::move(request), [&](std::shared_ptr<api::Object> reply) {
        auto error = std::dynamic_pointer_cast<api::Error>(reply);
        code = error ? error->code : -1;
    });
    QTRY_VERIFY(code != 0);
    QCOMPARE(int(code), 501);

    Client::Subscription subscription = client.On([](std::shared_ptr<api::Update>) {});
    QVERIFY(subscription.IsConnected());
    // The handle must show the end at once, with no event loop run in between.
    subscription.Disconnect();
    QVERIFY(!subscription.IsConnected());
    client.Stop();
    QVERIFY(!client.IsStarted());
}

QTEST_GUILESS_MAIN(TestTools)
#include "tst_tools.moc"
