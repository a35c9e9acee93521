#pragma once

#include "impl/link.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

namespace ks::chat::impl {

/// Uploads an image in chunks ("avatar.chunk") and then commits it with a method of the
/// caller's choice; cancelling before the commit leaves the service unchanged.
class AvatarUpload : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxBytes = 10 * 1024 * 1024;
    static constexpr int kChunkBytes = 64 * 1024;

    AvatarUpload(Link *link, const QString &commitMethod, const QJsonObject &commitParams,
        QObject *parent = nullptr);

    /// True when the file can be sent: present, not empty or too large, and an image.
    static bool IsAcceptable(const QString &path);
    /// Reads and checks the image; false when it is missing, too large or not an image.
    bool Start(const QString &path);
    void Cancel();
    bool IsRunning() const { return m_running; }

signals:
    void progress(qint64 sent, qint64 total);
    void finished(bool ok, const QJsonValue &data);
    void cancelled();

private:
    void SendChunk();
    void Finish(bool ok, const QJsonValue &data);

    QPointer<Link> m_link;
    QString m_commitMethod;
    QJsonObject m_commitParams;
    QByteArray m_data;
    QString m_upload;
    qint64 m_sent = 0;
    bool m_running = false;
    quint64 m_serial = 0;
};

} // namespace ks::chat::impl
