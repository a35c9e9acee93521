#include <cmath>
#include <memory>

#include <QtTest/QtTest>

#include "KavroSIP/audioio.h"
#include "networkfixture.h"
#include "real/audio/audiochoice.h"
#include "real/audio/audioring.h"
#include "real/audio/deviceaudio.h"
#include "real/audio/fileaudio.h"
#include "real/audio/pcmconverter.h"

Q_DECLARE_METATYPE(KavroSIP::Real::PcmFormat::Sample)

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_deviceaudio_test {

using namespace KavroSIP;
using Real::PcmConverter;
using Real::PcmFormat;
using Sample = Real::PcmFormat::Sample;

namespace {

using kstest::network::Rate;

std::vector<int16_t> Tone(double frequency, int count, double amplitude = 8000)
{
    std::vector<int16_t> samples(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        samples[size_t(i)] = int16_t(amplitude * std::sin(2 * M_PI * frequency * i / Rate));
    return samples;
}

double PowerAt(const std::vector<int16_t> &samples, double frequency)
{
    return kstest::network::PowerAt(QVector<double>(samples.begin(), samples.end()), frequency);
}

double Rms(const std::vector<int16_t> &samples)
{
    double sum = 0;
    for (int16_t x : samples)
        sum += double(x) * x;
    return std::sqrt(sum / double(std::max<size_t>(samples.size(), 1)));
}

} // namespace

class TestDeviceAudio : public QObject
{
    Q_OBJECT

private slots:
    void converterKeepsTheSound_data();
    void converterKeepsTheSound();
    void ringNeverWaits();
    void choiceBySetting_data();
    void choiceBySetting();
    void devicesWithoutSoundAreSilent();
};

void TestDeviceAudio::converterKeepsTheSound_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<Sample>("sample");
    QTest::newRow("ours") << 8000 << 1 << Sample::Int16;
    QTest::newRow("48 kHz stereo float") << 48000 << 2 << Sample::Float;
    QTest::newRow("44.1 kHz stereo 16-bit") << 44100 << 2 << Sample::Int16;
    QTest::newRow("16 kHz mono 32-bit") << 16000 << 1 << Sample::Int32;
    QTest::newRow("22.05 kHz mono 8-bit") << 22050 << 1 << Sample::UInt8;
}

void TestDeviceAudio::converterKeepsTheSound()
{
    // A second of tone out to the device's format and back, the device's bytes handed back
    // in chunks that cut frames apart.
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(Sample, sample);
    PcmFormat format;
    format.rate = uint32_t(rate);
    format.channels = uint16_t(channels);
    format.sample = sample;
    QVERIFY(format.IsValid());
    const std::vector<int16_t> tone = Tone(1000, Rate);
    PcmConverter toDevice(format), fromDevice(format);
    std::vector<uint8_t> bytes;
    for (size_t at = 0; at < tone.size(); at += 160)
        toDevice.ToDevice(tone.data() + at, 160, bytes);
    const size_t frames = bytes.size() / format.BytesPerFrame();
    QCOMPARE(bytes.size() % format.BytesPerFrame(), size_t(0));
    QVERIFY2(std::abs(long(frames) - rate) <= 2, qPrintable(QString::number(frames)));

    std::vector<int16_t> back;
    for (size_t at = 0; at < bytes.size(); at += 333)
        fromDevice.FromDevice(bytes.data() + at, std::min<size_t>(333, bytes.size() - at), back);
    QVERIFY2(std::abs(long(back.size()) - Rate) <= 2, qPrintable(QString::number(back.size())));
    const std::vector<int16_t> settled(back.begin() + 80, back.end());
    QVERIFY(PowerAt(settled, 1000) > 100 * PowerAt(settled, 1600));
    QVERIFY(PowerAt(settled, 1000) > 100 * PowerAt(settled, 700));
    const double kept = Rms(settled) / Rms(tone);
    QVERIFY2(kept > 0.8 && kept < 1.1, qPrintable(QString::number(kept)));
}

void TestDeviceAudio::ringNeverWaits()
{
    Real::AudioRing ring(8);
    const int16_t in[] = { 1, 2, 3, 4, 5 };
    int16_t out[8] = {};
    ring.Write(in, 5);
    QCOMPARE(ring.Read(out, 3), size_t(3));
    QCOMPARE(out[0], int16_t(1));
    // Short of samples: the rest is silence.
    QCOMPARE(ring.Read(out, 4), size_t(2));
    QCOMPARE(out[1], int16_t(5));
    QCOMPARE(out[2], int16_t(0));
    // Full: the oldest go, across the wrap.
    for (int16_t i = 10; i < 20; ++i)
        ring.Write(&i, 1);
    QCOMPARE(ring.Available(), size_t(8));
    QCOMPARE(ring.Read(out, 8), size_t(8));
    QCOMPARE(out[0], int16_t(12));
    QCOMPARE(out[7], int16_t(19));
}

void TestDeviceAudio::choiceBySetting_data()
{
    QTest::addColumn<QByteArray>("spec");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("device"); // the system's devices, else the null or file one
    QTest::newRow("null") << QByteArray("null") << true << false;
    QTest::newRow("file") << QByteArray("file:,") << true << false;
    QTest::newRow("sound") << QByteArray("sound") << true << true;
    QTest::newRow("sound by id, unknown")
        << QByteArray("sound:no-such-in,no-such-out") << true << true;
    QTest::newRow("unset") << QByteArray() << true << true;
    QTest::newRow("unknown kind") << QByteArray("speaker") << false << false;
}

void TestDeviceAudio::choiceBySetting()
{
    QFETCH(QByteArray, spec);
    QFETCH(bool, valid);
    QFETCH(bool, device);
    QCOMPARE(SetAudioDevice(spec.constData()), valid);
    if (valid) {
        std::unique_ptr<IAudioIo> io = Real::MakeAudioDevice();
        QVERIFY(io);
        QCOMPARE(dynamic_cast<Real::DeviceAudio *>(io.get()) != nullptr, device);
        QCOMPARE(dynamic_cast<Real::FileAudio *>(io.get()) != nullptr, !device);
    }
    SetAudioDevice("null");
}

void TestDeviceAudio::devicesWithoutSoundAreSilent()
{
    // What the system has (on a machine without sound: nothing) is listed without harm,
    // and a device object over it neither waits nor makes sound up.
    for (const auto &list : { Real::DeviceAudio::Inputs(), Real::DeviceAudio::Outputs() }) {
        for (const Real::SoundDevice &device : list)
            QVERIFY(!device.id.empty());
    }
    const bool soundless = Real::DeviceAudio::Inputs().empty();
    Real::DeviceAudio audio("", "");
    const std::vector<int16_t> tone = Tone(440, 160);
    std::vector<int16_t> heard(160, 1);
    for (int i = 0; i < 100; ++i) {
        audio.Play(tone.data(), tone.size());
        audio.Capture(heard.data(), heard.size());
    }
    if (soundless)
        QCOMPARE(Rms(heard), 0.0);
}

} // namespace kavrosip_deviceaudio_test

QTEST_GUILESS_MAIN(kavrosip_deviceaudio_test::TestDeviceAudio)
#include "tst_deviceaudio.moc"
