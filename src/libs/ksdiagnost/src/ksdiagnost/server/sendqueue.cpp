#include "ksdiagnost/server/sendqueue.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtNetwork/QNetworkAccessManager>

#include "common/logger/logger.h"
#include "ksdiagnost/report/archivewildcards.h"
#include "ksdiagnost/report/reporter.h"
#include "ksdiagnost/server/queuedocument.h"

KS_LOG_CATEGORY("ksdiagnost.queue");

namespace ks::diagnost {

namespace {
const QString kFileKey = QStringLiteral("file");
} // namespace

SendQueue::SendQueue(QNetworkAccessManager *manager, const QString &logsPath,
    const QString &cachePath, const QString &reportsPath, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_logsPath(logsPath)
    , m_wildcards(DefaultArchiveWildcards())
    , m_cachePath(cachePath)
    , m_reportsPath(reportsPath)
{
    connect(this, &SendQueue::changed, this, &SendQueue::OnChanged);
    LOG_DEBUG() << "created!";
}

SendQueue::~SendQueue()
{
    Save();
    // The reports made while loading are children and go with the queue; nothing of theirs
    // may reach the queue during that.
    for (IReporter *report : std::as_const(m_reports))
        report->disconnect(this);
    for (QObject *report : std::as_const(m_working))
        report->disconnect(this);
    for (IReporter *report : findChildren<IReporter *>(QString(), Qt::FindDirectChildrenOnly))
        report->disconnect(this);
    LOG_DEBUG() << "destroyed!";
}

QString SendQueue::FilePath() const
{
    return m_logsPath + QStringLiteral("/queue.dat");
}

bool SendQueue::Init()
{
    if (m_loaded)
        return false;
    Load();
    m_loaded = true;
    return true;
}

IReporter *SendQueue::NewReport(
    const IClientInfoPtr &client, const QString &archivePath, QObject *parent)
{
    auto *report = new Reporter(
        m_manager, client, m_logsPath, archivePath, m_cachePath, m_reportsPath, parent);
    connect(report, &IReporter::started, this, &SendQueue::OnReportStarted);
    connect(report, &IReporter::finished, this, &SendQueue::ReleaseRef);
    connect(report, &IReporter::sendActivated, this, &SendQueue::OnReportActivated);
    connect(report, &IReporter::finished, this, &SendQueue::OnReportFinished);
    connect(report, &QObject::destroyed, this, &SendQueue::OnReportDestroyed);
    connect(report, &IReporter::archivationComplete, this, &SendQueue::OnReportPacked);
    report->SetAutoReport(m_autoReport);
    report->SetAutoSend(m_autoSend);
    report->SetAutoArchivate(m_autoArchivate);
    report->SetArchiveWildcards(m_wildcards);
    report->SetRetryTimeout(m_sendingTimeout);
    report->SetDeleteFilesAfterSend(m_deleteFilesAfterSend);
    report->SetUrl(m_url);
    report->SetRetryCount(m_retryCount);
    report->SetHeaders(m_headers);
    return report;
}

template<typename Apply>
void SendQueue::ForEachReport(Apply apply)
{
    for (IReporter *report : std::as_const(m_reports))
        apply(report);
}

void SendQueue::SetAutoReport(bool on)
{
    if (on == m_autoReport)
        return;
    m_autoReport = on;
    ForEachReport([on](IReporter *report) { report->SetAutoReport(on); });
}

void SendQueue::SetAutoArchivate(bool on)
{
    if (on == m_autoArchivate)
        return;
    m_autoArchivate = on;
    ForEachReport([on](IReporter *report) { report->SetAutoArchivate(on); });
}

void SendQueue::SetAutoSend(bool on)
{
    if (on == m_autoSend)
        return;
    m_autoSend = on;
    ForEachReport([on](IReporter *report) { report->SetAutoSend(on); });
}

void SendQueue::SetDeleteFilesAfterSend(bool on)
{
    if (on == m_deleteFilesAfterSend)
        return;
    m_deleteFilesAfterSend = on;
    ForEachReport([on](IReporter *report) { report->SetDeleteFilesAfterSend(on); });
}

void SendQueue::SetUrl(const QUrl &url)
{
    if (url == m_url)
        return;
    m_url = url;
    ForEachReport([url](IReporter *report) { report->SetUrl(url); });
}

void SendQueue::SetHeaders(const QMap<QString, QString> &headers)
{
    if (headers == m_headers)
        return;
    m_headers = headers;
    ForEachReport([headers](IReporter *report) { report->SetHeaders(headers); });
}

void SendQueue::SetSendingTimeout(quint32 seconds)
{
    if (seconds == m_sendingTimeout)
        return;
    m_sendingTimeout = seconds;
    ForEachReport([seconds](IReporter *report) { report->SetRetryTimeout(seconds); });
}

void SendQueue::SetRetryCount(quint32 count)
{
    m_retryCount = count;
    ForEachReport([count](IReporter *report) { report->SetRetryCount(count); });
}

void SendQueue::SetArchiveWildcards(const QString &wildcards)
{
    if (wildcards == m_wildcards)
        return;
    m_wildcards = wildcards.trimmed();
    if (m_wildcards.isEmpty()) {
        m_wildcards = DefaultArchiveWildcards();
        LOG_DEBUG() << "setting default wildcards: '" << m_wildcards << "'.";
    }
    const QString stored = m_wildcards;
    ForEachReport([stored](IReporter *report) { report->SetArchiveWildcards(stored); });
}

void SendQueue::SetMaxSending(quint32 count)
{
    if (count == m_maxSending)
        return;
    m_maxSending = qMin(count, m_maxCount);
    UpdateRetryTimeouts();
}

void SendQueue::SetMaxCount(quint32 count)
{
    if (count == m_maxCount)
        return;
    m_maxCount = count;
    m_maxSending = qMin(m_maxSending, count);
    bool removed = false;
    while (quint32(m_reports.size()) > m_maxCount)
        removed = RemoveOlder() || removed;
    if (removed)
        emit changed();
}

void SendQueue::AddRef()
{
    if (m_references++ == 0)
        emit started();
}

void SendQueue::ReleaseRef()
{
    QObject *report = sender();
    if (report && !m_working.remove(report))
        return;
    if (m_references == 0)
        return;
    if (--m_references == 0)
        emit finished();
}

void SendQueue::OnReportStarted()
{
    if (QObject *report = sender())
        m_working.insert(report);
    AddRef();
}

void SendQueue::OnReportActivated()
{
    auto *report = qobject_cast<IReporter *>(sender());
    if (!report)
        return;
    if (quint32(m_reports.size()) >= m_maxCount)
        RemoveOlder();
    m_reports.insert(report->Id(), report);
    emit changed();
}

void SendQueue::OnReportPacked()
{
    // A report is admitted when its sending begins, often before its archive exists: the
    // file learns the archive as soon as there is one.
    auto *report = qobject_cast<IReporter *>(sender());
    if (report && m_reports.value(report->Id()) == report)
        Save();
}

void SendQueue::OnReportFinished()
{
    auto *report = qobject_cast<IReporter *>(sender());
    if (report && m_reports.remove(report->Id()) > 0)
        emit changed();
}

void SendQueue::OnReportDestroyed(QObject *object)
{
    // A report destroyed while at work no longer keeps anything busy.
    if (m_working.remove(object) && m_references > 0 && --m_references == 0)
        emit finished();
    for (auto it = m_reports.begin(); it != m_reports.end(); ++it) {
        if (static_cast<QObject *>(it.value()) == object) {
            m_reports.erase(it);
            emit changed();
            return;
        }
    }
}

bool SendQueue::RemoveOlder()
{
    if (m_reports.isEmpty())
        return false;
    IReporter *report = m_reports.take(m_reports.firstKey());
    LOG_DEBUG() << "Report '" << report->ArchivePath() << "' removed from queue.";
    report->Abort();
    return true;
}

void SendQueue::OnChanged()
{
    Save();
    UpdateRetryTimeouts();
}

void SendQueue::UpdateRetryTimeouts()
{
    // Newest first: the newest MaxSending keep the pace, the older ones are parked.
    const QList<IReporter *> reports = m_reports.values();
    quint32 position = 0;
    for (auto it = reports.crbegin(); it != reports.crend(); ++it, ++position)
        (*it)->SetRetryTimeout(position < m_maxSending ? m_sendingTimeout : kParkedTimeout);
}

bool SendQueue::Save()
{
    LOG_DEBUG() << "Save()";
    QList<QueueDocument::Item> items;
    for (IReporter *report : std::as_const(m_reports)) {
        QueueDocument::Item item = report->UserInfo();
        item.insert(kFileKey, report->ArchivePath());
        items.append(item);
    }
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly)) {
        LOG_ERROR() << "Can't open file '" << FilePath() << "' for write queue!";
        return false;
    }
    // The document holds personal data and the encrypted authorisation: only its size is
    // logged.
    LOG_DEBUG() << "Saved queue: " << items.size() << " report(s).";
    file.write(QueueDocument::Encrypt(items));
    if (!file.commit()) {
        LOG_ERROR() << "Can't open file '" << FilePath() << "' for write queue!";
        return false;
    }
    return true;
}

bool SendQueue::Load()
{
    LOG_DEBUG() << "Load()";
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_DEBUG() << "Can't open file'" << FilePath() << "' for read queue";
        return false;
    }
    if (file.size() >= QueueDocument::kMaxFileSize) {
        LOG_ERROR() << "File is too large!";
        return false;
    }
    const QByteArray plain = QueueDocument::Decrypt(file.read(QueueDocument::kMaxFileSize));
    if (plain.isEmpty()) {
        LOG_DEBUG() << "data is empty!";
        return false;
    }
    const QueueDocument::Parsed parsed = QueueDocument::FromXml(plain);
    if (parsed.status == QueueDocument::Parsed::NotXml) {
        LOG_ERROR() << "Can't set XML content!";
        return false;
    }
    LOG_DEBUG() << "Loaded queue: " << parsed.items.size() << " report(s).";
    if (parsed.status == QueueDocument::Parsed::WrongRoot) {
        LOG_ERROR() << "Failed to get root(queue) element in XML";
        return false;
    }
    if (parsed.items.isEmpty()) {
        LOG_DEBUG() << "Loaded queue is empty!";
        return true;
    }
    const QString logs = QFileInfo(m_logsPath).canonicalFilePath();
    const bool blocked = blockSignals(true);
    for (QueueDocument::Item item : parsed.items) {
        const QString path = item.take(kFileKey);
        const QFileInfo archive(path);
        if (!archive.isFile()) {
            LOG_DEBUG() << "Can't append saved report: file '" << path << "does not exists!";
            continue;
        }
        // Only the report archives of the logs folder are sent (and deleted after sending).
        if (archive.canonicalPath() != logs) {
            LOG_WARN() << "Saved report '" << path << "' is not in the logs folder; dropped.";
            continue;
        }
        IReporter *report = NewReport(IClientInfoPtr(), path, this);
        report->SetAutoDelete(true);
        report->SetUserInfo(item);
        report->Send();
    }
    blockSignals(blocked);
    emit changed();
    return true;
}

} // namespace ks::diagnost
