#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QWaitCondition>

namespace kstest {

/// A headset behind the device seam: it hands out its descriptor, replays queued input
/// reports as reads with the time-outs they ask for, and records what is written to it.
/// Shared between the test's thread and the reader's thread.
class FakeHeadset
{
public:
    explicit FakeHeadset(const QByteArray &descriptor);

    QByteArray descriptor() const;
    /// A descriptor request that fails (empty answer).
    void setDescriptorFails(bool fails);

    /// Queues an input report that becomes readable `afterMs` after the report queued
    /// before it (or after now, when none waits).
    void push(const QByteArray &report, int afterMs = 0);
    /// A report the headset answers each written report with.
    void setWriteAnswer(const QByteArray &answer);

    /// Every report written so far, in order.
    QList<QByteArray> writes() const;
    QList<QByteArray> takeWrites();
    /// The time-out of every read so far.
    QList<int> readTimeouts() const;
    int openConnections() const;

    // The connection's side.
    int read(unsigned char *buffer, size_t length, int timeoutMs);
    int write(const unsigned char *data, size_t length);
    void opened();
    void closed();

private:
    struct Pending
    {
        QByteArray report;
        qint64 dueMs;
    };

    mutable QMutex m_mutex;
    QWaitCondition m_arrived;
    QElapsedTimer m_clock;
    QByteArray m_descriptor;
    bool m_descriptorFails = false;
    QList<Pending> m_pending;
    QByteArray m_writeAnswer;
    QList<QByteArray> m_writes;
    QList<int> m_readTimeouts;
    int m_open = 0;
};

} // namespace kstest
