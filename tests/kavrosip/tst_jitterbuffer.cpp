// The receiving side's jitter buffer, fed packets as a network delivers them (reordered, in
// bursts, with gaps and pauses) and played on a steady 20 ms clock: each frame carries its
// number as its samples, so the test reads back what was played in which order.

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include <QtTest/QtTest>

#include "real/media/jitterbuffer.h"

using KavroSIP::Real::JitterBuffer;

namespace {

constexpr size_t JitterFrame = JitterBuffer::FrameSamples;
constexpr int SilentFrame = 0;
constexpr int FadedFrame = -1;
constexpr int NoiseFrame = -3;

// What a frame played was: its number, silence, a concealment that fades (of one sign, as
// the numbered frames are) or noise.
int FrameNumber(const int16_t *frame)
{
    bool same = true;
    bool silent = true;
    bool negative = false;
    for (size_t i = 0; i < JitterFrame; ++i) {
        same = same && frame[i] == frame[0];
        silent = silent && frame[i] == 0;
        negative = negative || frame[i] < 0;
    }
    if (silent)
        return SilentFrame;
    if (negative)
        return NoiseFrame;
    return same ? frame[0] / 100 : FadedFrame;
}

// A frame's power in dB of full scale.
double Dbov(const int16_t *frame)
{
    double power = 0;
    for (size_t i = 0; i < JitterFrame; ++i)
        power += double(frame[i]) * frame[i];
    return 10.0 * std::log10(power / double(JitterFrame) / (32768.0 * 32768.0));
}

// A far end sending 20 ms frames numbered from 1 (up to 300: a number a hundredth of the
// samples), and the network between: each frame n is
// due at tick n, and the test says at which tick it arrives instead.
struct JitterLink
{
    explicit JitterLink(int depth, uint32_t clock = 8000, uint32_t firstTimestamp = 0x12345678)
        : buffer(depth)
        , clock(clock)
        , first(firstTimestamp)
    {
    }

    void Send(int frame, int tick) { arrivals.insert({ tick, frame }); }
    // Comfort noise in frame's place, of a level in -dBov.
    void SendNoise(int frame, int tick, uint8_t level)
    {
        noises.insert({ tick, { frame, level } });
    }
    void SendEach(int from, int to, int lateBy = 0)
    {
        for (int frame = from; frame <= to; ++frame)
            Send(frame, frame + lateBy);
    }
    // Runs the clock from tick to tick; what was played per tick, nothing being -2.
    void Run(int ticks)
    {
        for (; tick < ticks; ++tick) {
            const auto [begin, end] = arrivals.equal_range(tick);
            for (auto it = begin; it != end; ++it) {
                std::vector<int16_t> samples(JitterFrame, int16_t(it->second * 100));
                const uint32_t timestamp = first + uint32_t(it->second) * (clock / 50);
                buffer.Put(timestamp, clock, samples.data(), JitterFrame, uint64_t(tick) * 20);
            }
            const auto [noiseBegin, noiseEnd] = noises.equal_range(tick);
            for (auto it = noiseBegin; it != noiseEnd; ++it) {
                const uint32_t timestamp = first + uint32_t(it->second.first) * (clock / 50);
                buffer.PutNoise(timestamp, it->second.second, uint64_t(tick) * 20);
            }
            int16_t frame[JitterFrame];
            played.push_back(buffer.Get(frame) ? FrameNumber(frame) : -2);
            if (played.back() == NoiseFrame)
                noiseLevels.push_back(Dbov(frame));
        }
    }
    // Runs the clock until the frame is played (its place and no further: the far end's end
    // is no gap), at most a minute.
    void RunUntilPlayed(int frame)
    {
        while (tick < 3000 && (played.empty() || played.back() != frame))
            Run(tick + 1);
    }
    // The frame numbers played, in order, without silence and concealment.
    std::vector<int> Frames() const
    {
        std::vector<int> frames;
        for (int id : played)
            if (id > 0)
                frames.push_back(id);
        return frames;
    }

    JitterBuffer buffer;
    const uint32_t clock;
    const uint32_t first;
    std::multimap<int, int> arrivals;
    std::multimap<int, std::pair<int, uint8_t>> noises;
    std::vector<int> played;
    std::vector<double> noiseLevels; // of each noise frame played, in dBov
    int tick = 0;
};

std::vector<int> FrameRange(int from, int to)
{
    std::vector<int> frames;
    for (int frame = from; frame <= to; ++frame)
        frames.push_back(frame);
    return frames;
}

} // namespace

class TestJitterBuffer : public QObject
{
    Q_OBJECT

private slots:
    void reorderedPacketsPlayInTheirPlace_data();
    void reorderedPacketsPlayInTheirPlace();
    void tooLateAndDuplicatePacketsAreDropped();
    void aBurstWithinTheDepthLosesNothing();
    void aLongBurstIsCutBackToTheDepth();
    void aGapIsFilledAndTheClockKeepsTime();
    void aPauseWaitsAndStartsTheDepthAgain();
    void aNewStartOfTheFarEndsClockIsFollowed();
    void theAdaptiveDepthFollowsTheJitter();
    void theFarEndsSilenceIsPlayedAsItsComfortNoise();
};

void TestJitterBuffer::reorderedPacketsPlayInTheirPlace_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<uint>("clock");
    QTest::addColumn<uint>("firstTimestamp");
    QTest::newRow("fixed 60 ms") << 60 << 8000u << 0x12345678u;
    QTest::newRow("fixed 200 ms") << 200 << 8000u << 0x12345678u;
    QTest::newRow("adaptive") << -1 << 8000u << 0x12345678u;
    // Opus's clock, and a timestamp that wraps within the call.
    QTest::newRow("48 kHz clock, wrapping") << 60 << 48000u << 0xFFFFF000u;
}

void TestJitterBuffer::reorderedPacketsPlayInTheirPlace()
{
    QFETCH(int, depth);
    QFETCH(uint, clock);
    QFETCH(uint, firstTimestamp);
    JitterLink link(depth, clock, firstTimestamp);
    link.SendEach(1, 9);
    link.Send(11, 10); // 10 and 11 swapped
    link.Send(10, 11);
    link.SendEach(12, 19);
    link.Send(20, 22); // 40 ms late, behind 21 and 22
    link.SendEach(21, 21);
    link.SendEach(22, 60);
    link.RunUntilPlayed(60);
    QCOMPARE(link.Frames(), FrameRange(1, 60));
    QCOMPARE(link.buffer.Stats().late, 0u);
    QCOMPARE(link.buffer.Stats().concealed, 0u);
    // Every frame is played the same time after it was due: nothing waited or was skipped.
    const auto first = std::find(link.played.begin(), link.played.end(), 1);
    const auto last = std::find(link.played.begin(), link.played.end(), 60);
    QCOMPARE(last - first, 59);
}

void TestJitterBuffer::tooLateAndDuplicatePacketsAreDropped()
{
    JitterLink link(60); // three frames deep
    link.SendEach(1, 9);
    link.Send(10, 16); // 120 ms late: its place was played
    link.SendEach(11, 30);
    link.Send(15, 15); // twice
    link.Send(12, 25); // again, long after it was played
    link.RunUntilPlayed(30);
    std::vector<int> expected = FrameRange(1, 9);
    const std::vector<int> after = FrameRange(11, 30);
    expected.insert(expected.end(), after.begin(), after.end());
    QCOMPARE(link.Frames(), expected);
    QCOMPARE(link.buffer.Stats().late, 2u);
    QCOMPARE(link.buffer.Stats().duplicate, 1u);
    // Frame 10's place was filled with 9 fading.
    QCOMPARE(link.buffer.Stats().concealed, 1u);
    const auto nine = std::find(link.played.begin(), link.played.end(), 9);
    QCOMPARE(*(nine + 1), FadedFrame);
    QCOMPARE(*(nine + 2), 11);
}

void TestJitterBuffer::aBurstWithinTheDepthLosesNothing()
{
    JitterLink link(200); // ten frames deep
    link.SendEach(1, 10);
    // The network stalls for 160 ms and then hands over what it held at once.
    for (int frame = 11; frame <= 18; ++frame)
        link.Send(frame, 18);
    link.SendEach(19, 40);
    link.RunUntilPlayed(40);
    QCOMPARE(link.Frames(), FrameRange(1, 40));
    QCOMPARE(link.buffer.Stats().concealed, 0u);
    QCOMPARE(link.buffer.Stats().skipped, 0u);
}

void TestJitterBuffer::aLongBurstIsCutBackToTheDepth()
{
    JitterLink link(60);
    link.SendEach(1, 10);
    // Two seconds' worth arrive in one go (a far end flushing its queue): the delay must not
    // grow by two seconds.
    for (int frame = 11; frame <= 110; ++frame)
        link.Send(frame, 11);
    link.SendEach(111, 150, -99);
    link.Run(60);
    const std::vector<int> frames = link.Frames();
    QVERIFY(link.buffer.Stats().skipped > 90);
    QCOMPARE(link.buffer.Stats().late, 0u);
    QVERIFY(std::is_sorted(frames.begin(), frames.end()));
    QCOMPARE(frames.back(), 150);
    // The last frame, due at tick 51, plays within the depth and its slack.
    const auto last = std::find(link.played.begin(), link.played.end(), 150);
    QVERIFY(last != link.played.end());
    QVERIFY(last - link.played.begin() <= 51 + 5);
}

void TestJitterBuffer::aGapIsFilledAndTheClockKeepsTime()
{
    JitterLink link(60);
    link.SendEach(1, 19);
    link.SendEach(25, 50); // 20 to 24 lost
    link.RunUntilPlayed(50);
    const auto nineteen = std::find(link.played.begin(), link.played.end(), 19);
    QVERIFY(nineteen != link.played.end());
    // 19 fades over three frames, then silence until 25 comes in its place.
    const std::vector<int> gap(nineteen + 1, nineteen + 7);
    QCOMPARE(gap,
        (std::vector<int> { FadedFrame, FadedFrame, FadedFrame, SilentFrame, SilentFrame, 25 }));
    QCOMPARE(link.buffer.Stats().concealed, 5u);
    const auto first = std::find(link.played.begin(), link.played.end(), 1);
    const auto last = std::find(link.played.begin(), link.played.end(), 50);
    QCOMPARE(last - first, 49);
    // The fade starts where 19 was and ends near nothing.
    int16_t frame[JitterFrame] = {};
    JitterBuffer buffer(20);
    const std::vector<int16_t> loud(JitterFrame, 10000);
    buffer.Put(0, 8000, loud.data(), JitterFrame, 0);
    buffer.Put(320, 8000, loud.data(), JitterFrame, 0); // the one between never comes
    for (int depth = 0; depth < 3 && frame[0] != 10000; ++depth)
        QVERIFY(buffer.Get(frame));
    QCOMPARE(frame[0], int16_t(10000));
    QVERIFY(buffer.Get(frame));
    QVERIFY(frame[0] >= 9900);
    QVERIFY(frame[JitterFrame - 1] < 6800 && frame[JitterFrame - 1] > 6000);
}

void TestJitterBuffer::aPauseWaitsAndStartsTheDepthAgain()
{
    JitterLink link(60);
    link.SendEach(1, 20);
    link.SendEach(71, 90); // a second of silence the far end did not send
    link.Run(110);
    std::vector<int> expected = FrameRange(1, 20);
    const std::vector<int> after = FrameRange(71, 90);
    expected.insert(expected.end(), after.begin(), after.end());
    QCOMPARE(link.Frames(), expected);
    // While nothing came the buffer had nothing to play once its fade was out.
    const auto twenty = std::find(link.played.begin(), link.played.end(), 20);
    QCOMPARE(*(twenty + 4), -2);
    // The talk after the pause plays the depth after it came, as at the start.
    const auto first = std::find(link.played.begin(), link.played.end(), 1);
    const auto resumed = std::find(link.played.begin(), link.played.end(), 71);
    QCOMPARE(resumed - link.played.begin(), 71 + (first - link.played.begin()) - 1);
    QCOMPARE(link.buffer.Stats().late, 0u);
}

void TestJitterBuffer::aNewStartOfTheFarEndsClockIsFollowed()
{
    JitterBuffer buffer(40);
    int16_t frame[JitterFrame];
    std::vector<int16_t> samples(JitterFrame, 500);
    for (uint32_t n = 0; n < 10; ++n) {
        buffer.Put(1000 + n * 160, 8000, samples.data(), JitterFrame, n * 20);
        buffer.Get(frame);
    }
    // The far end's timestamps jump by hours (a new stream behind the same source): what it
    // sends plays, none of it counted too late.
    samples.assign(JitterFrame, 700);
    for (uint32_t n = 0; n < 10; ++n) {
        buffer.Put(90000000 + n * 160, 8000, samples.data(), JitterFrame, 200 + n * 20);
        buffer.Get(frame);
    }
    QCOMPARE(frame[0], int16_t(700));
    QCOMPARE(buffer.Stats().late, 0u);
    QCOMPARE(buffer.Stats().played, 8u + 8u); // two frames of depth each time
}

void TestJitterBuffer::theAdaptiveDepthFollowsTheJitter()
{
    // A steady network keeps the adaptive buffer shallow.
    JitterLink steady(-1);
    steady.SendEach(1, 300);
    steady.RunUntilPlayed(300);
    QCOMPARE(steady.buffer.TargetFrames(), 2);
    QCOMPARE(steady.buffer.Stats().concealed, 0u);

    // A network that delays packets by up to 120 ms makes it deeper, until they all fit.
    JitterLink jittery(-1);
    uint32_t state = 7;
    for (int frame = 1; frame <= 300; ++frame) {
        state = state * 1664525u + 1013904223u;
        jittery.Send(frame, frame + int((state >> 16) % 7)); // 0 to 120 ms late
    }
    jittery.RunUntilPlayed(300);
    QVERIFY2(jittery.buffer.TargetFrames() >= 7,
        qPrintable(QString::number(jittery.buffer.TargetFrames())));
    QVERIFY(jittery.buffer.TargetFrames() <= 9);
    // Only while it learnt did packets come too late.
    const uint64_t late = jittery.buffer.Stats().late;
    QVERIFY2(late < 20, qPrintable(QString::number(late)));
    const std::vector<int> frames = jittery.Frames();
    QVERIFY(std::is_sorted(frames.begin(), frames.end()));
    QVERIFY2(frames.size() > 280,
        qPrintable(QStringLiteral("%1 played, %2 late, %3 skipped, %4 concealed")
                       .arg(frames.size())
                       .arg(late)
                       .arg(jittery.buffer.Stats().skipped)
                       .arg(jittery.buffer.Stats().concealed)));

    // The fixed buffer does not move, whatever comes.
    JitterLink fixed(100);
    for (int frame = 1; frame <= 100; ++frame)
        fixed.Send(frame, frame + (frame % 7));
    fixed.Run(120);
    QCOMPARE(fixed.buffer.TargetFrames(), 5);
}

void TestJitterBuffer::theFarEndsSilenceIsPlayedAsItsComfortNoise()
{
    JitterLink link(60);
    // A talkspurt, comfort noise at -40 dBov when it ends and at -50 dBov half a second
    // later (its packet late and behind a lost one), then the next talkspurt.
    link.SendEach(1, 20);
    link.SendNoise(21, 21, 40);
    link.SendNoise(46, 47, 50);
    link.SendEach(71, 74);
    link.SendEach(76, 90);
    link.RunUntilPlayed(90);

    std::vector<int> frames = FrameRange(1, 20);
    const std::vector<int> after = FrameRange(71, 90);
    frames.insert(frames.end(), after.begin(), after.end());
    frames.erase(std::find(frames.begin(), frames.end(), 75));
    QCOMPARE(link.Frames(), frames);
    // From the talkspurt's end to the next, every tick plays noise: no silence, no gap.
    const auto end = std::find(link.played.begin(), link.played.end(), 20);
    const auto next = std::find(link.played.begin(), link.played.end(), 71);
    QVERIFY(next - end > 40);
    QVERIFY(std::all_of(end + 1, next, [](int frame) { return frame == NoiseFrame; }));
    QCOMPARE(link.buffer.Stats().noise, uint64_t(next - end - 1));
    // The lost frame in the talkspurt is concealed as before, not covered with noise.
    QCOMPARE(link.buffer.Stats().concealed, 1u);
    QCOMPARE(*(std::find(link.played.begin(), link.played.end(), 74) + 1), FadedFrame);
    // At the level each packet told.
    QVERIFY2(std::fabs(link.noiseLevels.front() + 40.0) < 1.5,
        qPrintable(QString::number(link.noiseLevels.front())));
    QVERIFY2(std::fabs(link.noiseLevels.back() + 50.0) < 1.5,
        qPrintable(QString::number(link.noiseLevels.back())));
}

QTEST_APPLESS_MAIN(TestJitterBuffer)
#include "tst_jitterbuffer.moc"
