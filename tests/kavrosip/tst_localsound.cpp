/*
 * Plays files, tones and digits on an audio device and records from it, with WAV files standing at
 * both ends so the sound can be checked sample by sample. init() gives every test a new directory
 * and points the audio device at files in it; cleanup() switches to "null". The sound runs on
 * while the test waits, so tests start something, poll the device's level and the growing ".part"
 * file, stop, wait for the level to fall to 0 and then read the finished file.
 */
#include <atomic>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "KavroSIP/audioio.h"
#include "KavroSIP/codes.h"
#include "KavroSIP/media.h"
#include "KavroSIP/smartreference.h"
#include "networkfixture.h"
#include "real/audio/wavfile.h"
#include "real/media/realaudiodevice.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_localsound_test {

using namespace KavroSIP;
using namespace kstest::network;
using Real::RealAudioDevice;
using Ref = CSmartReference<IReference>;

namespace {

struct PlayEnd final : IPlayer::IEventHandler
{
    // The handler lives on the test's stack, so the counting does nothing: it must outlive the
    // player's use of it.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    IReference *QueryInterface(const char *) override { return nullptr; }
    bool OnPlayFinished() override
    {
        ++count;
        if (stop)
            stop->Call();
        return true;
    }
    // Atomic, so that the notice may be counted on one thread and read on another.
    std::atomic<int> count { 0 };
    IPlayer *stop = nullptr; // stopped from the notice, as a handler may
};

/// A sound no shift of itself resembles, so that each sample shows where it came from.
std::vector<int16_t> Pattern(size_t length)
{
    std::vector<int16_t> samples(length);
    // The values stay within -10000 to 9999, well inside 16 bits: sample 0 is -10000, sample 1 is
    // 7932 - 10000 = -2068, sample 2 is 15890 - 10000 = 5890.
    for (size_t i = 0; i < length; ++i)
        samples[i] = int16_t((i * 7919 + i * i * 13) % 20000) - 10000;
    return samples;
}

bool WritePattern(const QString &path, const std::vector<int16_t> &samples)
{
    Real::WavWriter writer(path.toStdString(), 8000);
    writer.Write(samples.data(), samples.size());
    return writer.Finish();
}

/// The device's interface of one direction ("in" or "out").
Ref Facet(const char *role)
{
    Ref device = Ref::Adopt(static_cast<IAudioDevice *>(new RealAudioDevice(
        { "", RealAudioDevice::MapperName, true, true }, 0, RealAudioDevice::Role::Plain)));
    // The query's result holds a reference of its own, which keeps the object alive when the local
    // one is released on return. Every role but "in" gives the output side.
    return Ref::Adopt(device->QueryInterface(
        QByteArray(role) == "in" ? Iid::AudioInputDevice : Iid::AudioOutputDevice));
}

int Level(const Ref &device)
{
    // The cast is unchecked: pass a reference that came from Facet().
    return static_cast<IAudioDevice *>(device.Get())->GetLevel();
}

/// Samples written so far to a WAV file still being written (its ".part").
qint64 SamplesSoFar(const QString &path)
{
    // 44 bytes of header, then two bytes a sample: 1644 bytes are 800 samples. While the file does
    // not exist its size reads as 0 and the result is -22, which keeps a waiting test waiting.
    return (QFileInfo(path + ".part").size() - 44) / 2;
}

} // namespace

/// Sounds played on and recorded from a sound device itself over the network back end
/// (ringtones, progress tones, a recording from the microphone), with the file device in
/// place of the system's: the samples are checked where they land.
class TestLocalSound : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void playerPlaysTheFileOnTheDevice_data();
    void playerPlaysTheFileOnTheDevice();
    void toneGeneratorSoundsOnTheDevice_data();
    void toneGeneratorSoundsOnTheDevice();
    void recorderWritesWhatTheMicrophoneHears();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_input;
    QString m_local;
};

void TestLocalSound::init()
{
    // Replacing the pointer also deletes the directory of the test before, which cleanup() has by
    // then taken the device away from.
    m_dir = std::make_unique<QTemporaryDir>();
    m_input = m_dir->filePath("microphone.wav");
    m_local = m_dir->filePath("local.wav");
    // In order: what the microphone hears, a call's sound, and what is played locally. The
    // microphone's file does not exist yet; the recorder test writes it before it starts
    // recording.
    const QString spec = "file:" + m_input + "," + m_dir->filePath("call.wav") + "," + m_local;
    QVERIFY(SetAudioDevice(spec.toUtf8().constData()));
}

void TestLocalSound::cleanup()
{
    SetAudioDevice("null");
}

void TestLocalSound::playerPlaysTheFileOnTheDevice_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("stopInNotice");
    QTest::newRow("once: finishes with a notice") << false << false;
    QTest::newRow("once, stopped from its own notice") << false << true;
    QTest::newRow("repeated until stopped (ringing)") << true << false;
}

void TestLocalSound::playerPlaysTheFileOnTheDevice()
{
    QFETCH(bool, repeat);
    QFETCH(bool, stopInNotice);
    // 1234 samples are seven 20 ms blocks of 160 and 114 more, so the sound's end, and the seam
    // when it repeats, falls inside a block.
    const std::vector<int16_t> ringtone = Pattern(1234);
    const QString file = m_dir->filePath("ringtone.wav");
    QVERIFY(WritePattern(file, ringtone));

    const Ref output = Facet("out");
    auto player = QueryRef<IPlayer>(output.Get());
    QVERIFY(player);
    PlayEnd end;
    IPlayer::StartRecord record;
    record.handler = &end;
    record.secondFlag = repeat ? 1 : 0;
    end.stop = stopInNotice ? player.Get() : nullptr;
    const QByteArray missing = m_dir->filePath("none.wav").toUtf8();
    const char *missingFiles[] = { missing.constData() };
    // A missing file fails at the start itself. The same player must still play afterwards, and
    // the failed start must add no notice to the count checked at the end.
    QCOMPARE(player->Start(missingFiles, 1, &record), int(Result::Failed));

    const QByteArray path = file.toUtf8();
    const char *files[] = { path.constData() };
    QCOMPARE(player->Start(files, 1, &record), int(Result::Ok));
    QVERIFY(player->QueryFlagA());
    if (repeat) {
        QTRY_VERIFY(Level(output) > 0);
        // Three lengths are 3702 samples, so the sound has passed from its end to its beginning at
        // least twice.
        QTRY_VERIFY_WITH_TIMEOUT(SamplesSoFar(m_local) >= qint64(3 * ringtone.size()), 15000);
        QVERIFY(player->QueryFlagA());
        // Stopping by hand gives no notice: the count is still 0 below.
        QCOMPARE(player->Call(), int(Result::Ok));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(end.count.load(), 1, 15000);
        // Checked without waiting: the player must no longer count as playing once its notice has
        // been given.
        QVERIFY(!player->QueryFlagA());
    }
    player.Reset();
    QTRY_COMPARE(Level(output), 0);
    // Until the device is done with it the sound is in the ".part" file, so the finished name has
    // to appear before it is read.
    QTRY_VERIFY(QFileInfo::exists(m_local));
    // Compared again after the device went quiet, so that a second notice, as from stopping within
    // the first, would show.
    QCOMPARE(end.count.load(), repeat ? 0 : 1);

    // What reached the device is the file's sound, sample for sample (then silence).
    uint32_t rate = 0;
    const std::vector<int16_t> played = Real::ReadWav(m_local.toStdString(), &rate);
    QCOMPARE(rate, 8000u);
    QVERIFY(played.size() >= (repeat ? 3 : 1) * ringtone.size());
    for (size_t i = 0; i < played.size(); ++i) {
        // The condition is (repeat || i < size). Sample 1300 is thus ringtone[66] when repeating
        // and silence when played once.
        const int16_t expected = repeat || i < ringtone.size() ? ringtone[i % ringtone.size()] : 0;
        QVERIFY2(played[i] == expected, qPrintable(QString("sample %1").arg(i)));
    }
}

void TestLocalSound::toneGeneratorSoundsOnTheDevice_data()
{
    QTest::addColumn<int>("tone"); // a progress tone, or -1 for the digits
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<QList<double>>("heard");
    QTest::newRow("dial tone") << 8 << QByteArray() << QList<double> { 425 };
    QTest::newRow("ringing back, two frequencies")
        << 4 << QByteArray() << QList<double> { 440, 480 };
    // The digit 1 is the pair 697 and 1209 Hz; repeating one digit keeps other frequencies out of
    // the samples.
    QTest::newRow("digits") << -1 << QByteArray("1111111") << QList<double> { 697, 1209 };
}

void TestLocalSound::toneGeneratorSoundsOnTheDevice()
{
    QFETCH(int, tone);
    QFETCH(QByteArray, digits);
    QFETCH(QList<double>, heard);

    const Ref output = Facet("out");
    auto generator = QueryRef<IToneGenerator>(output.Get());
    QVERIFY(generator);
    // Both refusals come before the valid request, which must still work on the same generator.
    QCOMPARE(generator->PlayTone(999), int(Result::InvalidArgument));
    QCOMPARE(generator->PlayDtmf("x"), int(Result::InvalidArgument));
    QCOMPARE(tone < 0 ? generator->PlayDtmf(digits.constData()) : generator->PlayTone(tone),
        int(Result::Ok));
    if (tone >= 0) // a tone sounds until stopped; the digit may be over before we look
        QTRY_VERIFY(Level(output) > 0);
    // 800 samples are 100 ms at 8000 Hz, all that the frequency check below needs.
    QTRY_VERIFY_WITH_TIMEOUT(SamplesSoFar(m_local) >= 800, 15000);
    QCOMPARE(generator->Stop(), int(Result::Ok));
    QTRY_COMPARE(Level(output), 0);

    const QVector<double> samples = ReadSamples(m_local).mid(0, 800); // the first 100 ms
    QCOMPARE(samples.size(), 800);
    // 1000 Hz is in none of the rows, so what is measured there is the floor that the expected
    // frequencies must exceed a hundredfold.
    const double absent = PowerAt(samples, 1000);
    for (double frequency : heard)
        QVERIFY2(
            PowerAt(samples, frequency) > 100 * absent, qPrintable(QString::number(frequency)));
}

void TestLocalSound::recorderWritesWhatTheMicrophoneHears()
{
    // Shorter than the recording, so the device has to start the microphone's file over: recorded
    // sample 2500 is the file's sample 500.
    const std::vector<int16_t> microphone = Pattern(1000);
    QVERIFY(WritePattern(m_input, microphone));
    const Ref input = Facet("in");
    auto recorder = QueryRef<IRecorder>(input.Get());
    QVERIFY(recorder);
    IRecorder::StartRecord record;
    // Without a file it only measures (as a level meter asks): the level shows, no file.
    QCOMPARE(recorder->Start("", &record), int(Result::Ok));
    QVERIFY(recorder->QueryFlagA());
    QTRY_VERIFY(Level(input) > 0);
    QCOMPARE(recorder->Call(), int(Result::Ok));
    QVERIFY(!recorder->QueryFlagA());
    // The device has to come to rest here: the recording below is expected to begin at the
    // microphone's sample 0, although this run has already listened to it.
    QTRY_COMPARE(Level(input), 0);
    // Neither a recording nor an output file may have been left by measuring.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { "microphone.wav" });

    // An ordinary file used as a directory makes a path that cannot be created, whatever rights
    // the test runs with.
    QFile blocker(m_dir->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(
        recorder->Start(qPrintable(blocker.fileName() + "/rec.wav"), &record), int(Result::Failed));

    const QString file = m_dir->filePath("recording.wav");
    QCOMPARE(recorder->Start(file.toUtf8().constData(), &record), int(Result::Ok));
    QVERIFY(recorder->QueryFlagA());
    QTRY_VERIFY(Level(input) > 0);
    // Three rounds of the 1000-sample pattern.
    QTRY_VERIFY_WITH_TIMEOUT(SamplesSoFar(file) >= 3000, 15000);
    QCOMPARE(recorder->Call(), int(Result::Ok)); // the file is complete when it returns
    QVERIFY(!recorder->QueryFlagA());

    uint32_t rate = 0;
    const std::vector<int16_t> recorded = Real::ReadWav(file.toStdString(), &rate);
    QCOMPARE(rate, 8000u);
    QVERIFY(recorded.size() >= 3000);
    // Exact equality from the first sample on: one sample lost or doubled shifts the rest and
    // fails.
    for (size_t i = 0; i < recorded.size(); ++i)
        QVERIFY2(recorded[i] == microphone[i % microphone.size()],
            qPrintable(QString("sample %1").arg(i)));
    QVERIFY(!QFileInfo::exists(file + ".part"));
    recorder.Reset();
    QTRY_COMPARE(Level(input), 0);
}

} // namespace kavrosip_localsound_test

QTEST_GUILESS_MAIN(kavrosip_localsound_test::TestLocalSound)
#include "tst_localsound.moc"
