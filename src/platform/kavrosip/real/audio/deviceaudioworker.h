#pragma once

#include <memory>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QObject>

#include "real/audio/pcmconverter.h"

class QAudioSink;
class QAudioSource;
class QIODevice;
class QTimer;

namespace KavroSIP::Real {

class AudioRing;

/// The media thread's side of DeviceAudio: opens the devices, moves what the microphone
/// gives into one ring and what the other ring holds into the speaker.
class DeviceAudioWorker : public QObject
{
    Q_OBJECT

public:
    /// input, output: whether it opens a device of that direction at all.
    DeviceAudioWorker(AudioRing &captured, AudioRing &toPlay, bool input, bool output);
    ~DeviceAudioWorker() override;

    /// On the media thread: opens the devices (empty identifiers: the defaults).
    void Open(const QByteArray &input, const QByteArray &output);
    /// On the media thread: stops and closes them.
    void Close();
    /// On the media thread: moves to other devices (closing and opening only when they
    /// differ from the open ones) and sets their volumes (0.0 to 1.0).
    void Switch(
        const QByteArray &input, const QByteArray &output, double inputVolume, double outputVolume);

private:
    void ReadMicrophone();
    void FeedSpeaker();

    AudioRing &m_captured;
    AudioRing &m_toPlay;
    const bool m_wantsInput;
    const bool m_wantsOutput;
    QAudioSource *m_source = nullptr;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_microphone = nullptr;
    QIODevice *m_speaker = nullptr;
    QTimer *m_pump = nullptr;
    std::unique_ptr<PcmConverter> m_fromMicrophone;
    std::unique_ptr<PcmConverter> m_toSpeaker;
    std::vector<uint8_t> m_pending; // converted for the speaker, not yet taken
    bool m_opened = false;
    QByteArray m_input;
    QByteArray m_output;
    double m_inputVolume = 1.0;
    double m_outputVolume = 1.0;
};

} // namespace KavroSIP::Real
