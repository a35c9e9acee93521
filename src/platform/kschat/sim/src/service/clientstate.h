#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QStringList>

#include <memory>

class QTemporaryDir;

namespace ks::chat {

/// A chat folder of an account; its place in the account's list is its order.
struct ServiceFolder
{
    QString id;
    QString name;
    QStringList chats;
};

/// One material of a meeting recording (0 video, 1 transcription, 2 summary).
struct ServiceRecordMaterial
{
    int state = 0; // test::RecordState
    qint64 fileId = 0;
};

/// A file the service serves; path lies inside the service's own files folder.
struct ServiceDownloadFile
{
    QString path;
    qint64 size = 0;
    qint64 failFrom = -1; // parts from this offset on fail (scripted by the controller)
    QString name; // the name its sender gave it; may be empty
};

/// What the request client's methods keep: folders per account, meeting materials and
/// the files behind them.
struct ServiceClientState
{
    QMap<QString, QList<ServiceFolder>> folders; // account -> folders in their order
    QMap<QPair<QString, int>, ServiceRecordMaterial> records; // (record id, kind)
    QMap<qint64, ServiceDownloadFile> files;
    qint64 lastFileId = 0;
    std::shared_ptr<QTemporaryDir> filesFolder;

    /// The account's folders; an account seen for the first time starts with the five
    /// built-in folders.
    QList<ServiceFolder> &FoldersOf(const QString &account);
    /// Stores data as a new file in the files folder; 0 when it cannot be written.
    qint64 AddFile(const QByteArray &data, const QString &name = {});
};

} // namespace ks::chat
