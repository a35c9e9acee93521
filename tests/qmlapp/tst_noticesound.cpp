/*
 * Checks the notice sound without playing it: the wave file is read as bytes and its header and
 * samples are examined. The choice of an output device is tested on plain lists, so no audio
 * hardware is needed.
 */
#include <QtCore/QFile>
#include <QtTest/QTest>

#include "qmlapp/services/noticesound.h"

namespace {

class TestNoticeSound : public QObject
{
    Q_OBJECT

private slots:
    // A short PCM chime: RIFF/WAVE, 16-bit, under a second, not silent.
    void soundIsAShortWave()
    {
        // Cutting three characters turns a "qrc:/..." URL into the ":/..." path that QFile opens.
        QFile file(QmlApp::NoticeSound::Source().toString().mid(3));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        QVERIFY(wav.size() > 44);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));
        // RIFF numbers are little-endian, so the byte at the lower address is the low one: 0x10
        // 0x00 reads as 16.
        const auto word = [&wav](int at) {
            return quint16(uchar(wav.at(at))) | quint16(uchar(wav.at(at + 1))) << 8;
        };
        const auto dword = [&](int at) { return quint32(word(at)) | quint32(word(at + 2)) << 16; };
        QCOMPARE(word(20), quint16(1)); // PCM
        QCOMPARE(word(34), quint16(16));
        const quint32 bytesPerSecond = dword(28);
        QVERIFY(bytesPerSecond > 0);
        QVERIFY(double(wav.size() - 44) / bytesPerSecond < 1.0);
        int loudest = 0;
        // Samples start after the 44 header bytes, two bytes each; the at + 1 bound keeps word()
        // inside the array when the size is odd.
        for (int at = 44; at + 1 < wav.size(); at += 2)
            loudest = qMax(loudest, qAbs(int(qint16(word(at)))));
        QVERIFY(loudest > 3000);
    }

    void chooseOutput_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("chosen");
        QTest::newRow("default") << QString() << int(QmlApp::NoticeSound::kDefaultOutput);
        // The setting may match a description or an id, and the result is the index in the lists:
        // "Headset" is description 1, "alsa:0" is id 0. A device in neither list gives -1.
        QTest::newRow("by description") << QStringLiteral("Headset") << 1;
        QTest::newRow("by id") << QStringLiteral("alsa:0") << 0;
        QTest::newRow("gone") << QStringLiteral("USB speaker") << -1;
    }

    void chooseOutput()
    {
        QFETCH(QString, setting);
        QFETCH(int, chosen);
        const QList<QString> descriptions { QStringLiteral("Built-in"), QStringLiteral("Headset") };
        const QList<QByteArray> ids { "alsa:0", "alsa:1" };
        QCOMPARE(QmlApp::NoticeSound::ChooseOutput(setting, descriptions, ids), chosen);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestNoticeSound)

#include "tst_noticesound.moc"
