/*
 * Checks what calls do with sound: mixing for recordings, codec choice, recording to a file,
 * sending tones and files, and comfort noise. Apart from the mixing test, two registered sides
 * talk through sound files instead of devices. Such a test sends known tones or noise, waits until
 * a file has grown enough, hangs up, shuts both cores down and then measures the written samples.
 * A file being written is named with ".part" at the end, so waits look at that name and the
 * measurements at the final one.
 */
#include <atomic>
#include <numeric>

#include <QtTest/QtTest>

#include "KavroSIP/backend.h"
#include "KavroSIP/media.h"
#include "networkfixture.h"
#include "real/media/callrecording.h"
#include "real/media/codecs.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_realmedia_test {

using namespace KavroSIP;
using namespace kstest::network;
using kstest::CallRecorder;
using kstest::fakes::SipRegistrar;
using Real::Codec;

namespace {

/// Counts the stack's notices that a recording or a playing finished.
struct MediaEnd final : IRecorder::IEventHandler, IPlayer::IEventHandler
{
    // The counts do nothing because the object lives on a test's stack: Release must not delete
    // it, and it has to outlive the recording or playing it is given to.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    IReference *QueryInterface(const char *) override { return nullptr; }
    bool OnRecordFinished() override
    {
        ++count;
        return true;
    }
    bool OnPlayFinished() override
    {
        ++count;
        return true;
    }
    // Atomic, so that a notice raised on another thread can be counted while the test polls the
    // value.
    std::atomic<int> count { 0 };
};

// Gives an empty array when the call has no ICall5 or the name cannot be read, so that a
// comparison with the expected codec fails instead of using a null reference.
QByteArray CodecOf(ICall *call)
{
    char name[64] = "";
    auto call5 = QueryRef<ICall5>(call);
    if (!call5 || call5->GetCodecName(name, sizeof name) != 0)
        return {};
    return QByteArray(name);
}

// Reads four bytes, lowest first; the caller makes sure that at + 3 is inside the array. Each byte
// goes through quint8 because a plain char may be negative and would spread its sign over the
// higher bits. The last one is widened to quint32 before the shift, as a byte of 128 or more
// shifted by 24 does not fit an int. The bytes 0x80 0x3E 0 0 give 128 + 15872 = 16000.
quint32 Le32(const QByteArray &bytes, int at)
{
    return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8 | quint8(bytes[at + 2]) << 16 |
        quint32(quint8(bytes[at + 3])) << 24;
}

quint16 Le16(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

} // namespace

class TestRealMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KS_START_SIP_WORLD(m_registrar); }
    // Codec priorities belong to no side or call, so one test's choice would carry over to the
    // next. Qt Test runs this after each test row, also after one that failed and returned early.
    void cleanup()
    {
        for (const auto &[codec, priority] : m_defaults)
            Real::Codecs::SetPriority(codec, priority);
    }

    void mixingFollowsBothDirections_data();
    void mixingFollowsBothDirections();
    void negotiatedCodecCarriesTone_data();
    void negotiatedCodecCarriesTone();
    void recordingHoldsBothSidesOfTheCall();
    void callSendsTonesAndFiles();
    void theFarEndsSilenceIsHeardAsItsComfortNoise();

private:
    /// Two registered sides, each sending its tone from a file and writing what it hears.
    bool StartPair(const QTemporaryDir &dir, Side &caller, Side &callee);

    SipRegistrar m_registrar { { { QStringLiteral("1001"), QStringLiteral("secret-1001") },
        { QStringLiteral("1002"), QStringLiteral("secret-1002") } } };
    // Read while the test object is built, before a test can change them, so these are the values
    // that cleanup puts back.
    const std::vector<std::pair<Codec, int>> m_defaults { { Codec::Pcmu,
                                                              Real::Codecs::Priority(Codec::Pcmu) },
        { Codec::Pcma, Real::Codecs::Priority(Codec::Pcma) },
        { Codec::Opus, Real::Codecs::Priority(Codec::Opus) } };
};

// In hertz. Nobody sends NoTone: the power found there is the measure of what noise and coding
// leave behind, against which the sent tones are compared.
constexpr double CallerTone = 1000, CalleeTone = 1600, NoTone = 700;

void TestRealMedia::mixingFollowsBothDirections_data()
{
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("received");
    QTest::addColumn<bool>("flush");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("first");
    // Frames of 160 samples: both sides 1000 and 2000, summed.
    QTest::newRow("both directions") << 2 << 2 << false << 320 << 3000;
    // Only the first frame has a partner: 160 samples of 1000 + 2000 come out, and the other two
    // frames stay back for the late side.
    QTest::newRow("waits for the other") << 3 << 1 << false << 160 << 3000;
    // With six frames against none the mixer no longer waits for everything: two frames come out
    // with the sender alone, hence 1000, and four are held back.
    QTest::newRow("one side runs ahead") << 6 << 0 << false << 320 << 1000;
    // Flushing writes all 480 samples: 160 summed ones, then the 320 that have no partner.
    QTest::newRow("flush takes the rest") << 3 << 1 << true << 480 << 3000;
}

void TestRealMedia::mixingFollowsBothDirections()
{
    QFETCH(int, sent);
    QFETCH(int, received);
    QFETCH(bool, flush);
    std::deque<int16_t> a(size_t(sent) * 160, 1000), b(size_t(received) * 160, 2000);
    std::vector<int16_t> out;
    // Mix may hand over its result in several pieces, so the callback appends rather than assigns.
    Real::CallRecording::Mix(a, b, flush, [&](const int16_t *samples, size_t count) {
        out.insert(out.end(), samples, samples + count);
    });
    QTEST(int(out.size()), "written");
    // Must come before front(), which is undefined on an empty vector.
    QVERIFY(!out.empty());
    QTEST(int(out.front()), "first");

    // Sums that leave 16 bits are clipped, not wrapped.
    std::deque<int16_t> loud(160, 30000), louder(160, 30000);
    // Without this the samples of the first mix would still be in the vector.
    out.clear();
    Real::CallRecording::Mix(loud, louder, false, [&](const int16_t *samples, size_t count) {
        out.insert(out.end(), samples, samples + count);
    });
    // 30000 + 30000 is 60000; wrapped to 16 bits it would be -5536, a loud crack in the recording,
    // while clipping holds it at 32767.
    QCOMPARE(out.back(), int16_t(32767));
}

void TestRealMedia::negotiatedCodecCarriesTone_data()
{
    QTest::addColumn<int>("pcmu");
    QTest::addColumn<int>("pcma");
    QTest::addColumn<int>("opus");
    QTest::addColumn<QByteArray>("codec");
    // The highest number wins in both rows: 5 against 1 here, 128 against 127 below. The names
    // expected are codec, clock rate and channels.
    QTest::newRow("opus preferred") << 1 << 1 << 5 << QByteArray("opus/48000/2");
    // As the phone sets them: A-law first, the others left out.
    QTest::newRow("pcma preferred") << 127 << 128 << 0 << QByteArray("PCMA/8000/1");
}

void TestRealMedia::negotiatedCodecCarriesTone()
{
    QFETCH(int, pcmu);
    QFETCH(int, pcma);
    QFETCH(int, opus);
    // Set before the sides start, so that both the offer and the answer are made with these
    // priorities.
    QVERIFY(Real::Codecs::SetPriority(Codec::Pcmu, pcmu));
    QVERIFY(Real::Codecs::SetPriority(Codec::Pcma, pcma));
    QVERIFY(Real::Codecs::SetPriority(Codec::Opus, opus));
    QTemporaryDir dir;
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    QVERIFY(StartPair(dir, caller, callee));
    CSmartReference<ICall> outgoing, incoming;
    QVERIFY(ConnectCall(
        caller, callerEvents, callee, calleeEvents, "sip:1002@demo.invalid", &outgoing, &incoming));
    // Asked at both ends, since each holds its own view of what was agreed, and while the call is
    // still up.
    QTEST(CodecOf(outgoing.Get()), "codec");
    QTEST(CodecOf(incoming.Get()), "codec");

    QVERIFY(BothHeardTwoSeconds(caller, callee));
    // The hang-up and shutdown have to come before the samples are read, as the output gets its
    // final name when it is finished.
    QVERIFY(HangUpAndStop(outgoing.Get(), incoming.Get(), caller, callee));
    QVERIFY(EachHeardTheOther(caller, CallerTone, callee, CalleeTone));
    const QVector<double> heardByCallee = ReadSamples(callee.output);
    // Twenty times the power is about 13 dB, so a faint trace of the tone in noise is not enough.
    QVERIFY(PowerAt(heardByCallee, CallerTone) > 20 * PowerAt(heardByCallee, NoTone));
}

void TestRealMedia::recordingHoldsBothSidesOfTheCall()
{
    QTemporaryDir dir;
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    QVERIFY(StartPair(dir, caller, callee));
    CSmartReference<ICall> outgoing, incoming;
    QVERIFY(ConnectCall(
        caller, callerEvents, callee, calleeEvents, "sip:1002@demo.invalid", &outgoing, &incoming));

    auto recorder = QueryRef<IRecorder>(outgoing.Get());
    QVERIFY(recorder);
    MediaEnd ended;
    IRecorder::StartRecord record;
    // MediaEnd has two handler bases; the cast names the one meant for recordings.
    record.handler = static_cast<IRecorder::IEventHandler *>(&ended);
    QCOMPARE(recorder->Start("", &record), Result::InvalidArgument);
    // An ordinary file stands where the path needs a directory, so creating the recording must
    // fail whatever rights the user running the test has. The temporary QFile creates it and
    // closes it at the end of the statement.
    const QString blocked = dir.filePath("file");
    QVERIFY(QFile(blocked).open(QIODevice::WriteOnly));
    QCOMPARE(recorder->Start(QFile::encodeName(blocked + "/call.wav").constData(), &record),
        Result::Failed);
    // Neither refused start may leave the recorder marked as running.
    QVERIFY(!recorder->QueryFlagA());

    // One recording stopped by the user, one ended by the hang-up.
    const QString stopped = dir.filePath("stopped.wav"), hungUp = dir.filePath("hung-up.wav");
    QCOMPARE(recorder->Start(QFile::encodeName(stopped).constData(), &record), Result::Ok);
    QVERIFY(recorder->QueryFlagA());
    // 44 bytes of WAV header and two bytes a sample: the wait ends once more than one second is
    // recorded.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(stopped + ".part").size() > 44 + 2 * Rate, Patience);
    // Call ends the recording here. When it returns the file must already have its final name, so
    // the checks below do not wait.
    QCOMPARE(recorder->Call(), Result::Ok);
    QVERIFY(!recorder->QueryFlagA());
    QVERIFY(QFileInfo::exists(stopped) && !QFileInfo::exists(stopped + ".part"));
    // A recording stopped by the user raises no notice. That also keeps the count at 0, so the 1
    // awaited further down can come only from the hang-up.
    QCOMPARE(ended.count.load(), 0);

    QCOMPARE(recorder->Start(QFile::encodeName(hungUp).constData(), &record), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(hungUp + ".part").size() > 44 + 2 * Rate, Patience);
    QCOMPARE(outgoing->Drop(0), Result::Ok);
    // The notice comes some time after Drop returns, so it is waited for; the recorder must be
    // idle by then.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count.load(), 1, Patience);
    QVERIFY(!recorder->QueryFlagA());
    for (const Side *side : { &caller, &callee })
        QCOMPARE(side->core->Shutdown(), Result::Ok);

    for (const QString &path : { stopped, hungUp }) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() > 44 + 2 * Rate);
        QCOMPARE(bytes.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out its own first 8 bytes and the data size the whole 44-byte
        // header: a file of 32044 bytes must state 32036 here and 32000 at offset 40. Both are
        // known only at the end of a recording, so they show that the header was completed on
        // either way of stopping.
        QCOMPARE(Le32(bytes, 4), quint32(bytes.size() - 8));
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(Le16(bytes, 20), quint16(1)); // PCM
        QCOMPARE(Le16(bytes, 22), quint16(1)); // mono
        QCOMPARE(Le32(bytes, 24), quint32(Rate));
        QCOMPARE(Le16(bytes, 34), quint16(16));
        QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
        QCOMPARE(Le32(bytes, 40), quint32(bytes.size() - 44));
        // Both tones, each far above a frequency nobody sent.
        const QVector<double> samples = ReadSamples(path);
        QVERIFY(PowerAt(samples, CallerTone) > 20 * PowerAt(samples, NoTone));
        QVERIFY(PowerAt(samples, CalleeTone) > 20 * PowerAt(samples, NoTone));
    }
}

void TestRealMedia::callSendsTonesAndFiles()
{
    // The caller's microphone is silent: the callee hears only what the call plays.
    QTemporaryDir dir;
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    callee.output = dir.filePath("heard.wav");
    QVERIFY(StartSide(m_registrar, caller, "1001"));
    // The text after "file:" is the input, a comma and the output. With nothing before the comma
    // the callee sends no file and just writes what it hears.
    QVERIFY(StartSide(m_registrar, callee, "1002", "file:," + callee.output));
    CSmartReference<ICall> outgoing, incoming;
    QVERIFY(ConnectCall(
        caller, callerEvents, callee, calleeEvents, "sip:1002@demo.invalid", &outgoing, &incoming));
    // Waits until the callee's file has grown by the given number of bytes from its size now. At
    // two bytes a sample, grown(Rate) is half a second of sound, which gives what is being played
    // time to arrive before the next step.
    const auto grown = [&](qint64 bytes) {
        const qint64 from = QFileInfo(callee.output + ".part").size();
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(callee.output + ".part").size() > from + bytes, Patience);
    };

    auto tones = QueryRef<IToneGenerator>(outgoing.Get());
    QVERIFY(tones);
    // One character that is no DTMF digit refuses the whole string, although "1" alone is taken.
    QCOMPARE(tones->PlayDtmf("1x"), Result::InvalidArgument);
    QCOMPARE(tones->PlayTone(5), Result::InvalidArgument);
    QCOMPARE(tones->PlayDtmf("1"), Result::Ok);
    grown(Rate);
    QCOMPARE(tones->PlayTone(8), Result::Ok); // dial tone, 425 Hz, until stopped
    grown(Rate);
    // This tone has no end of its own, so it would still be sounding when the file is played.
    QCOMPARE(tones->Stop(), Result::Ok);

    // A file played twice over, to its end.
    const QString file = dir.filePath("clip.wav");
    QVERIFY(WriteTone(file, 800));
    auto player = QueryRef<IPlayer>(outgoing.Get());
    QVERIFY(player);
    MediaEnd ended;
    IPlayer::StartRecord record;
    record.handler = static_cast<IPlayer::IEventHandler *>(&ended);
    const QByteArray missing = QFile::encodeName(dir.filePath("missing.wav"));
    const char *wrong[] = { missing.constData() };
    // A file that cannot be opened is a failure, while a list of no files is a wrong argument; the
    // two must stay apart.
    QCOMPARE(player->Start(wrong, 1, &record), Result::Failed);
    QCOMPARE(player->Start(wrong, 0, &record), Result::InvalidArgument);
    // Keeps the encoded name alive for as long as the array below points into it.
    const QByteArray name = QFile::encodeName(file);
    const char *files[] = { name.constData(), name.constData() };
    QCOMPARE(player->Start(files, 2, &record), Result::Ok);
    QVERIFY(player->QueryFlagA());
    // The player raises one notice for the whole list, not one per file: it must be idle as soon
    // as the count is 1.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count.load(), 1, Patience);
    QVERIFY(!player->QueryFlagA());
    // The player is done before the callee has written the last of it, so a further quarter second
    // is awaited before the hang-up.
    grown(Rate / 2);

    QCOMPARE(outgoing->Drop(0), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(incoming->GetState(), CallState::Disconnected, Patience);
    for (const Side *side : { &caller, &callee })
        QCOMPARE(side->core->Shutdown(), Result::Ok);
    const QVector<double> heard = ReadSamples(callee.output);
    // Nothing here is sent at 3000 Hz, so its power serves as the floor.
    const double floor = PowerAt(heard, 3000);
    // 697 and 1209 Hz together make the DTMF digit 1, 425 Hz is the dial tone and 800 Hz the clip.
    // One pass over the whole file is enough, as each was sent at a frequency of its own.
    for (double frequency : { 697.0, 1209.0, 425.0, 800.0 })
        QVERIFY2(PowerAt(heard, frequency) > 20 * floor, qPrintable(QString::number(frequency)));
}

// The caller's microphone hears a quiet room where nobody speaks: its silence detection takes
// the room's hiss for silence and sends comfort noise of its level, and the callee hears
// noise of that level: not silence, and not the caller's room itself.
void TestRealMedia::theFarEndsSilenceIsHeardAsItsComfortNoise()
{
    QTemporaryDir dir;
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    caller.input = dir.filePath("room.wav");
    callee.input = dir.filePath("tone.wav");
    callee.output = dir.filePath("heard.wav");
    // An office's hiss (-45 dBov), which the detector learns as silence within two seconds.
    constexpr int Hiss = 200;
    QVector<qint16> room;
    // A fixed start value gives the same hiss on each run, so the measured levels can be compared
    // between runs.
    quint32 state = 12345;
    for (int i = 0; i < 4 * Rate; ++i) {
        // Meant to wrap: unsigned arithmetic goes on modulo 2^32, which such a generator relies
        // on.
        state = state * 1664525u + 1013904223u;
        // Takes the upper 16 bits, as the low bits of such a generator repeat quickly. The
        // remainder by 401 is 0 to 400, so a sample lies between -200 and 200: 65535 leaves 172
        // and becomes -28.
        room << qint16(int(state >> 16) % (2 * Hiss + 1) - Hiss);
    }
    QVERIFY(WriteWav(caller.input, room));
    QVERIFY(WriteTone(callee.input, CalleeTone));
    // The empty part after the comma means that the caller writes no output; only the callee's
    // hearing is measured.
    QVERIFY(StartSide(m_registrar, caller, "1001", "file:" + caller.input + ","));
    QVERIFY(StartSide(m_registrar, callee, "1002", "file:" + callee.input + "," + callee.output));
    // Both detect silence and take comfort noise, without gain control, which would raise the
    // hiss the silence is measured by.
    for (Side *side : { &caller, &callee }) {
        // The switches belong to each core's media engine and are set before the call is made, so
        // that its sound runs under them from the start.
        const auto engine = CSmartReference<IReference>::Adopt(side->core->GetMediaEngine());
        const auto switches = QueryRef<IMediaSettings>(engine.Get());
        const auto moreSwitches = QueryRef<IMediaSettings2>(engine.Get());
        QVERIFY(switches && moreSwitches);
        QCOMPARE(switches->SetVoiceActivityDetection(1), Result::Ok);
        QCOMPARE(moreSwitches->SetComfortNoise(1), Result::Ok);
        QCOMPARE(moreSwitches->SetGainControl(0), Result::Ok);
    }
    CSmartReference<ICall> outgoing, incoming;
    QVERIFY(ConnectCall(
        caller, callerEvents, callee, calleeEvents, "sip:1002@demo.invalid", &outgoing, &incoming));
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo(callee.output + ".part").size() > 44 + 2 * 4 * Rate, Patience);
    QVERIFY(HangUpAndStop(outgoing.Get(), incoming.Get(), caller, callee));

    // The last second: long after the detector learnt the room.
    const QVector<double> heard = ReadSamples(callee.output);
    // The wait above was for four seconds by file size. This makes sure the last second lies well
    // past the two the detector may need, and that mid() below starts inside the data.
    QVERIFY(heard.size() > 3 * Rate);
    const QVector<double> tail = heard.mid(heard.size() - Rate);
    const QVector<double> sent(room.begin(), room.end());
    const auto energy = [](const double *samples, int count) {
        return std::inner_product(samples, samples + count, samples, 0.0);
    };
    // Mean square of the samples against full scale, in decibels: a steady value of 3276.8, a
    // tenth of 32768, gives -20.
    const auto dbov = [&](const QVector<double> &samples) {
        return 10 *
            std::log10(
                energy(samples.data(), samples.size()) / samples.size() / (32768.0 * 32768.0));
    };
    // Within 4 dB is a power ratio of about 2.5 either way. Pure silence fails too: its level is
    // minus infinity.
    QVERIFY2(std::fabs(dbov(tail) - dbov(sent)) < 4, qPrintable(QString::number(dbov(tail))));
    // Noise of its own: a stretch of it follows the room's samples at no shift.
    constexpr int Stretch = 400;
    // The highest normalised correlation of the tail's first 400 samples with the room at any
    // shift. Dividing by both energies makes a copy score 1 even if it was made quieter, so a room
    // merely turned down would be caught. Unrelated noise of this length scatters around 0 by
    // about 1/sqrt(400) = 0.05, far below the limit of 0.5.
    double likeness = 0;
    for (int shift = 0; shift + Stretch <= sent.size(); ++shift) {
        const double product =
            std::inner_product(tail.data(), tail.data() + Stretch, sent.data() + shift, 0.0);
        likeness = std::max(likeness,
            product /
                std::sqrt(energy(sent.data() + shift, Stretch) * energy(tail.data(), Stretch)));
    }
    QVERIFY2(likeness < 0.5, qPrintable(QString::number(likeness)));
}

bool TestRealMedia::StartPair(const QTemporaryDir &dir, Side &caller, Side &callee)
{
    return StartTonePair(m_registrar, dir.path(), caller, CallerTone, callee, CalleeTone);
}

} // namespace kavrosip_realmedia_test

QTEST_GUILESS_MAIN(kavrosip_realmedia_test::TestRealMedia)
#include "tst_realmedia.moc"
