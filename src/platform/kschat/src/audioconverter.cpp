#include "kschat/audioconverter.h"

#include "logging.h"
#include "media/mediamodule.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioBuffer>
#include <QtMultimedia/QAudioDecoder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Waveform: the peak of every block of this many frames is kept while decoding, so a long
// recording needs little memory; the bars are made from the blocks at the end.
constexpr int kBlockFrames = 64;
// A decoder that neither finishes nor fails within this time is given up.
constexpr int kDecodeTimeoutMs = 120 * 1000;

/// Mixed (mean of the channels) absolute sample values of one buffer, fed into block peaks.
class PeakCollector
{
public:
    void Add(const QAudioBuffer &buffer)
    {
        const QAudioFormat format = buffer.format();
        const int channels = format.channelCount();
        if (channels < 1)
            return;
        const qsizetype frames = buffer.frameCount();
        for (qsizetype frame = 0; frame < frames; ++frame) {
            double sum = 0;
            for (int channel = 0; channel < channels; ++channel)
                sum += Sample(buffer, format, frame * channels + channel);
            Push(std::abs(sum / channels));
        }
    }

    bool Valid() const { return m_valid; }

    /// count bars: the loudest bar is 1, silence stays 0.
    QList<double> Bars(int count) const
    {
        std::vector<double> blocks = m_blocks;
        if (m_inBlock > 0)
            blocks.push_back(m_peak);
        if (blocks.empty())
            return {};
        QList<double> bars;
        bars.reserve(count);
        const size_t n = blocks.size();
        for (int bar = 0; bar < count; ++bar) {
            const size_t first = size_t(bar) * n / size_t(count);
            const size_t last = qMax(first + 1, size_t(bar + 1) * n / size_t(count));
            double peak = 0;
            for (size_t i = first; i < last && i < n; ++i)
                peak = qMax(peak, blocks[i]);
            bars.append(peak);
        }
        const double loudest = *std::max_element(bars.cbegin(), bars.cend());
        if (loudest > 0) {
            for (double &bar : bars)
                bar = qBound(0.0, bar / loudest, 1.0);
        }
        return bars;
    }

private:
    double Sample(const QAudioBuffer &buffer, const QAudioFormat &format, qsizetype index)
    {
        switch (format.sampleFormat()) {
        case QAudioFormat::UInt8:
            return (buffer.constData<quint8>()[index] - 128) / 128.0;
        case QAudioFormat::Int16:
            return buffer.constData<qint16>()[index] / 32768.0;
        case QAudioFormat::Int32:
            return buffer.constData<qint32>()[index] / 2147483648.0;
        case QAudioFormat::Float:
            return double(buffer.constData<float>()[index]);
        default:
            m_valid = false;
            return 0;
        }
    }

    void Push(double value)
    {
        m_peak = qMax(m_peak, value);
        if (++m_inBlock == kBlockFrames) {
            m_blocks.push_back(m_peak);
            m_peak = 0;
            m_inBlock = 0;
        }
    }

    std::vector<double> m_blocks;
    double m_peak = 0;
    int m_inBlock = 0;
    bool m_valid = true;
};

// The target appears only complete: the file is written beside it and renamed over it.
bool Convert(
    const QString &source, const QString &target, const char *encoder, const char *fallbackFormat)
{
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isFile()) {
        qCWarning(lcChatAudio) << "audio conversion: no source file" << source;
        return false;
    }
    const ks::chat::media::Module *media = ks::chat::media::LoadModule();
    if (!media)
        return false;
    const QFileInfo targetInfo(target);
    QTemporaryFile temporary(targetInfo.absoluteDir().filePath(
        QLatin1Char('.') + targetInfo.fileName() + QStringLiteral(".XXXXXX")));
    if (!targetInfo.absoluteDir().exists() || !temporary.open()) {
        qCWarning(lcChatAudio) << "audio conversion: cannot write beside" << target;
        return false;
    }
    temporary.close();
    QString error;
    if (!media->transcode(
            source, temporary.fileName(), targetInfo.fileName(), encoder, fallbackFormat, &error)) {
        qCWarning(lcChatAudio) << "audio conversion of" << source << "failed:" << error;
        return false;
    }
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
            QFile::encodeName(targetInfo.absoluteFilePath()).constData()) != 0) {
        qCWarning(lcChatAudio) << "audio conversion: cannot replace" << target;
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}

} // namespace

QList<double> AudioConverter::calculateWaveform(const QString &path, int count)
{
    if (count < 1 || !QFileInfo(path).isFile())
        return {};
    // The decoder reports through signals; it gets an event loop of its own on this thread.
    QAudioDecoder decoder;
    QEventLoop loop;
    PeakCollector peaks;
    bool failed = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        while (decoder.bufferAvailable())
            peaks.Add(decoder.read());
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop,
        [&](QAudioDecoder::Error error) {
            qCWarning(lcChatAudio)
                << "waveform: cannot decode" << path << error << decoder.errorString();
            failed = true;
            loop.quit();
        });
    QTimer::singleShot(kDecodeTimeoutMs, &loop, [&] {
        qCWarning(lcChatAudio) << "waveform: decoding" << path << "takes too long";
        failed = true;
        loop.quit();
    });
    decoder.setSource(QUrl::fromLocalFile(path));
    decoder.start();
    if (decoder.error() != QAudioDecoder::NoError)
        return {};
    loop.exec();
    decoder.stop();
    if (failed || !peaks.Valid())
        return {};
    return peaks.Bars(count);
}

bool AudioConverter::convertAudioToAac(const QString &source, const QString &target)
{
    return Convert(source, target, "aac", "adts");
}

bool AudioConverter::convertAudioToMP3(const QString &source, const QString &target)
{
    return Convert(source, target, "libmp3lame", "mp3");
}
