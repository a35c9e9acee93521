/*
 * Exercises QCompressor's gzip functions with round trips, out-of-range levels, damaged data and
 * an output limit. Both functions return success as a bool and fill an output argument, which
 * several tests preload with "stale" to prove that it is replaced. The helpers supply repeatable
 * noise and ready-packed bytes, from which the failure cases are cut or altered.
 */
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include "common/tools/qcompressor.h"

using tools::QCompressor;

namespace {

// The fixed seed gives the same sequence on every call, so a shorter result is a prefix of a
// longer one. The truncated row depends on this when it generates its expected start a second
// time.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Aborts through qFatal because QVERIFY contains a bare return and cannot be used in a function
// that returns a value.
QByteArray compressed(const QByteArray &input, int level = -1)
{
    QByteArray output;
    if (!QCompressor::gzipCompress(input, output, level))
        qFatal("gzipCompress failed");
    return output;
}

} // namespace

class TestCompressor : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("level");
        QTest::newRow("one byte") << QByteArray("x") << -1;
        QTest::newRow("text") << QByteArray("hello, gzip ").repeated(50) << 6;
        QTest::newRow("stored") << QByteArray("level zero still wraps") << 0;
        // Several 32 KiB chunks each way, compressible and not.
        QTest::newRow("repetitive 1 MiB") << QByteArray(1 << 20, 'a') << 9;
        QTest::newRow("random 200 KiB") << randomBytes(200 * 1024) << 1;
    }

    void roundTrip()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, level);
        QByteArray packed("stale");
        QVERIFY(QCompressor::gzipCompress(input, packed, level));
        QVERIFY(packed.startsWith("\x1f\x8b\x08")); // a gzip member, deflate method
        QByteArray unpacked("stale");
        QVERIFY(QCompressor::gzipDecompress(packed, unpacked));
        QCOMPARE(unpacked, input);
    }

    void emptyInputGivesEmptyOutput()
    {
        QByteArray output("stale");
        QVERIFY(QCompressor::gzipCompress(QByteArray(), output));
        QVERIFY(output.isEmpty());
        output = "stale";
        QVERIFY(QCompressor::gzipDecompress(QByteArray(), output));
        QVERIFY(output.isEmpty());
    }

    void levelIsClamped()
    {
        // Noise followed by a long run gives the levels something to differ on. Level 42 must act
        // as 9 and -7 as -1; the last check shows that the level has an effect at all, without
        // which the equalities would prove little.
        const QByteArray input = randomBytes(4096) + QByteArray(8192, 'z');
        QCOMPARE(compressed(input, 42), compressed(input, 9));
        QCOMPARE(compressed(input, -7), compressed(input, -1));
        QVERIFY(compressed(input, 0) != compressed(input, 9));
    }

    // Gzip allows members to be concatenated. Decoding stops after the first one and still counts
    // as success.
    void onlyTheFirstMemberIsDecoded()
    {
        QByteArray output;
        QVERIFY(QCompressor::gzipDecompress(compressed("first") + compressed("second"), output));
        QCOMPARE(output, QByteArray("first"));
    }

    void badInputFails_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("partial");
        const QByteArray text = QByteArray("0123456789").repeated(20000);
        const QByteArray packed = compressed(randomBytes(100000));
        QTest::newRow("not gzip") << QByteArray("plain text, no header") << QByteArray();
        // qCompress puts a four-byte length before its data; dropping it leaves a plain zlib
        // stream without a gzip header.
        QTest::newRow("zlib stream") << qCompress("abc").mid(4) << QByteArray();
        // Only the first byte is expected, as the amount decoded before the cut is left open. An
        // empty expectation, as in the rows above, matches any output.
        QTest::newRow("truncated") << packed.left(packed.size() / 2) << randomBytes(100000).left(1);
        // The last eight bytes of a gzip member hold the checksum and length, so the data itself
        // is intact and the failure comes only at the end.
        QTest::newRow("bad checksum") << compressed(text).left(compressed(text).size() - 8) +
                QByteArray(8, '\0') << text.left(1);
    }

    void badInputFails()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, partial);
        QByteArray output;
        QVERIFY(!QCompressor::gzipDecompress(input, output));
        // What could be decoded is kept, and it is the start of the original.
        QVERIFY(output.startsWith(partial));
    }

    void outputIsCapped()
    {
        // Four MiB of zeros pack into less than 10000 bytes. A limit of 1 << 20 (1048576) must
        // fail without exceeding it, while a limit equal to the full 4194304 bytes succeeds, so
        // the limit is inclusive.
        const QByteArray bomb = compressed(QByteArray(4 << 20, '\0'), 9);
        QVERIFY(bomb.size() < 10000);
        QByteArray output;
        QVERIFY(!QCompressor::gzipDecompress(bomb, output, 1 << 20));
        QVERIFY(output.size() <= 1 << 20);
        QVERIFY(QCompressor::gzipDecompress(bomb, output, 4 << 20));
        QCOMPARE(output.size(), 4 << 20);
    }
};

QTEST_GUILESS_MAIN(TestCompressor)
#include "tst_compressor.moc"
