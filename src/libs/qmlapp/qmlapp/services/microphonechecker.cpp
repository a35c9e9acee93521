/*
 * Probes the default microphone on request and raises the dialog flag when there is no device or
 * the trial recording reports an error. check() only queues the work; the probe then runs for a
 * fixed time and a timer callback reads its result, so the outcome arrives through the change
 * signal and not through a return value. m_show follows the dialog, while m_shownOnce is set on
 * the first showing and stays set.
 */
#include "qmlapp/services/microphonechecker.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioFormat>
#include <QtMultimedia/QAudioSource>
#include <QtMultimedia/QMediaDevices>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("qmlapp.app");

namespace QmlApp {

namespace {

constexpr int kMicrophoneProbeMs = 500;

} // namespace

MicrophonePermissionChecker::MicrophonePermissionChecker(QObject *parent)
    : QObject(parent)
{
    SetSettingsProgram(QStringLiteral("pavucontrol"));
}

MicrophonePermissionChecker::~MicrophonePermissionChecker() = default;

void MicrophonePermissionChecker::SetSettingsProgram(const QString &program)
{
    m_settingsProgram = QStandardPaths::findExecutable(program);
}

void MicrophonePermissionChecker::setShowMicrophonePermission(bool show)
{
    // After one showing, a later true is dropped, but false still passes while the dialog is up.
    // So true, false, true ends with m_show false and two change signals.
    if ((show && m_shownOnce) || show == m_show)
        return;
    if (show)
        m_shownOnce = true;
    m_show = show;
    emit showMicrophonePermissionChanged();
}

void MicrophonePermissionChecker::check()
{
    // From the event loop: the caller (a page's binding) is not held up by the device.
    QMetaObject::invokeMethod(this,
        &MicrophonePermissionChecker::RequestMicrophonePermissionIfNeeded, Qt::QueuedConnection);
}

void MicrophonePermissionChecker::RequestMicrophonePermissionIfNeeded()
{
    // One probe at a time: a check that arrives while the last source still exists is dropped, and
    // its dialog decision is left to the running probe.
    if (m_probe)
        return;
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull()) {
        LOG_DEBUG() << "Audio input device is NULL. Open the sound settings";
        RequestDialog();
        return;
    }
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::UInt8);
    m_probe = new QAudioSource(input, format, this);
    m_probe->start();
    // With this object as the timer's context, the callback is dropped if the checker is destroyed
    // within the wait.
    QTimer::singleShot(kMicrophoneProbeMs, this, [this] {
        if (!m_probe)
            return;
        m_probe->stop();
        if (m_probe->error() != QAudio::NoError) {
            LOG_DEBUG() << "Audio input device bad. Open the sound settings";
            RequestDialog();
        } else {
            LOG_DEBUG() << "Audio input device good";
        }
        // m_probe turns null by itself once the event loop deletes the source, which lets the next
        // check() start a new probe.
        m_probe->deleteLater();
    });
}

void MicrophonePermissionChecker::RequestDialog()
{
    if (m_shownOnce || m_show)
        return;
    m_shownOnce = true;
    m_show = true;
    emit showMicrophonePermissionChanged();
}

void MicrophonePermissionChecker::openMicrophonePermission()
{
    if (m_settingsProgram.isEmpty() || !QProcess::startDetached(m_settingsProgram, {}))
        LOG_DEBUG() << "No sound settings program";
}

} // namespace QmlApp
