#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace kstest {

/// A private PulseAudio server (Debian's pulseaudio) for one test, with a null output
/// "ks_speaker" and a null input "ks_microphone", both the defaults, on a socket in a
/// temporary runtime folder. start() points PULSE_SERVER of this process at it; the
/// destructor stops it and gives PULSE_SERVER back.
class PulseServer
{
public:
    static constexpr const char *Speaker = "ks_speaker";
    static constexpr const char *Microphone = "ks_microphone";

    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer &) = delete;
    PulseServer &operator=(const PulseServer &) = delete;

    /// False with errorString() when the daemon is missing or does not come up (a reason to
    /// skip).
    bool start();
    QString errorString() const { return m_error; }
    /// A PULSE_SERVER value where no server listens.
    QByteArray nowhere() const;

private:
    QTemporaryDir m_runtime;
    QProcess m_process;
    QByteArray m_previous;
    bool m_hadPrevious = false;
    bool m_pointed = false;
    QString m_error;
};

} // namespace kstest
