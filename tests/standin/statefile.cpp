/*
 * Puts off and merges writes of a serialised state with one single-shot timer, whose running state
 * is also the mark that a change waits: Changed starts it, and its timeout or Flush leads to
 * Write.
 */
#include "statefile.h"

#include <QtCore/QSaveFile>

namespace standin {

StateFile::StateFile(
    const QString &path, std::function<QByteArray()> serialize, int delayMs, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_serialize(std::move(serialize))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &StateFile::Write);
}

void StateFile::Changed()
{
    // Not restarted by later changes: a busy stand-in still writes once per delay.
    if (!m_timer.isActive())
        m_timer.start();
}

bool StateFile::Flush()
{
    if (!m_timer.isActive())
        return true;
    return Write();
}

bool StateFile::Write()
{
    // Stopped first, so a direct call also settles the waiting change.
    m_timer.stop();
    const QByteArray data = m_serialize();
    if (data == m_written)
        return true;
    QSaveFile file(m_path);
    const bool ok = file.open(QIODevice::WriteOnly) &&
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        file.write(data) == data.size() && file.commit();
    // On failure m_written keeps its old value, so the next Write tries again; the timer is not
    // restarted here.
    if (!ok) {
        qWarning("stand-in: the state could not be written to %s", qPrintable(m_path));
        return false;
    }
    m_written = data;
    emit written();
    return true;
}

} // namespace standin
