// The microphone's treatment in a call, fed known signals: the far end's echo taken out, a
// quiet voice raised, steady noise taken down, silence told from speech; every switch off leaves a
// frame untouched.

#include <cmath>
#include <cstdint>
#include <vector>

#include <QtTest/QtTest>

#include "real/media/voiceprocessing.h"

using KavroSIP::Real::VoiceProcessing;
using KavroSIP::Real::VoiceSettings;

namespace {

constexpr size_t Frame = VoiceProcessing::FrameSamples;
constexpr double Rate = VoiceProcessing::SampleRate;

// Noise that repeats from run to run.
class Noise
{
public:
    int16_t Next(int amplitude)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return int16_t((int(m_state >> 16) % (2 * amplitude + 1)) - amplitude);
    }

private:
    uint32_t m_state = 12345;
};

// A voice-like sound: a tone spoken in syllables (on 200 ms, off 50 ms).
int16_t Syllables(size_t sample, double amplitude)
{
    const size_t inSyllable = sample % 2000;
    if (inSyllable >= 1600)
        return 0;
    const double envelope = std::sin(M_PI * double(inSyllable) / 1600.0);
    return int16_t(amplitude * envelope * std::sin(2 * M_PI * 440.0 * double(sample) / Rate));
}

double Power(const std::vector<int16_t> &samples, size_t from)
{
    double sum = 0;
    for (size_t i = from; i < samples.size(); ++i)
        sum += double(samples[i]) * samples[i];
    return sum / double(samples.size() - from);
}

double Decibels(double ratio)
{
    return 10.0 * std::log10(ratio);
}

// What the microphone heard, frame by frame, and what the treatment let out of it.
struct Treated
{
    bool Capture(VoiceProcessing &voice, int16_t *frame)
    {
        heard.insert(heard.end(), frame, frame + Frame);
        const bool speech = voice.Captured(frame);
        sent.insert(sent.end(), frame, frame + Frame);
        return speech;
    }
    // How much weaker what went out is than what was heard, over the last seconds, in dB.
    double Attenuation(double seconds) const
    {
        const size_t from = heard.size() - size_t(seconds * Rate);
        return Decibels(Power(heard, from) / std::max(Power(sent, from), 1e-9));
    }

    std::vector<int16_t> heard;
    std::vector<int16_t> sent;
};

} // namespace

class TestVoiceProcessing : public QObject
{
    Q_OBJECT

private slots:
    void everySwitchOffLeavesTheFrameAlone();
    void echoOfTheFarEndIsTakenOut_data();
    void echoOfTheFarEndIsTakenOut();
    void gainControlRaisesAQuietVoice();
    void silenceDetectionToldSilenceFromSpeech_data();
    void silenceDetectionToldSilenceFromSpeech();
    void noiseSuppressionLowersSteadyNoise_data();
    void noiseSuppressionLowersSteadyNoise();
};

void TestVoiceProcessing::everySwitchOffLeavesTheFrameAlone()
{
    VoiceProcessing voice { VoiceSettings() };
    Noise noise;
    for (int frame = 0; frame < 50; ++frame) {
        int16_t played[Frame];
        int16_t captured[Frame];
        for (size_t i = 0; i < Frame; ++i) {
            played[i] = noise.Next(8000);
            captured[i] = noise.Next(3000);
        }
        const std::vector<int16_t> before(captured, captured + Frame);
        voice.Played(played, Frame);
        QVERIFY(voice.Captured(captured));
        QCOMPARE(std::vector<int16_t>(captured, captured + Frame), before);
    }
}

void TestVoiceProcessing::echoOfTheFarEndIsTakenOut_data()
{
    QTest::addColumn<bool>("cancelling");
    QTest::addColumn<double>("leastAttenuation");
    QTest::addColumn<double>("mostAttenuation");
    QTest::newRow("echo cancelling on") << true << 20.0 << 1000.0;
    QTest::newRow("echo cancelling off") << false << -1.0 << 1.0;
}

void TestVoiceProcessing::echoOfTheFarEndIsTakenOut()
{
    QFETCH(bool, cancelling);
    QFETCH(double, leastAttenuation);
    QFETCH(double, mostAttenuation);
    VoiceSettings settings;
    settings.echoCancellation = cancelling;
    VoiceProcessing voice(settings);
    // The far end's voice reaches the microphone 30 ms later at half its level, as a
    // laptop's speaker and microphone do; nobody speaks at this end.
    constexpr size_t Delay = 240;
    constexpr int Seconds = 8;
    Noise noise;
    std::vector<int16_t> far(Delay, 0);
    Treated treated;
    for (size_t frame = 0; frame < Seconds * 50; ++frame) {
        int16_t played[Frame];
        for (size_t i = 0; i < Frame; ++i) {
            played[i] = int16_t(noise.Next(6000) / 2 + Syllables(frame * Frame + i, 6000) / 2);
            far.push_back(played[i]);
        }
        voice.Played(played, Frame);
        int16_t captured[Frame];
        for (size_t i = 0; i < Frame; ++i)
            captured[i] = int16_t(far[frame * Frame + i] / 2);
        treated.Capture(voice, captured);
    }
    // Once the canceller has learnt the room: the last two seconds.
    const double attenuation = treated.Attenuation(2);
    QVERIFY2(attenuation >= leastAttenuation && attenuation <= mostAttenuation,
        qPrintable(QStringLiteral("the echo is %1 dB weaker").arg(attenuation)));
}

void TestVoiceProcessing::gainControlRaisesAQuietVoice()
{
    VoiceSettings settings;
    settings.gainControl = true;
    VoiceProcessing voice(settings);
    Treated treated;
    for (size_t frame = 0; frame < 6 * 50; ++frame) {
        int16_t captured[Frame];
        for (size_t i = 0; i < Frame; ++i)
            captured[i] = Syllables(frame * Frame + i, 300);
        treated.Capture(voice, captured);
    }
    const double gain = -treated.Attenuation(1);
    QVERIFY2(gain >= 6.0, qPrintable(QStringLiteral("raised by %1 dB").arg(gain)));
}

void TestVoiceProcessing::silenceDetectionToldSilenceFromSpeech_data()
{
    // The room's hiss: its peak amplitude.
    QTest::addColumn<int>("hiss");
    QTest::newRow("a quiet room, -69 dBov") << 20;
    QTest::newRow("an office, -45 dBov") << 200;
    QTest::newRow("a loud fan, -31 dBov") << 1000;
}

void TestVoiceProcessing::silenceDetectionToldSilenceFromSpeech()
{
    QFETCH(int, hiss);
    VoiceSettings settings;
    settings.silenceDetection = true;
    VoiceProcessing voice(settings);
    Noise noise;
    // The room for three seconds, then a voice in it for two.
    int speechInSilence = 0;
    int speechInVoice = 0;
    for (size_t frame = 0; frame < 5 * 50; ++frame) {
        int16_t captured[Frame];
        const bool speaking = frame >= 3 * 50;
        for (size_t i = 0; i < Frame; ++i)
            captured[i] =
                int16_t(noise.Next(hiss) + (speaking ? Syllables(frame * Frame + i, 8000) : 0));
        const bool speech = voice.Captured(captured);
        // The first two seconds let the detector learn the room.
        if (!speaking && frame >= 2 * 50 && speech)
            ++speechInSilence;
        if (speaking && speech)
            ++speechInVoice;
    }
    QVERIFY2(speechInSilence == 0, qPrintable(QString::number(speechInSilence)));
    QVERIFY2(speechInVoice >= 90, qPrintable(QString::number(speechInVoice)));
}

void TestVoiceProcessing::noiseSuppressionLowersSteadyNoise_data()
{
    QTest::addColumn<bool>("suppressing");
    QTest::addColumn<bool>("cancelling");
    QTest::addColumn<double>("leastAttenuation");
    QTest::addColumn<double>("mostAttenuation");
    QTest::newRow("noise suppression on") << true << false << 6.0 << 1000.0;
    // Silence detection keeps the preprocessor running: only the suppression is off.
    QTest::newRow("noise suppression off") << false << false << -0.5 << 0.5;
    // The echo canceller's residue is suppressed, the noise is not.
    QTest::newRow("off, echo cancelling on") << false << true << -1.0 << 1.0;
}

void TestVoiceProcessing::noiseSuppressionLowersSteadyNoise()
{
    QFETCH(bool, suppressing);
    QFETCH(bool, cancelling);
    QFETCH(double, leastAttenuation);
    QFETCH(double, mostAttenuation);
    VoiceSettings settings;
    settings.noiseSuppression = suppressing;
    settings.echoCancellation = cancelling;
    settings.silenceDetection = true;
    VoiceProcessing voice(settings);
    // A fan's hiss in a room where nobody speaks, for four seconds.
    Noise noise;
    Treated treated;
    for (size_t frame = 0; frame < 4 * 50; ++frame) {
        int16_t captured[Frame];
        for (size_t i = 0; i < Frame; ++i)
            captured[i] = noise.Next(2000);
        treated.Capture(voice, captured);
    }
    // Once the suppressor has learnt the noise: the last two seconds.
    const double attenuation = treated.Attenuation(2);
    QVERIFY2(attenuation >= leastAttenuation && attenuation <= mostAttenuation,
        qPrintable(QStringLiteral("the noise is %1 dB weaker").arg(attenuation)));
}

QTEST_APPLESS_MAIN(TestVoiceProcessing)
#include "tst_voiceprocessing.moc"
