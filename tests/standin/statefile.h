#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <functional>

namespace standin {

/// The stand-in's state file, written whole and atomically (owner-only: it holds the demo
/// passwords), and only when the state differs from what the file holds. Changes are
/// coalesced: the first change after a write starts the delay, and the state is serialised
/// and written once when it has passed, however many requests came meanwhile; so a steady
/// stream of requests still writes at most once per delay. What waits is written by Flush,
/// which the owner calls at exit.
class StateFile : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDelayMs = 500;

    /// `serialize` gives the whole state as the file holds it.
    StateFile(const QString &path, std::function<QByteArray()> serialize, int delayMs = kDelayMs,
        QObject *parent = nullptr);

    /// What the file held when it was read: the same state is not written again.
    void SetWritten(const QByteArray &data) { m_written = data; }
    /// The state may have changed (any request, reads included).
    void Changed();
    /// Whether a change waits to be looked at.
    bool Pending() const { return m_timer.isActive(); }
    /// Writes what waits now; false when the write failed.
    bool Flush();
    /// Writes the state now when it differs from the file's; false when the write failed.
    bool Write();

signals:
    /// The file was written.
    void written();

private:
    const QString m_path;
    const std::function<QByteArray()> m_serialize;
    QTimer m_timer;
    QByteArray m_written;
};

} // namespace standin
