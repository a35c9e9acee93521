/*
 * Runs dbus-daemon as a child process and takes the bus address from the first line it prints; the
 * destructor kills it.
 */
#include "support/privatebus.h"

#include <QtCore/QStandardPaths>

namespace kstest {

PrivateBus::~PrivateBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
}

bool PrivateBus::start()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty())
        return false;
    m_daemon.start(program,
        { QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1") });
    // Output can arrive in pieces, so this waits for a whole line; an exit or 30 seconds of
    // silence ends the wait.
    while (!m_daemon.canReadLine()) {
        if (!m_daemon.waitForReadyRead(30000))
            return false;
    }
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    return !m_address.isEmpty();
}

} // namespace kstest
