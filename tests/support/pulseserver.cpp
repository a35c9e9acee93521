/*
 * Runs a pulseaudio child process whose files all lie in a temporary folder. start() writes a
 * startup script, launches the daemon, waits for its socket and, as the last step, changes
 * PULSE_SERVER. The constructor has already saved the old value, which the destructor restores
 * after stopping the daemon.
 */
#include "support/pulseserver.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>

namespace kstest {

PulseServer::PulseServer()
    : m_hadPrevious(qEnvironmentVariableIsSet("PULSE_SERVER"))
{
    // An unset variable and an empty one both read back as empty; m_hadPrevious tells them apart
    // for the destructor.
    m_previous = qgetenv("PULSE_SERVER");
}

PulseServer::~PulseServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    // Set at the very end of start(), so after a failed start the variable is left alone.
    if (!m_pointed)
        return;
    if (m_hadPrevious)
        qputenv("PULSE_SERVER", m_previous);
    else
        qunsetenv("PULSE_SERVER");
}

QByteArray PulseServer::nowhere() const
{
    // start() creates no "none" in the folder, so a client given this path finds no socket.
    return "unix:" + QFile::encodeName(m_runtime.filePath(QStringLiteral("none")));
}

bool PulseServer::start()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (daemon.isEmpty() || !m_runtime.isValid()) {
        m_error = QStringLiteral("no pulseaudio daemon on this machine");
        return false;
    }
    const QString socket = m_runtime.filePath(QStringLiteral("native"));
    QFile script(m_runtime.filePath(QStringLiteral("server.pa")));
    if (!script.open(QIODevice::WriteOnly)) {
        m_error = script.errorString();
        return false;
    }
    // One arg() call fills all the places in a single pass, so a percent sign in the socket path
    // is not taken for a placeholder. The first line becomes "load-module module-null-sink
    // sink_name=ks_speaker".
    script.write(QStringLiteral("load-module module-null-sink sink_name=%1\n"
                                "load-module module-null-source source_name=%2\n"
                                "set-default-sink %1\n"
                                "set-default-source %2\n"
                                "load-module module-native-protocol-unix auth-anonymous=1 "
                                "socket=%3\n")
                     .arg(QLatin1String(Speaker), QLatin1String(Microphone), socket)
                     .toUtf8());
    script.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_runtime.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_runtime.path());
    // The daemon must not inherit a server address that points elsewhere.
    environment.remove(QStringLiteral("PULSE_SERVER"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -n skips the default startup script, so just the modules of server.pa load. Without
    // --daemonize=no the server would leave this child process, and m_process could neither watch
    // nor stop it; the idle time of -1 keeps it up while no client is connected.
    m_process.start(daemon,
        { QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
            QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
            QStringLiteral("-F"), script.fileName() });
    if (!m_process.waitForStarted()) {
        m_error =
            QStringLiteral("the pulseaudio daemon does not start: ") + m_process.errorString();
        return false;
    }
    // Its socket shows it serves; a daemon that ends first cannot run here.
    const QDeadlineTimer deadline(30000);
    // waitForFinished() serves as a 50 ms pause that ends early when the daemon exits.
    while (
        !QFile::exists(socket) && m_process.state() == QProcess::Running && !deadline.hasExpired())
        m_process.waitForFinished(50);
    if (!QFile::exists(socket)) {
        m_error = QStringLiteral("the pulseaudio daemon did not come up");
        return false;
    }
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
    m_pointed = true;
    return true;
}

} // namespace kstest
