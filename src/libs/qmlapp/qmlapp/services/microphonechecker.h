#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

class QAudioSource;

namespace QmlApp {

/// Finds a missing or unusable microphone once the user is signed in and asks for it, at
/// most once per object. The dialog's settings button opens the system's sound settings
/// (pavucontrol), shown only when that program is installed.
class MicrophonePermissionChecker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showMicrophonePermission READ showMicrophonePermission WRITE
            setShowMicrophonePermission NOTIFY showMicrophonePermissionChanged)
    Q_PROPERTY(bool settingsAvailable READ settingsAvailable CONSTANT)

public:
    explicit MicrophonePermissionChecker(QObject *parent = nullptr);
    ~MicrophonePermissionChecker() override;

    bool showMicrophonePermission() const { return m_show; }
    /// True asks for the dialog, ignored once it was shown; closing it writes false.
    void setShowMicrophonePermission(bool show);
    bool settingsAvailable() const { return !m_settingsProgram.isEmpty(); }

    /// Tries the default input device (8 kHz, mono, 8-bit, for 500 ms) and asks for the
    /// dialog when there is none or it fails.
    Q_INVOKABLE void check();
    /// Starts the system's sound settings; nothing when they are not installed.
    Q_INVOKABLE void openMicrophonePermission();

    /// The sound settings program the button starts: `program` found on the search path.
    void SetSettingsProgram(const QString &program);

signals:
    void showMicrophonePermissionChanged();

private slots:
    void RequestMicrophonePermissionIfNeeded();

private:
    void RequestDialog();

    bool m_show = false;
    bool m_shownOnce = false;
    QString m_settingsProgram;
    QPointer<QAudioSource> m_probe;
};

} // namespace QmlApp
