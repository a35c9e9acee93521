/*
 * Moves one meeting material through its states and emits Changed so that bound properties are
 * read again. Two kinds of input drive it: the answer to an availability request, which decides
 * the Status, and file updates, which OnUpdate takes once an answer has stored m_fileId. Both go
 * through the Set... methods, which act as guards: each checks the current state first, so a late
 * or repeated input cannot force a forbidden step. The public slots check m_actionEnabled and then
 * hand over to the virtual methods of the concrete kind.
 */
#include "models/calllog/callrecorditem.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QStandardPaths>

#include "kschat/tools/files.h"
#include "models/logging.h"

namespace ks {

namespace api = ks::chat::api;

// Null services are replaced by an empty set, so services() can dereference m_services without a
// check; callers test just the single part they use.
CallRecordItem::CallRecordItem(quint32 kind, const QString &recordId, MeetingServicesPtr services)
    : m_kind(kind)
    , m_recordId(recordId)
    , m_services(services ? std::move(services) : MeetingServicesPtr::create())
{
}

void CallRecordItem::download()
{
    if (m_actionEnabled)
        Download();
}

void CallRecordItem::retry()
{
    if (m_actionEnabled)
        Retry();
}

void CallRecordItem::cancel()
{
    if (m_actionEnabled)
        Cancel();
}

void CallRecordItem::requestAction()
{
    if (!m_actionEnabled)
        return;
    // The virtual call runs before the signal, so a listener such as Record finds this item's own
    // request already made.
    RequestAction();
    emit ActionRequested();
}

void CallRecordItem::open()
{
    if (!m_actionEnabled || m_state != State::Ready)
        return;
    // Only our own download of the material's kind is handed to the desktop to run; any
    // other path is only shown in the file manager.
    const QFileInfo file(m_path);
    // Both an unset function and an empty result lead to the default folder below.
    QString folder = services().downloadFolder ? services().downloadFolder() : QString();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
            QStringLiteral("/kschat/files");
    // canonicalPath() resolves symbolic links on both sides, so a link lying in the folder but
    // pointing elsewhere does not count as own. isFile() comes first because a missing file has an
    // empty canonical path, which would equal that of a missing folder.
    const bool own = file.isFile() && file.suffix().compare(Suffix(), Qt::CaseInsensitive) == 0 &&
        file.canonicalPath() == QFileInfo(folder).canonicalFilePath();
    if (own && services().openFile)
        services().openFile(file.absoluteFilePath());
    else if (services().showInFolder)
        services().showInFolder(m_path);
}

double CallRecordItem::downloadProgress() const
{
    // A zero total means the size is not known yet; returning 0 here also avoids the division.
    if (m_state != State::Downloading || m_total == 0)
        return 0;
    // 50 of 200 bytes gives 0.25; 210 of 200 is held at 1.0, since the total is an expected size
    // that the received bytes may pass.
    return qBound(0.0, double(m_received) / double(m_total), 1.0);
}

// This is the way out of Waiting: until it has run, SetStatus, SetDownloading and SetReady leave
// the state as it is.
void CallRecordItem::OnMeetingEnded()
{
    if (m_state == State::Waiting) {
        m_state = State::InStatus;
        m_status = Status::RequestAction;
    }
    emit Changed();
}

// The status counts in InStatus alone, so an answer that arrives during a download or after it
// does not disturb that state. Changed is emitted even when nothing was stored, so listeners must
// bear repeats.
void CallRecordItem::SetStatus(Status status)
{
    if (m_state == State::InStatus)
        m_status = status;
    emit Changed();
}

void CallRecordItem::SetDownloading(quint64 total, quint64 received)
{
    // DownloadFailed is accepted so that a retry can start again; Waiting and Ready ignore
    // progress.
    if (m_state == State::InStatus || m_state == State::Downloading ||
        m_state == State::DownloadFailed) {
        m_state = State::Downloading;
        m_total = total;
        m_received = received;
    }
    emit Changed();
}

void CallRecordItem::SetReady(const QString &path)
{
    if (m_state == State::InStatus || m_state == State::Downloading) {
        m_state = State::Ready;
        m_path = path;
    }
    emit Changed();
}

void CallRecordItem::SetDownloadFailed()
{
    if (m_state == State::Downloading)
        m_state = State::DownloadFailed;
    emit Changed();
}

void CallRecordItem::SetActionEnabled(bool enabled)
{
    if (m_actionEnabled == enabled)
        return;
    m_actionEnabled = enabled;
    emit Changed();
}

bool CallRecordItem::StoreSize(quint64 size)
{
    if (m_size == size)
        return false;
    m_size = size;
    emit Changed();
    return true;
}

void CallRecordItem::StartDownload()
{
    if (!m_fileId)
        return;
    // The state changes before the request is sent, so progress shows at once from the stored
    // size, with 0 received, until file updates bring newer numbers.
    SetDownloading(m_size, 0);
    auto request = std::make_unique<api::DownloadFile>();
    request->fileId = *m_fileId;
    if (services().client)
        services().client->Send(std::move(request));
}

void CallRecordItem::CancelDownload()
{
    if (!m_fileId)
        return;
    auto request = std::make_unique<api::CancelDownloadFile>();
    request->fileId = *m_fileId;
    if (services().client)
        services().client->Send(std::move(request));
    // The item returns to Downloadable without waiting for the client. A later update that reports
    // the file as inactive then finds InStatus, and SetDownloadFailed does not turn the cancel
    // into a failure.
    if (m_state == State::Downloading) {
        m_state = State::InStatus;
        m_status = Status::Downloadable;
    }
    emit Changed();
}

void CallRecordItem::SendAvailability(std::unique_ptr<api::GetVcsRecordFile> request)
{
    request->recordId = m_recordId.toStdString();
    // The request carries the current expiry, so the status has to be set before this is called.
    request->expired = isExpired();
    if (!services().client)
        return;
    // The answer comes on the library's thread; the watcher, a child of this item, hands it
    // over here and never once the item is gone. A send that ends without an answer (dropped
    // or cancelled) changes nothing.
    auto *watcher = new QFutureWatcher<std::shared_ptr<api::Object>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (!watcher->isCanceled() && watcher->future().resultCount() > 0)
            OnAvailability(watcher->result());
    });
    watcher->setFuture(services().client->Send(std::move(request)));
}

void CallRecordItem::OnAvailability(const std::shared_ptr<api::Object> &answer)
{
    const std::uint8_t type = answer ? answer->Type() : 0;
    // For an expired record an error is an expected answer: the Expired status stays instead of
    // becoming ProcessingFailed.
    if (type == api::Error::kType && isExpired())
        return;
    if (type == api::RecordProcessingState::kType) {
        const int state = static_cast<const api::RecordProcessingState &>(*answer).state;
        // Any other processing state falls through to the end and counts as failed, as does an
        // empty answer.
        if (state == 0 || state == 1) {
            SetStatus(state == 0 ? Status::RequestAction : Status::Processing);
            return;
        }
    }
    if (type == api::File::kType) {
        const auto &file = static_cast<const api::File &>(*answer);
        // The id is stored before the state changes, because StartDownload, CancelDownload and
        // OnUpdate do nothing useful without it.
        if (!m_fileId || *m_fileId != file.id) {
            m_fileId = file.id;
            emit Changed();
        }
        if (file.local.isDownloadingCompleted) {
            OnFileReadyAnswer();
            SetReady(QString::fromStdString(file.local.path));
        } else {
            OnFileDownloadableAnswer();
            SetStatus(Status::Downloadable);
        }
        return;
    }
    SetStatus(Status::ProcessingFailed);
    OnUnusableAnswer();
}

void CallRecordItem::OnUpdate(const std::shared_ptr<api::Update> &update)
{
    if (!update || update->Type() != api::UpdateFile::kType)
        return;
    const api::File &file = static_cast<const api::UpdateFile &>(*update).file;
    if (!m_fileId || *m_fileId != file.id)
        return;
    if (file.local.isDownloadingCompleted) {
        const QString path = RenameDownloaded(QString::fromStdString(file.local.path));
        // Negative sizes become 0 before the cast; -1 as quint64 would otherwise read as
        // 18446744073709551615.
        StoreSize(quint64(qMax<qint64>(0, file.size)));
        // Read before SetReady changes the state, so the hook can tell a first completion from a
        // repeated one.
        const bool wasReady = m_state == State::Ready;
        SetReady(path);
        OnDownloadCompleted(wasReady);
    } else if (file.local.isDownloadingActive) {
        SetDownloading(quint64(qMax<qint64>(0, file.expectedSize)),
            quint64(qMax<qint64>(0, file.local.downloadedSize)));
    } else {
        // Neither complete nor active means the transfer stopped. The state turns to failed from
        // Downloading alone, while the hook runs in every case.
        SetDownloadFailed();
        OnDownloadFailed();
    }
}

void CallRecordItem::OnDownloadCompleted(bool) { }

QString CallRecordItem::RenameDownloaded(const QString &path) const
{
    if (path.isEmpty())
        return path;
    const QFileInfo old(path);
    if (old.fileName() == FileName())
        return path;
    // A name that is taken gets a free one beside it ("... (1).mp4"), never overwritten.
    const QString base = FileName().chopped(Suffix().size() + 1);
    const QString target = ks::chat::tools::Files::EmptyPath(old.absolutePath(), base, Suffix());
    QFile file(path);
    if (!file.rename(target)) {
        qCWarning(lcModelsCallLog) << "Failed to rename downloaded file from" << path << "to"
                                   << target << ":" << file.errorString();
        // A failed rename is not fatal: the file keeps its old name and the item still becomes
        // ready with that path.
        return path;
    }
    return target;
}

// Units step by 1024, and whole bytes are written without a decimal: 1023 stays in bytes, while
// 1536 / 1024 gives 1.5 in the next unit.
QString CallRecordItem::FormatSize(quint64 bytes)
{
    const double value = double(bytes);
    if (value < 1024)
        return QString::number(bytes) + tr(" Б");
    if (value < 1048576.0)
        return QString::number(value / 1024, 'f', 1) + tr(" Кб");
    if (value < 1073741824.0)
        return QString::number(value / 1048576.0, 'f', 1) + tr(" Мб");
    if (value < 1099511627776.0)
        return QString::number(value / 1073741824.0, 'f', 1) + tr(" Гб");
    return QString::number(value / 1099511627776.0, 'f', 1) + tr(" Тб");
}

} // namespace ks
