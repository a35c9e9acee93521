/*
 * Seeds and reads the client part of the service state: chat folders, downloadable files and the
 * record entries that refer to them. PushAiMinutesExhausted is the one method here that pushes an
 * update itself; the others work on the state alone.
 */
#include "kschat_sim/controller.h"

#include "kschat_sim/localservice.h"
#include "service/servicestate.h"

#include <QtCore/QUuid>

namespace ks::chat::test {

// Replaces the account's whole folder list. A folder without an id gets a new UUID, which a test
// can read back through Folders.
void Controller::SetFolders(const QString &account, const QList<FolderRecord> &folders)
{
    QList<ServiceFolder> stored;
    for (const FolderRecord &folder : folders) {
        stored.append(ServiceFolder {
            folder.id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : folder.id,
            folder.name, folder.chats });
    }
    m_service->State().client.folders.insert(account, stored);
}

QList<FolderRecord> Controller::Folders(const QString &account) const
{
    QList<FolderRecord> folders;
    for (const ServiceFolder &folder : m_service->State().client.FoldersOf(account))
        folders.append(FolderRecord { folder.id, folder.name, folder.chats });
    return folders;
}

qint64 Controller::AddDownloadFile(const QByteArray &data, const QString &name)
{
    return m_service->State().client.AddFile(data, name);
}

// An id of 0 means no file was added; then no record entry is made and 0 is returned.
qint64 Controller::AddRecordFile(const QString &record, int kind, const QByteArray &data)
{
    const qint64 id = AddDownloadFile(data);
    if (id != 0) {
        m_service->State().client.records.insert(
            qMakePair(record, kind), ServiceRecordMaterial { int(RecordState::Ready), id });
    }
    return id;
}

// Keeps the file id of an existing entry; an unknown record and kind pair gets a new entry.
void Controller::SetRecordState(const QString &record, int kind, RecordState state)
{
    m_service->State().client.records[qMakePair(record, kind)].state = int(state);
}

void Controller::FailFileFrom(qint64 fileId, qint64 offset)
{
    auto &files = m_service->State().client.files;
    // The check keeps operator[] from creating an entry for an unknown file id.
    if (files.contains(fileId))
        files[fileId].failFrom = offset;
}

void Controller::PushAiMinutesExhausted(const QString &account, const QString &record)
{
    m_service->Push(account,
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("records.aiMinutesExhausted") },
            { QStringLiteral("record"), record } });
}

} // namespace ks::chat::test
