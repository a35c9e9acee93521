/*
 * Sends an image file to the service piece by piece over the link and ends with one commit
 * request. Each reply triggers the next request, so only one is under way at a time and the offset
 * moves on only after a chunk was accepted. A serial number, raised by every start and cancel,
 * ties replies to their run. A run ends in either finished or cancelled.
 */
#include "impl/avatarupload.h"

#include "logging.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

namespace ks::chat::impl {

AvatarUpload::AvatarUpload(
    Link *link, const QString &commitMethod, const QJsonObject &commitParams, QObject *parent)
    : QObject(parent)
    , m_link(link)
    , m_commitMethod(commitMethod)
    , m_commitParams(commitParams)
{
}

bool AvatarUpload::IsAcceptable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0 || info.size() > kMaxBytes) {
        qCWarning(lcChatAvatar) << "avatar file refused:" << info.fileName();
        return false;
    }
    // Looks at the content, not the file name, and does so without decoding the whole picture.
    QImageReader reader(path);
    if (!reader.canRead()) {
        qCWarning(lcChatAvatar) << "avatar file is not an image:" << info.fileName();
        return false;
    }
    return true;
}

bool AvatarUpload::Start(const QString &path)
{
    if (m_running || !m_link || !m_link->IsOnline() || !IsAcceptable(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole file is held in memory, so later changes on disk do not affect the upload.
    m_data = file.readAll();
    if (m_data.isEmpty())
        return false;
    m_upload.clear();
    m_sent = 0;
    m_running = true;
    ++m_serial;
    SendChunk();
    return true;
}

void AvatarUpload::Cancel()
{
    if (!m_running)
        return;
    m_running = false;
    ++m_serial; // answers still on their way are ignored
    m_data.clear();
    emit cancelled();
}

void AvatarUpload::SendChunk()
{
    if (!m_link)
        return Finish(false, QJsonValue());
    const quint64 serial = m_serial;
    // Everything is sent, so commit: 150000 bytes go as chunks of 65536, 65536 and 18928, and the
    // fourth call lands here.
    if (m_sent >= m_data.size()) {
        QJsonObject params = m_commitParams;
        params.insert(QStringLiteral("upload"), m_upload);
        m_link->Send(m_commitMethod, params, this, [this, serial](const ServiceReply &reply) {
            if (serial == m_serial)
                Finish(reply.ok(), reply.data);
        });
        return;
    }
    const QByteArray chunk = m_data.mid(m_sent, kChunkBytes);
    const QJsonObject params { { QStringLiteral("upload"), m_upload },
        { QStringLiteral("data"), QString::fromLatin1(chunk.toBase64()) } };
    m_link->Send(QStringLiteral("avatar.chunk"), params, this,
        [this, serial, size = chunk.size()](const ServiceReply &reply) {
            if (serial != m_serial)
                return;
            if (!reply.ok())
                return Finish(false, QJsonValue());
            // The first chunk goes out with an empty upload value; the one in the reply is passed
            // on with the next request.
            m_upload = reply.data.toObject().value(QStringLiteral("upload")).toString();
            m_sent += size;
            emit progress(m_sent, m_data.size());
            SendChunk();
        });
}

void AvatarUpload::Finish(bool ok, const QJsonValue &data)
{
    // Reset before the signal, so that a slot connected to finished can call Start again.
    m_running = false;
    m_data.clear();
    emit finished(ok, data);
}

} // namespace ks::chat::impl
