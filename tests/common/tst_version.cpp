/*
 * Tests a version number of four unsigned parts: reading it from text, writing it back, its null
 * state and its ordering. Parsing is lenient, so the first table shows what odd input turns into
 * rather than what is refused. The ordering table gives each pair one expected sign, from which
 * the results of all comparison operators and named comparison methods are derived.
 */
#include <QtTest/QtTest>

#include "common/version/version.h"

using common::Version;

class TestVersion : public QObject
{
    Q_OBJECT

private slots:
    void parsesAndWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("four parts") << "5.15.1.2"
                                    << "5.15.1.2";
        // Missing parts are written as zeros, so the output has four parts whatever the input.
        QTest::newRow("three parts") << "5.15.1"
                                     << "5.15.1.0";
        QTest::newRow("every separator") << "1-2_3,4"
                                         << "1.2.3.4";
        QTest::newRow("fifth part ignored") << "1.2.3.4.5"
                                            << "1.2.3.4";
        // Two separators in a row enclose an empty piece, which counts as 0 and keeps its place.
        QTest::newRow("empty piece") << "1..3"
                                     << "1.0.3.0";
        // A piece must be a number as a whole. "v2" becomes 0, not 2, and "3b" in the next row
        // also becomes 0 while the parts after it are still read.
        QTest::newRow("letter before digits") << "v2.1"
                                              << "0.1.0.0";
        QTest::newRow("trailing letters") << "7.3b.1"
                                          << "7.0.1.0";
        QTest::newRow("empty") << ""
                               << "0.0.0.0";
        QTest::newRow("largest part") << "4294967295.1.2.3"
                                      << "4294967295.1.2.3";
        // One above the largest 32-bit unsigned value does not wrap or clamp: the part becomes 0.
        QTest::newRow("beyond unsigned range") << "4294967296.1"
                                               << "0.1.0.0";
        // The minus sign is a separator, so an empty piece stands before it and the 1 moves to
        // second place.
        QTest::newRow("negative") << "-1.2"
                                  << "0.1.2.0";
    }

    void parsesAndWrites()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(Version(text).ToString(), written);
        // The constructor for C strings must read the text the same way as the one for QString.
        QCOMPARE(Version(text.toUtf8().constData()).ToString(), written);
        // Starting from nines shows that parse() overwrites all four parts: "5.15.1" must not keep
        // a 9 at the end.
        Version reused(9, 9, 9, 9);
        // The result is true for every row, even for empty or malformed text, so it does not tell
        // whether the text was a proper version.
        QVERIFY(reused.parse(text));
        QCOMPARE(reused.ToString(), written);
    }

    void partsAndNullness()
    {
        const Version version("5.15.1.2");
        QCOMPARE(version.Major(), 5u);
        QCOMPARE(version.Minor(), 15u);
        // Build is the third part and Release the fourth. The four values differ, so a swap would
        // show.
        QCOMPARE(version.Build(), 1u);
        QCOMPARE(version.Release(), 2u);
        QCOMPARE(version, Version(5, 15, 1, 2));

        Version copy;
        QVERIFY(copy.IsNull());
        QVERIFY(!copy);
        copy = version;
        QVERIFY(!copy.IsNull());
        QVERIFY(bool(copy));
        QCOMPARE(copy, version);

        QVERIFY(Version("").IsNull());
        // The cast selects the constructor for C strings; a null pointer counts as empty text.
        QVERIFY(Version(static_cast<const char *>(nullptr)).IsNull());
        // One non-zero part is enough to be non-null, even the last one.
        QVERIFY(bool(Version(0, 0, 0, 1)));
    }

    void ordersPartByPart_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "1.2.3.4"
                               << "1-2-3-4" << 0;
        QTest::newRow("numeric, not textual") << "1.10.0.0"
                                              << "1.9.9.9" << 1;
        QTest::newRow("major decides") << "2.0.0.0"
                                       << "1.99.99.99" << 1;
        QTest::newRow("release decides") << "1.2.3.4"
                                         << "1.2.3.5" << -1;
        QTest::newRow("build before release") << "1.2.3.9"
                                              << "1.2.4.0" << -1;
        // Read as a signed number, the left side would be -1 and come out smaller.
        QTest::newRow("unsigned compare") << "4294967295"
                                          << "1" << 1;
        QTest::newRow("missing parts are zero") << "5.15"
                                                << "5.15.0.0" << 0;
    }

    void ordersPartByPart()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, order);
        const Version a(left);
        const Version b(right);
        // The sign of "order" stands for left against right: -1 is less, 0 equal, 1 greater.
        QCOMPARE(a == b, order == 0);
        QCOMPARE(a != b, order != 0);
        QCOMPARE(a < b, order < 0);
        QCOMPARE(a <= b, order <= 0);
        QCOMPARE(a > b, order > 0);
        QCOMPARE(a >= b, order >= 0);
        QCOMPARE(a.equal(b), order == 0);
        QCOMPARE(a.less(b), order < 0);
        QCOMPARE(a.greater(b), order > 0);
        // and the mirror image
        QCOMPARE(b.less(a), order > 0);
        // With the sides exchanged, less and greater swap their results, which catches a
        // comparison that answers true both ways.
        QCOMPARE(b.greater(a), order < 0);
    }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
