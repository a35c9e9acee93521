/*
 * Records Qt messages through a static handler, which finds its object by a global atomic pointer
 * because a plain function pointer carries none. The constructor installs the handler and the
 * destructor puts the former one back. Messages can come from any thread, so a mutex guards the
 * list.
 */
#include "support/qtmessagecapture.h"

#include <atomic>

namespace kstest {

namespace {

std::atomic<QtMessageCapture *> s_current { nullptr };

} // namespace

QtMessageCapture::QtMessageCapture()
    : m_outer(s_current.load())
{
    // Set before the handler goes in, since Handle() drops a message when the pointer is null.
    s_current = this;
    m_previous = qInstallMessageHandler(&QtMessageCapture::Handle);
}

QtMessageCapture::~QtMessageCapture()
{
    qInstallMessageHandler(m_previous);
    s_current = m_outer;
}

void QtMessageCapture::Handle(
    QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QtMessageCapture *capture = s_current.load();
    if (!capture)
        return;
    {
        // Held for the append alone: a previous handler that called records() under this lock
        // would wait forever.
        QMutexLocker locker(&capture->m_mutex);
        capture->m_records.append(
            Record { type, QString::fromLatin1(context.category ? context.category : ""), text });
    }
    if (capture->m_previous)
        capture->m_previous(type, context, text);
}

QList<QtMessageCapture::Record> QtMessageCapture::records() const
{
    QMutexLocker locker(&m_mutex);
    return m_records;
}

bool QtMessageCapture::contains(const QString &fragment) const
{
    QMutexLocker locker(&m_mutex);
    for (const Record &record : m_records) {
        if (record.text.contains(fragment))
            return true;
    }
    return false;
}

} // namespace kstest
