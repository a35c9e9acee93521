/*
 * Tests AudioConverter against WAV files synthesised on the spot, so the expected loudness and
 * length follow from the numbers in the data rows. A tone of known amplitude per segment goes into
 * a scratch folder, the converter reads it, and the result is checked either as waveform bars or
 * by decoding the converted file again with FFmpeg. The folder is wiped before a test or data row
 * starts, and the conversion tests compare its listing to find leftovers. Failing input has to
 * yield an empty waveform, or false with the folder's files unchanged.
 */
#include "kschat/audioconverter.h"

#include "support/temphome.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QtEndian>
#include <QtTest/QTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>
#include <memory>

namespace {

/// Writes a 16-bit PCM WAV: per segment, a 440 Hz tone of the given amplitude (0..1) on the
/// channels in mask (bit 0 left, bit 1 right).
bool WriteWav(const QString &path, int rate, int channels, int segmentFrames,
    const QList<double> &envelope, int mask = 3)
{
    QByteArray samples;
    // Runs on across segments, so the sine keeps its phase and a segment border changes the
    // loudness without restarting the wave.
    qint64 frame = 0;
    for (double amplitude : envelope) {
        for (int i = 0; i < segmentFrames; ++i, ++frame) {
            const double value = amplitude * std::sin(2 * M_PI * 440.0 * double(frame) / rate);
            for (int channel = 0; channel < channels; ++channel) {
                // With two channels and mask 1, channel 0 tests bit 1 and sounds, while channel 1
                // tests bit 2 and gets zeros. Mono ignores the mask.
                const bool on = channels == 1 || (mask & (1 << channel));
                // Amplitudes must stay within 0..1: 1.0 peaks at 32767, the largest qint16, and a
                // larger value would not fit.
                const qint16 sample = qint16(std::lround((on ? value : 0.0) * 32767));
                char bytes[2];
                qToLittleEndian(sample, bytes);
                samples.append(bytes, 2);
            }
        }
    }
    QByteArray header;
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        header.append(b, 4);
    };
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        header.append(b, 2);
    };
    header.append("RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk header make 36. 4096 mono frames are 8192 bytes of samples, so 8228 is written.
    put32(quint32(36 + samples.size()));
    header.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(quint16(channels));
    put32(quint32(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(quint32(rate * channels * 2));
    put16(quint16(channels * 2));
    put16(16);
    header.append("data");
    put32(quint32(samples.size()));
    QFile file(path);
    // A short write counts as failure, so a test does not go on with a truncated source.
    return file.open(QIODevice::WriteOnly) &&
        file.write(header + samples) == header.size() + samples.size();
}

/// Decodes the audio of a file with FFmpeg: its codec and the number of samples per channel.
bool Decode(const QString &path, AVCodecID &codecId, qint64 &samples, int &rate)
{
    AVFormatContext *format = nullptr;
    // The explicit protocol keeps FFmpeg from reading a colon in the path as a protocol prefix of
    // its own.
    const QByteArray url = "file:" + QFile::encodeName(path);
    // On failure FFmpeg frees the context itself, and nothing else has been allocated yet, so
    // returning here leaks nothing.
    if (avformat_open_input(&format, url.constData(), nullptr, nullptr) < 0)
        return false;
    bool ok = false;
    AVCodecContext *decoder = nullptr;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    const AVCodec *codec = nullptr;
    // Probing comes first because a raw stream may not give its parameters until some packets have
    // been read. The search also hands back the matching decoder in codec.
    const int stream = avformat_find_stream_info(format, nullptr) >= 0
        ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0)
        : -1;
    // The chain stops at the first failing step with ok still false and falls through to the
    // shared cleanup.
    if (stream >= 0 && codec && (decoder = avcodec_alloc_context3(codec)) &&
        avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(decoder, codec, nullptr) >= 0) {
        codecId = codec->id;
        rate = decoder->sample_rate;
        samples = 0;
        ok = true;
        while (ok && av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream)
                ok = avcodec_send_packet(decoder, packet) >= 0;
            av_packet_unref(packet);
            // Frames are drained after each packet; a decoder whose output is not collected may
            // refuse the next packet.
            while (ok && avcodec_receive_frame(decoder, frame) >= 0)
                samples += frame->nb_samples;
        }
        // A null packet starts the flush: frames the decoder still holds back come out now and
        // belong in the length.
        avcodec_send_packet(decoder, nullptr);
        while (ok && avcodec_receive_frame(decoder, frame) >= 0)
            samples += frame->nb_samples;
    }
    // These calls accept pointers that are still null, so the cleanup also serves the paths where
    // no decoder was created.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    // A file that opens but yields no sample is a failure too, which also keeps callers from
    // judging an empty result.
    return ok && samples > 0;
}

QStringList Entries(const QString &folder)
{
    // Hidden files are listed as well, so a temporary with a leading dot would show up in the
    // comparisons.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void waveformFollowsTheEnvelope_data();
    void waveformFollowsTheEnvelope();
    void waveformOffTheGuiThread();
    void waveformFailures_data();
    void waveformFailures();
    void conversionsProduceDecodableFiles_data();
    void conversionsProduceDecodableFiles();
    void failedConversionLeavesNoTarget_data();
    void failedConversionLeavesNoTarget();

private:
    kstest::TempHome m_home;
    QString m_folder;
};

void TestAudio::initTestCase()
{
    m_folder = m_home.path() + QStringLiteral("/audio");
}

void TestAudio::init()
{
    // Qt Test calls init() before each data row too, so output of one row cannot make the next one
    // pass or fail.
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder));
}

void TestAudio::waveformFollowsTheEnvelope_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<double>>("envelope");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<double>>("expected");

    QTest::newRow("mono, one bar per segment")
        << 8000 << 1 << 1 << QList<double> { 0.25, 1.0, 0.5, 0.0 } << 4
        << QList<double> { 0.25, 1.0, 0.5, 0.0 };
    // Two segments of 4096 frames split into four bars of 2048. The loudest bar, 0.8, is the
    // scale: 0.8 / 0.8 = 1.0 and 0.2 / 0.8 = 0.25.
    QTest::newRow("two bars per segment") << 16000 << 1 << 1 << QList<double> { 0.8, 0.2 } << 4
                                          << QList<double> { 1.0, 1.0, 0.25, 0.25 };
    QTest::newRow("quiet file is scaled to its loudest bar")
        << 16000 << 1 << 1 << QList<double> { 0.1, 0.05, 0.2 } << 3
        << QList<double> { 0.5, 0.25, 1.0 };
    // The silent right channel may halve the level or not; after scaling by the loudest bar the
    // ratios are the same, 0.3 / 0.9 = 1/3.
    QTest::newRow("stereo, sound on the left only")
        << 44100 << 2 << 1 << QList<double> { 0.3, 0.6, 0.9 } << 3
        << QList<double> { 1.0 / 3, 2.0 / 3, 1.0 };
    QTest::newRow("stereo, both channels")
        << 48000 << 2 << 3 << QList<double> { 1.0, 0.5 } << 2 << QList<double> { 1.0, 0.5 };
    // There is no loudest bar to divide by here, so the result must be zeros and not NaN. 8192
    // frames also do not divide evenly into 5 bars.
    QTest::newRow("silence stays flat") << 8000 << 1 << 1 << QList<double> { 0.0, 0.0 } << 5
                                        << QList<double> { 0.0, 0.0, 0.0, 0.0, 0.0 };
}

void TestAudio::waveformFollowsTheEnvelope()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, mask);
    QFETCH(QList<double>, envelope);
    QFETCH(int, count);
    QFETCH(QList<double>, expected);

    const QString path = m_folder + QStringLiteral("/tone.wav");
    QVERIFY(WriteWav(path, rate, channels, 64 * 64, envelope, mask));
    const QList<double> bars = AudioConverter::calculateWaveform(path, count);
    // Checked before the loop, which indexes bars up to count; a failed QCOMPARE leaves the
    // function.
    QCOMPARE(bars.size(), count);
    for (int i = 0; i < count; ++i) {
        QVERIFY2(bars[i] >= 0 && bars[i] <= 1, qPrintable(QString::number(bars[i])));
        QVERIFY2(std::abs(bars[i] - expected[i]) < 0.02,
            qPrintable(
                QStringLiteral("bar %1: %2, expected %3").arg(i).arg(bars[i]).arg(expected[i])));
    }
}

void TestAudio::waveformOffTheGuiThread()
{
    const QString path = m_folder + QStringLiteral("/tone.wav");
    QVERIFY(WriteWav(path, 16000, 2, 4096, { 0.5, 1.0 }));
    // Declared before the worker, which writes it through a reference, so it outlives the thread
    // object. It is read only once the thread has finished.
    QList<double> bars;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { bars = AudioConverter::calculateWaveform(path, 2); }));
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 30000);
    QCOMPARE(bars.size(), 2);
    QVERIFY(std::abs(bars[0] - 0.5) < 0.02);
    QCOMPARE(bars[1], 1.0);
}

void TestAudio::waveformFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");

    QTest::newRow("missing file") << "missing.wav" << 10;
    QTest::newRow("not audio") << "text.wav" << 10;
    // The two count rows use a valid tone, so the count alone has to cause the empty result.
    QTest::newRow("no bars asked") << "tone.wav" << 0;
    QTest::newRow("negative count") << "tone.wav" << -3;
    // filePath() with an empty name returns the folder itself.
    QTest::newRow("a folder") << "" << 10;
}

void TestAudio::waveformFailures()
{
    QFETCH(QString, file);
    QFETCH(int, count);

    QVERIFY(WriteWav(m_folder + QStringLiteral("/tone.wav"), 8000, 1, 4096, { 1.0 }));
    QFile text(m_folder + QStringLiteral("/text.wav"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // The suffix claims WAV but the content has no header, so the file has to be rejected by what
    // it holds.
    text.write(QByteArray(5000, 'x'));
    text.close();
    QVERIFY(AudioConverter::calculateWaveform(QDir(m_folder).filePath(file), count).isEmpty());
}

void TestAudio::conversionsProduceDecodableFiles_data()
{
    QTest::addColumn<bool>("mp3");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("codec");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");

    QTest::newRow("AAC in an m4a file")
        << false << "voice.m4a" << int(AV_CODEC_ID_AAC) << 16000 << 1;
    QTest::newRow("AAC as a raw stream")
        << false << "voice.aac" << int(AV_CODEC_ID_AAC) << 44100 << 2;
    // The suffix names no container here; the test asks just for a file that decodes as AAC.
    QTest::newRow("AAC under an unknown suffix")
        << false << "voice.bin" << int(AV_CODEC_ID_AAC) << 22050 << 1;
    QTest::newRow("MP3") << true << "voice.mp3" << int(AV_CODEC_ID_MP3) << 44100 << 2;
    // 12345 Hz is not an MP3 sampling rate, so the sound has to be resampled on the way.
    QTest::newRow("MP3 from an odd rate")
        << true << "voice.mp3" << int(AV_CODEC_ID_MP3) << 12345 << 1;
    QTest::newRow("MP3 at a low rate") << true << "low.mp3" << int(AV_CODEC_ID_MP3) << 8000 << 1;
}

void TestAudio::conversionsProduceDecodableFiles()
{
    QFETCH(bool, mp3);
    QFETCH(QString, target);
    QFETCH(int, codec);
    QFETCH(int, rate);
    QFETCH(int, channels);

    const QString source = m_folder + QStringLiteral("/source.wav");
    const int frames = rate / 2; // one second in two segments
    QVERIFY(WriteWav(source, rate, channels, frames, { 0.5, 1.0 }));
    const QString output = m_folder + QLatin1Char('/') + target;
    // Fills the target beforehand. These 13 bytes do not decode, so a conversion that reports
    // success without writing is caught below.
    QFile old(output);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();

    QVERIFY(mp3 ? AudioConverter::convertAudioToMP3(source, output)
                : AudioConverter::convertAudioToAac(source, output));
    AVCodecID decoded = AV_CODEC_ID_NONE;
    qint64 samples = 0;
    int outputRate = 0;
    QVERIFY(Decode(output, decoded, samples, outputRate));
    QCOMPARE(int(decoded), codec);
    // About one second of sound, give or take the encoders' padding.
    const double seconds = double(samples) / outputRate;
    // Divided by the output rate, since resampling changes the number of samples but not the
    // duration. For 12345 Hz the source holds 2 * 6172 = 12344 frames, still about one second.
    QVERIFY2(seconds > 0.95 && seconds < 1.2, qPrintable(QString::number(seconds)));
    QStringList names { QStringLiteral("source.wav"), target };
    // Entries() sorts by name, and the target does not always come second: low.mp3 precedes
    // source.wav.
    names.sort();
    QCOMPARE(Entries(m_folder), names); // the older file replaced, no temporary left
}

void TestAudio::failedConversionLeavesNoTarget_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("mp3");

    QTest::newRow("missing source") << "missing.wav"
                                    << "out.m4a" << false;
    QTest::newRow("source is not audio") << "text.wav"
                                         << "out.mp3" << true;
    QTest::newRow("source is a folder") << ""
                                        << "out.m4a" << false;
    // The source is valid in this row, so the failure has to come from opening the target.
    QTest::newRow("target folder missing") << "source.wav"
                                           << "no/such/out.mp3" << true;
    QTest::newRow("existing target kept") << "text.wav"
                                          << "kept.m4a" << false;
}

void TestAudio::failedConversionLeavesNoTarget()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, mp3);

    QVERIFY(WriteWav(m_folder + QStringLiteral("/source.wav"), 8000, 1, 4000, { 1.0 }));
    QFile text(m_folder + QStringLiteral("/text.wav"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(5000, 'x'));
    text.close();
    QFile kept(m_folder + QStringLiteral("/kept.m4a"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("earlier output");
    kept.close();
    // Taken after the inputs are written and closed, so a difference later stems from the
    // conversion.
    const QStringList before = Entries(m_folder);

    const QString from = QDir(m_folder).filePath(source);
    const QString to = QDir(m_folder).filePath(target);
    QVERIFY(!(mp3 ? AudioConverter::convertAudioToMP3(from, to)
                  : AudioConverter::convertAudioToAac(from, to)));
    QCOMPARE(Entries(m_folder), before);
    // The listing shows names only; reading the content back proves that the earlier file was not
    // truncated or rewritten.
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier output"));
}

// Runs under a QCoreApplication, so the converter has to work without a GUI application.
QTEST_GUILESS_MAIN(TestAudio)
#include "tst_audio.moc"
