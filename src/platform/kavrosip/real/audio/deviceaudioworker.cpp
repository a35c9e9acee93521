#include "real/audio/deviceaudioworker.h"

#include <algorithm>

#include <QtCore/QTimer>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioFormat>
#include <QtMultimedia/QAudioSink>
#include <QtMultimedia/QAudioSource>
#include <QtMultimedia/QMediaDevices>

#include "real/audio/audioring.h"

namespace KavroSIP::Real {

namespace {

constexpr int PumpMilliseconds = 10;
constexpr size_t Frame = 160; // 20 ms at 8 kHz

QAudioDevice Find(
    const QList<QAudioDevice> &devices, const QByteArray &id, const QAudioDevice &fallback)
{
    if (id.isEmpty())
        return fallback;
    for (const QAudioDevice &device : devices) {
        if (device.id() == id)
            return device;
    }
    return fallback; // unplugged since it was chosen
}

/// Ours when the device takes it (the system then converts), else what the device prefers.
QAudioFormat FormatFor(const QAudioDevice &device)
{
    QAudioFormat ours;
    ours.setSampleRate(8000);
    ours.setChannelCount(1);
    ours.setSampleFormat(QAudioFormat::Int16);
    return device.isFormatSupported(ours) ? ours : device.preferredFormat();
}

PcmFormat PcmOf(const QAudioFormat &format)
{
    PcmFormat pcm;
    pcm.rate = static_cast<uint32_t>(format.sampleRate());
    pcm.channels = static_cast<uint16_t>(format.channelCount());
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        pcm.sample = PcmFormat::Sample::UInt8;
        break;
    case QAudioFormat::Int32:
        pcm.sample = PcmFormat::Sample::Int32;
        break;
    case QAudioFormat::Float:
        pcm.sample = PcmFormat::Sample::Float;
        break;
    default:
        pcm.sample = PcmFormat::Sample::Int16;
        break;
    }
    return pcm;
}

bool Usable(const QAudioFormat &format)
{
    return format.isValid() && format.sampleFormat() != QAudioFormat::Unknown &&
        PcmOf(format).IsValid();
}

} // namespace

DeviceAudioWorker::DeviceAudioWorker(
    AudioRing &captured, AudioRing &toPlay, bool input, bool output)
    : m_captured(captured)
    , m_toPlay(toPlay)
    , m_wantsInput(input)
    , m_wantsOutput(output)
{
}

DeviceAudioWorker::~DeviceAudioWorker()
{
    Close();
}

void DeviceAudioWorker::Open(const QByteArray &input, const QByteArray &output)
{
    m_opened = true;
    m_input = input;
    m_output = output;
    const QAudioDevice microphone = m_wantsInput
        ? Find(QMediaDevices::audioInputs(), input, QMediaDevices::defaultAudioInput())
        : QAudioDevice();
    if (!microphone.isNull()) {
        const QAudioFormat format = FormatFor(microphone);
        if (Usable(format)) {
            m_fromMicrophone = std::make_unique<PcmConverter>(PcmOf(format));
            m_source = new QAudioSource(microphone, format, this);
            m_source->setVolume(m_inputVolume);
            m_microphone = m_source->start();
            if (m_microphone)
                connect(
                    m_microphone, &QIODevice::readyRead, this, &DeviceAudioWorker::ReadMicrophone);
        }
    }
    const QAudioDevice speaker = m_wantsOutput
        ? Find(QMediaDevices::audioOutputs(), output, QMediaDevices::defaultAudioOutput())
        : QAudioDevice();
    if (!speaker.isNull()) {
        const QAudioFormat format = FormatFor(speaker);
        if (Usable(format)) {
            m_toSpeaker = std::make_unique<PcmConverter>(PcmOf(format));
            m_sink = new QAudioSink(speaker, format, this);
            m_sink->setVolume(m_outputVolume);
            m_speaker = m_sink->start();
            m_pump = new QTimer(this);
            connect(m_pump, &QTimer::timeout, this, &DeviceAudioWorker::FeedSpeaker);
            m_pump->start(PumpMilliseconds);
        }
    }
}

void DeviceAudioWorker::Close()
{
    if (m_pump)
        m_pump->stop();
    if (m_source)
        m_source->stop();
    if (m_sink)
        m_sink->stop();
    delete m_source;
    delete m_sink;
    delete m_pump;
    m_source = nullptr;
    m_sink = nullptr;
    m_pump = nullptr;
    m_microphone = m_speaker = nullptr;
    m_pending.clear();
    m_opened = false;
}

void DeviceAudioWorker::Switch(
    const QByteArray &input, const QByteArray &output, double inputVolume, double outputVolume)
{
    m_inputVolume = inputVolume;
    m_outputVolume = outputVolume;
    if (!m_opened || input != m_input || output != m_output) {
        Close();
        Open(input, output);
        return;
    }
    if (m_source)
        m_source->setVolume(inputVolume);
    if (m_sink)
        m_sink->setVolume(outputVolume);
}

void DeviceAudioWorker::ReadMicrophone()
{
    if (!m_microphone)
        return;
    const QByteArray bytes = m_microphone->readAll();
    std::vector<int16_t> samples;
    m_fromMicrophone->FromDevice(
        reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()), samples);
    m_captured.Write(samples.data(), samples.size());
}

void DeviceAudioWorker::FeedSpeaker()
{
    if (!m_speaker || !m_sink)
        return;
    // Convert what waits, a frame at a time, while the device has room for it.
    int16_t frame[Frame];
    while (size_t(m_sink->bytesFree()) > m_pending.size() && m_toPlay.Available() > 0) {
        const size_t count = std::min(m_toPlay.Available(), Frame);
        m_toPlay.Read(frame, count);
        m_toSpeaker->ToDevice(frame, count, m_pending);
    }
    if (m_pending.empty())
        return;
    const qint64 written = m_speaker->write(
        reinterpret_cast<const char *>(m_pending.data()), qint64(m_pending.size()));
    if (written > 0)
        m_pending.erase(m_pending.begin(), m_pending.begin() + written);
}

} // namespace KavroSIP::Real
