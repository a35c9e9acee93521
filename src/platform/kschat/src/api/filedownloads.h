#pragma once

#include "kschat/api/objects.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QSaveFile;

namespace ks::chat {
struct ServiceReply;
}

namespace ks::chat::api {

class ClientCore;

/// Downloads of service files into the client's download folder, one chunk request at a
/// time. A file is written through a temporary and appears under its final name only when
/// complete; it keeps the name its sender gave it, made safe and unique in the folder.
class FileDownloads
{
public:
    using Reply = std::function<void(std::shared_ptr<Object>)>;

    explicit FileDownloads(ClientCore &core);
    ~FileDownloads();

    void Start(std::int64_t fileId, const Reply &reply);
    void Cancel(std::int64_t fileId, const Reply &reply);
    void CancelAll();
    /// The file with what this computer holds of it.
    File Describe(std::int64_t fileId, std::int64_t size) const;
    /// Where the file is written: the sender's name without folders, leading dots or
    /// control characters ("file-<id>" when nothing is left), numbered when folder already
    /// holds that name or another download writes it.
    static QString PathFor(const QString &folder, std::int64_t fileId, const QString &name,
        const QSet<QString> &busy = {});

private:
    struct Download
    {
        std::int64_t size = 0;
        std::int64_t received = 0;
        quint64 serial = 0;
        QString path;
        std::unique_ptr<QSaveFile> file;
    };

    void Open(std::int64_t fileId, const ServiceReply &answer, const Reply &reply);
    void RequestChunk(std::int64_t fileId);
    void OnChunk(std::int64_t fileId, quint64 serial, const ServiceReply &answer);
    void Complete(std::int64_t fileId);
    void Fail(std::int64_t fileId, const QString &why);
    void PublishFile(const File &file);

    ClientCore &m_core;
    QHash<std::int64_t, std::shared_ptr<Download>> m_active;
    QHash<std::int64_t, QString> m_completed; // file id -> path it was written to
    quint64 m_lastSerial = 0;
};

} // namespace ks::chat::api
