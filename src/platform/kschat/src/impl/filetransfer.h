#pragma once

#include "kschat/service.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

class QSaveFile;

namespace ks::chat::impl {

class ConversationList;

/// One upload or download of an attachment, chunk by chunk over the service. Ends with
/// exactly one finished (also when cancelled: error 0 and cancelled true).
class FileTransfer final : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kChunkBytes = 256 * 1024;
    /// Largest attachment a download accepts; the size is taken from the first answer.
    static constexpr qint64 kMaxDownloadBytes = 1024LL * 1024 * 1024;

    /// Uploads the bytes; finished carries the service's {fileId, size, ...}.
    static FileTransfer *Upload(ConversationList *list, const QByteArray &data, const QString &name,
        const QString &mime, QObject *parent);
    /// Downloads the file into target, streaming each chunk into a save file that becomes
    /// target only when the whole file has arrived.
    static FileTransfer *Download(
        ConversationList *list, qint64 fileId, const QString &target, QObject *parent);

    void Cancel();
    bool IsRunning() const { return m_running; }

signals:
    void progress(qint64 done, qint64 total);
    void finished(
        bool ok, bool cancelled, int error, const QString &text, const QJsonObject &result);

private:
    FileTransfer(ConversationList *list, QObject *parent);
    ~FileTransfer() override;
    void SendChunk();
    void FetchChunk();
    void OnChunk(const ServiceReply &reply);
    void Finish(bool ok, int error, const QString &text, const QJsonObject &result);

    QPointer<ConversationList> m_list;
    bool m_upload = true;
    bool m_running = true;
    QByteArray m_data;
    QString m_name;
    QString m_mime;
    QString m_uploadId;
    qint64 m_done = 0;
    qint64 m_total = 0;
    qint64 m_fileId = 0;
    QString m_target;
    std::unique_ptr<QSaveFile> m_file; // the download on its way
};

} // namespace ks::chat::impl
