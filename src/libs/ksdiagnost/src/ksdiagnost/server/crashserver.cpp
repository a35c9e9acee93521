#include "ksdiagnost/server/crashserver.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDir>
#include <QtCore/QFutureWatcher>
#include <QtCore/QThreadPool>
#include <QtNetwork/QNetworkAccessManager>

#include <utility>

#include "common/logger/logger.h"
#include "ksdiagnost/adapters/clientinfo.h"
#include "ksdiagnost/adapters/crashgenerationserver.h"
#include "ksdiagnost/report/archivewildcards.h"
#include "ksdiagnost/server/cleanup.h"
#include "ksdiagnost/server/sendqueue.h"

KS_LOG_CATEGORY("ksdiagnost.server");

namespace ks::diagnost {

CrashServer::CrashServer(QNetworkAccessManager *manager, const QString &serverName,
    const QString &logsPath, const QString &cachePath, const QString &crashDatabasePath)
    : m_manager(manager)
    , m_channel(std::make_unique<adapters::CrashGenerationServer>(serverName, this))
    , m_logsPath(logsPath)
    , m_wildcards(DefaultArchiveWildcards())
    , m_cachePath(cachePath)
    , m_crashDatabasePath(crashDatabasePath)
{
    m_idleTimer.setSingleShot(true);
    Construct();
}

CrashServer::~CrashServer()
{
    LOG_DEBUG() << "CrashServer::~CrashServer()";
    delete m_queue;
    m_queue = nullptr;
    m_channel.reset();
}

void CrashServer::Construct()
{
    static const int registered = qRegisterMetaType<IClientInfoPtr>("ks::diagnost::IClientInfoPtr");
    Q_UNUSED(registered);
    const QString reports = m_crashDatabasePath + QDir::separator() + QStringLiteral("reports");
    m_queue = new SendQueue(m_manager, m_logsPath, m_cachePath, reports, this);
    connect(m_queue, &SendQueue::started, this, &CrashServer::AddRef);
    connect(m_queue, &SendQueue::finished, this, &CrashServer::ReleaseRef);
    m_queue->SetArchiveWildcards(m_wildcards);
    // The saved queue is loaded by Start, once the URL and headers are known: reports sent
    // again from it need both.
    connect(this, &ICrashGenerationServer::clientConnected, this, &CrashServer::AddRef);
    // A connection that closes before it sent a process id was never counted: a second
    // start of the client probes the channel that way, and must not end the watch over the
    // first.
    connect(
        this, &ICrashGenerationServer::clientExited, this, [this](const IClientInfoPtr &client) {
            if (client)
                ReleaseRef();
        });
    connect(&m_idleTimer, &QTimer::timeout, this, &ICrashGenerationServer::idle);
}

bool CrashServer::Start()
{
    if (m_started) {
        LOG_ERROR() << "Already started!";
        return false;
    }
    LOG_INFO() << "Staring...";
    StartIdleTimer();
    if (m_queue)
        m_queue->Init();
    if (!m_channel->Listen()) {
        LOG_ERROR() << "Failed to start server!";
        return false;
    }
    m_started = true;
    return true;
}

void CrashServer::ClientConnected(const IClientInfoPtr &client)
{
    LOG_NOTICE() << "Client Connected.";
    emit clientConnected(client);
}

void CrashServer::ClientExited(const IClientInfoPtr &client)
{
    LOG_NOTICE() << "Client Exited.";
    // One that said goodbye quit on purpose: no crash of it is left to wait for, and its data
    // folder is not held for the idle time.
    m_cleanExit = client &&
        client->Properties().value(QLatin1String(adapters::kExitProperty)) ==
            QLatin1String(adapters::kCleanExit);
    emit clientExited(client);
}

void CrashServer::AddRef()
{
    m_cleanExit = false;
    if (m_references++ == 0)
        StopIdleTimer();
}

void CrashServer::ReleaseRef()
{
    if (m_references == 0)
        return;
    if (--m_references == 0)
        StartIdleTimer();
}

void CrashServer::StartIdleTimer()
{
    m_idleTimer.stop();
    if (m_idleTimeout < 0)
        return;
    if (std::exchange(m_cleanExit, false)) {
        LOG_DEBUG() << "Starting Idle Timer: the last client quit cleanly";
        m_idleTimer.start(0);
        return;
    }
    LOG_DEBUG() << "Starting Idle Timer: seconds=" << m_idleTimeout;
    m_idleTimer.start(qMin(m_idleTimeout, 2147483) * 1000);
}

void CrashServer::StopIdleTimer()
{
    LOG_DEBUG() << "Idle timer stopped!";
    m_idleTimer.stop();
}

void CrashServer::SetIdleTimeout(qint32 seconds)
{
    LOG_DEBUG() << "Setting Idle Timeout: seconds=" << seconds;
    m_idleTimeout = seconds;
    if (seconds >= 0 && m_references == 0)
        StartIdleTimer();
    else if (seconds < 0)
        StopIdleTimer();
}

void CrashServer::SetDumpsMaxCount(quint32 count)
{
    LOG_DEBUG() << "SetDumpsMaxCount(): " << count;
    m_dumpsMaxCount = qMax(1u, count);
    SyncCleanUp();
}

void CrashServer::SetDumpsMaxSize(quint32 megabytes)
{
    LOG_DEBUG() << "SetDumpsMaxSize(): " << megabytes;
    m_dumpsMaxSize = qMax(1u, megabytes);
    SyncCleanUp();
}

void CrashServer::SetArchivesMaxCount(quint32 count)
{
    LOG_DEBUG() << "SetArchivesMaxCount(): " << count;
    m_archivesMaxCount = qMax(1u, count);
    SyncCleanUp();
}

void CrashServer::SetArchivesMaxSize(quint32 megabytes)
{
    LOG_DEBUG() << "SetArchivesMaxSize(): " << megabytes;
    m_archivesMaxSize = qMax(1u, megabytes);
    SyncCleanUp();
}

void CrashServer::SetArchiveWildcards(const QString &wildcards)
{
    LOG_DEBUG() << "SetArchiveWildcards(): '" << wildcards << "'.";
    m_wildcards = wildcards.trimmed();
    if (m_wildcards.isEmpty()) {
        m_wildcards = DefaultArchiveWildcards();
        LOG_DEBUG() << "setting default wildcards: '" << m_wildcards << "'.";
    }
    if (m_queue)
        m_queue->SetArchiveWildcards(m_wildcards);
}

bool CrashServer::AutoReport() const
{
    return m_queue && m_queue->AutoReport();
}

void CrashServer::SetAutoReport(bool on)
{
    LOG_DEBUG() << "SetAutoReport(): " << (on ? 1 : 0);
    if (m_queue)
        m_queue->SetAutoReport(on);
}

bool CrashServer::AutoArchivate() const
{
    return m_queue && m_queue->AutoArchivate();
}

void CrashServer::SetAutoArchivate(bool on)
{
    LOG_DEBUG() << "SetAutoArchivate(): " << (on ? 1 : 0);
    if (m_queue)
        m_queue->SetAutoArchivate(on);
}

bool CrashServer::AutoSend() const
{
    return m_queue && m_queue->AutoSend();
}

void CrashServer::SetAutoSend(bool on)
{
    LOG_DEBUG() << "SetAutoSend(): " << (on ? 1 : 0);
    if (m_queue)
        m_queue->SetAutoSend(on);
}

bool CrashServer::DeleteFilesAfterSend() const
{
    return m_queue && m_queue->DeleteFilesAfterSend();
}

void CrashServer::SetDeleteFilesAfterSend(bool on)
{
    LOG_DEBUG() << "SetDeleteFilesAfterSend(): " << (on ? 1 : 0);
    if (m_queue)
        m_queue->SetDeleteFilesAfterSend(on);
}

quint32 CrashServer::SendingTimeout() const
{
    return m_queue ? m_queue->SendingTimeout() : 0;
}

void CrashServer::SetSendingTimeout(quint32 seconds)
{
    LOG_DEBUG() << "SetSendingTimeout(): " << seconds;
    if (m_queue)
        m_queue->SetSendingTimeout(seconds);
}

quint32 CrashServer::MaxSending() const
{
    return m_queue ? m_queue->MaxSending() : 0;
}

void CrashServer::SetMaxSending(quint32 count)
{
    LOG_DEBUG() << "SetMaxSending(): " << count;
    if (m_queue)
        m_queue->SetMaxSending(count);
}

QUrl CrashServer::Url() const
{
    return m_queue ? m_queue->Url() : QUrl();
}

void CrashServer::SetUrl(const QUrl &url)
{
    LOG_DEBUG() << "SetUrl(): '" << url.toString() << "'.";
    if (m_queue)
        m_queue->SetUrl(url);
}

void CrashServer::RetryCount(quint32 count)
{
    if (!m_queue)
        return;
    m_queue->SetRetryCount(count);
    LOG_DEBUG() << "ks::diagnost::CrashServer::RetryCount"
                << " : " << count;
}

QMap<QString, QString> CrashServer::Headers() const
{
    return m_queue ? m_queue->Headers() : QMap<QString, QString>();
}

void CrashServer::SetHeaders(const QMap<QString, QString> &headers)
{
    // Names only: the values carry the user's authorisation.
    LOG_DEBUG() << "SetHeaders(): " << headers.keys().join(QStringLiteral(", "));
    if (m_queue)
        m_queue->SetHeaders(headers);
}

bool CrashServer::SyncCleanUp()
{
    if (!m_started)
        return false;
    CleanUp::Run(m_logsPath, m_crashDatabasePath, m_archivesMaxCount, m_archivesMaxSize,
        m_dumpsMaxCount, m_dumpsMaxSize);
    return true;
}

QFuture<void> CrashServer::AsyncCleanUp()
{
    AddRef();
    const QString logs = m_logsPath;
    const QString database = m_crashDatabasePath;
    const quint32 archivesCount = m_archivesMaxCount;
    const quint32 archivesSize = m_archivesMaxSize;
    const quint32 dumpsCount = m_dumpsMaxCount;
    const quint32 dumpsSize = m_dumpsMaxSize;
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, &CrashServer::ReleaseRef);
    connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    const QFuture<void> future = QtConcurrent::run(QThreadPool::globalInstance(), [=]() {
        LOG_INFO() << "Starting AsyncCleanUp";
        CleanUp::Run(logs, database, archivesCount, archivesSize, dumpsCount, dumpsSize);
        LOG_INFO() << "AsyncCleanUp finished";
    });
    watcher->setFuture(future);
    return future;
}

IReporter *CrashServer::NewReport(
    const IClientInfoPtr &client, const QString &archivePath, QObject *parent)
{
    return m_queue ? m_queue->NewReport(client, archivePath, parent) : nullptr;
}

} // namespace ks::diagnost
