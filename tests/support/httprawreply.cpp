#include "support/httprawreply.h"

namespace kstest {

void HttpRawReply::start(
    QTcpSocket *socket, const QByteArray &head, const QByteArray &body, const Pacing &pacing)
{
    new HttpRawReply(socket, head, body, pacing);
}

HttpRawReply::HttpRawReply(
    QTcpSocket *socket, const QByteArray &head, const QByteArray &body, const Pacing &pacing)
    : QObject(socket)
    , m_socket(socket)
    , m_head(head)
    , m_body(pacing.truncateAfter >= 0 ? body.left(pacing.truncateAfter) : body)
    , m_pacing(pacing)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpRawReply::writeNextChunk);
    if (m_pacing.delayMs > 0)
        QTimer::singleShot(m_pacing.delayMs, this, &HttpRawReply::writeHead);
    else
        writeHead();
}

void HttpRawReply::writeHead()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write(m_head);
    writeNextChunk();
}

void HttpRawReply::writeNextChunk()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qint64 left = m_body.size() - m_sent;
    const qint64 size = m_pacing.chunkSize > 0 ? qMin<qint64>(m_pacing.chunkSize, left) : left;
    if (size > 0) {
        m_socket->write(m_body.constData() + m_sent, size);
        m_sent += size;
    }
    if (m_sent < m_body.size()) {
        m_timer.start(m_pacing.chunkIntervalMs);
        return;
    }
    if (m_pacing.truncateAfter >= 0)
        m_socket->disconnectFromHost(); // flushes what was written, then closes
    deleteLater();
}

} // namespace kstest
