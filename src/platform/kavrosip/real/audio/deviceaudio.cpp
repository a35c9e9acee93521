#include "real/audio/deviceaudio.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QMediaDevices>

#include "real/audio/deviceaudioworker.h"
#include "real/audio/soundlevels.h"
#include "real/audio/soundselection.h"

namespace KavroSIP::Real {

namespace {

constexpr size_t RingSamples = 8000 / 5; // 200 ms

std::vector<SoundDevice> List(const QList<QAudioDevice> &devices)
{
    std::vector<SoundDevice> list;
    for (const QAudioDevice &device : devices)
        list.push_back(
            { device.id().toStdString(), device.description().toStdString(), device.isDefault() });
    return list;
}

} // namespace

DeviceAudio::DeviceAudio(const std::string &input, const std::string &output, Use use)
    : m_captured(RingSamples)
    , m_toPlay(RingSamples)
{
    if (!Usable())
        return;
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("KavroSIP media"));
    m_worker =
        new DeviceAudioWorker(m_captured, m_toPlay, use != Use::OutputOnly, use != Use::InputOnly);
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    DeviceAudioWorker *worker = m_worker;
    // Posted in the order made; the worker goes with its thread, and what was posted to it
    // with it. The subscription ends before this object does.
    auto switchTo = [this, worker](const std::string &input, const std::string &output,
                        double inputVolume, double outputVolume) {
        {
            std::lock_guard<std::mutex> lock(m_requestedMutex);
            m_requested = { input, output };
        }
        const QByteArray in = QByteArray::fromStdString(input);
        const QByteArray out = QByteArray::fromStdString(output);
        QMetaObject::invokeMethod(
            worker, [=] { worker->Switch(in, out, inputVolume, outputVolume); });
    };
    SoundSelection &selection = SoundSelection::Instance();
    switchTo(input, output, selection.Volume(input), selection.Volume(output));
    // A call's sound follows the user's choice of devices; a sound on one device keeps its
    // device and follows only that device's volume.
    const bool follows = use == Use::Call;
    m_subscription = selection.Subscribe(
        [switchTo, follows, input, output](const SoundSelection::Choice &choice) {
            if (follows)
                switchTo(choice.input, choice.output, choice.inputVolume, choice.outputVolume);
            else
                switchTo(input, output, choice.VolumeOf(input), choice.VolumeOf(output));
        });
}

DeviceAudio::~DeviceAudio()
{
    if (!m_thread)
        return;
    SoundSelection::Instance().Unsubscribe(m_subscription);
    // The worker's audio objects go on the thread they belong to, then the thread ends.
    DeviceAudioWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void DeviceAudio::Capture(int16_t *samples, size_t count)
{
    m_captured.Read(samples, count);
    SoundLevels::Report(Requested().first, true, SoundLevels::Of(samples, count));
}

void DeviceAudio::Play(const int16_t *samples, size_t count)
{
    m_toPlay.Write(samples, count);
    SoundLevels::Report(Requested().second, false, SoundLevels::Of(samples, count));
}

std::pair<std::string, std::string> DeviceAudio::Requested() const
{
    std::lock_guard<std::mutex> lock(m_requestedMutex);
    return m_requested;
}

bool DeviceAudio::Usable()
{
    return QCoreApplication::instance() != nullptr;
}

std::vector<SoundDevice> DeviceAudio::Inputs()
{
    return Usable() ? List(QMediaDevices::audioInputs()) : std::vector<SoundDevice>();
}

std::vector<SoundDevice> DeviceAudio::Outputs()
{
    return Usable() ? List(QMediaDevices::audioOutputs()) : std::vector<SoundDevice>();
}

} // namespace KavroSIP::Real
