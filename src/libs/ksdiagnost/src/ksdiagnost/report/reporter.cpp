#include "ksdiagnost/report/reporter.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtStateMachine/QFinalState>
#include <QtStateMachine/QState>
#include <QtStateMachine/QStateMachine>

#include "common/logger/logger.h"
#include "ksdiagnost/report/archiver.h"
#include "ksdiagnost/report/archivewildcards.h"
#include "ksdiagnost/report/reportcomment.h"
#include "ksdiagnost/report/reportnames.h"
#include "ksdiagnost/report/sender.h"
#include "ksdiagnost/sysinfo/systeminfo.h"

KS_LOG_CATEGORY("ksdiagnost.report");

namespace ks::diagnost {

namespace {
// The request was cancelled: no point in trying again.
constexpr int kCancelledError = 5;
} // namespace

Reporter::Reporter(QNetworkAccessManager *manager, const IClientInfoPtr &client,
    const QString &reportPath, const QString &archivePath, const QString &secondPath,
    const QString &thirdPath, QObject *parent)
    : IReporter(parent)
    , m_id(ReportNames::NextId())
    , m_client(client)
    , m_manager(manager)
    , m_reportPath(reportPath)
    , m_basePath(archivePath.isEmpty() ? ReportNames::NewBaseName(reportPath) : archivePath)
    , m_archivePath(archivePath)
    , m_wildcards(DefaultArchiveWildcards())
    , m_secondPath(secondPath)
    , m_thirdPath(thirdPath)
{
    LOG_INFO() << "Reporter created for '" << m_basePath << "'.";
    connect(this, &Reporter::start, this, &Reporter::doStart, Qt::QueuedConnection);
    connect(this, &Reporter::send, this, &Reporter::doSend, Qt::QueuedConnection);
    connect(this, &Reporter::abort, this, &Reporter::doAbort, Qt::QueuedConnection);
    connect(this, &Reporter::send, this, &Reporter::OnSend, Qt::DirectConnection);
    connect(this, &IReporter::sendFailed, this, &Reporter::OnFail);
    connect(this, &IReporter::archivationFailed, this, &Reporter::OnFail);
    BuildStateMachine();
}

Reporter::~Reporter()
{
    LOG_INFO() << "Reporter destroyed";
    // The machine and the helpers go with this object; none of them may call back into it.
    for (QAbstractState *state : std::as_const(m_states))
        state->disconnect(this);
    if (m_machine)
        m_machine->disconnect(this);
    if (m_archiver)
        m_archiver->disconnect(this);
    DropSender(true);
}

void Reporter::BuildStateMachine()
{
    m_machine = new QStateMachine(this);
    auto *wait = new QState(m_machine);
    auto *sysinfo = new QState(m_machine);
    auto *archivating = new QState(m_machine);
    auto *ready = new QState(m_machine);
    auto *sending = new QState(m_machine);
    auto *done = new QFinalState(m_machine);
    m_states = { wait, sysinfo, archivating, ready, sending, done };
    const QStringList names = { QStringLiteral("WAIT"), QStringLiteral("SYSINFO"),
        QStringLiteral("ARCHIVATING"), QStringLiteral("READY"), QStringLiteral("SENDING"),
        QStringLiteral("FINAL") };
    for (int i = 0; i < m_states.size(); ++i) {
        QAbstractState *state = m_states.at(i);
        const QString name = names.at(i);
        state->setObjectName(name);
        connect(state, &QAbstractState::entered, this,
            [name]() { LOG_DEBUG() << "entered state " << name; });
        connect(state, &QAbstractState::exited, this,
            [name]() { LOG_DEBUG() << "exited state " << name; });
    }

    wait->addTransition(this, &Reporter::doStart, sysinfo);
    wait->addTransition(this, &Reporter::doSend, sending);
    wait->addTransition(this, &Reporter::doAbort, done);
    wait->addTransition(this, &IReporter::failed, done);
    sysinfo->addTransition(this, &Reporter::sysinfoComplete, archivating);
    archivating->addTransition(this, &Reporter::doAbort, done);
    archivating->addTransition(this, &IReporter::failed, done);
    archivating->addTransition(this, &IReporter::archivationComplete, ready);
    ready->addTransition(this, &Reporter::doSend, sending);
    ready->addTransition(this, &Reporter::doAbort, done);
    ready->addTransition(this, &IReporter::failed, done);
    sending->addTransition(this, &Reporter::doAbort, done);
    sending->addTransition(this, &IReporter::failed, done);
    sending->addTransition(this, &IReporter::sendComplete, done);
    sending->addTransition(this, &IReporter::sendTemporalyFailed, wait);

    connect(wait, &QState::exited, this, &Reporter::ExitWait);
    connect(sysinfo, &QState::entered, this, &Reporter::EnterSysinfo);
    connect(archivating, &QState::entered, this, &Reporter::EnterArchivating);
    connect(archivating, &QState::exited, this, &Reporter::ExitArchivating);
    connect(ready, &QState::entered, this, &Reporter::EnterReady);
    connect(sending, &QState::entered, this, &Reporter::EnterSending);
    connect(sending, &QState::exited, this, &Reporter::ExitSending);
    connect(m_machine, &QStateMachine::started, this, &IReporter::started);
    connect(m_machine, &QStateMachine::finished, this, &Reporter::MachineFinished);

    m_machine->setInitialState(wait);
    m_machine->start();
}

void Reporter::SetArchivePath(const QString &path)
{
    m_archivePath = path;
    m_basePath = path;
}

void Reporter::SetArchiveWildcards(const QString &wildcards)
{
    m_wildcards = wildcards.trimmed();
    if (m_wildcards.isEmpty()) {
        m_wildcards = DefaultArchiveWildcards();
        LOG_DEBUG() << "setting default wildcards: '" << m_wildcards << "'.";
    }
}

bool Reporter::Start()
{
    emit start();
    return true;
}

bool Reporter::Send()
{
    emit send();
    return true;
}

bool Reporter::Abort()
{
    emit abort();
    return true;
}

bool Reporter::IsWaitTimerRunning() const
{
    return m_retryTimer && m_retryTimer->isActive();
}

void Reporter::OnSend()
{
    m_autoSend = true;
    if (!m_sendActivated) {
        m_sendActivated = true;
        emit sendActivated();
    }
}

void Reporter::OnFail(const QString &, int result, const QString &)
{
    m_resultCode = result;
    emit failed(result);
}

void Reporter::EnterSysinfo()
{
    if (!m_autoReport) {
        LOG_NOTICE() << "Sysinfo-report skipped...";
        emit sysinfoComplete();
        return;
    }
    CreateReport();
    CreateComment();
    emit sysinfoComplete();
}

void Reporter::CreateReport()
{
    const QString path =
        m_reportPath + QLatin1Char('/') + QFileInfo(m_basePath).baseName() + QStringLiteral(".rpt");
    LOG_INFO() << "Creating sysinfo-report in file: '" << path << "'...";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LOG_ERROR() << "CreateReport(): can't open file '" << path << "', error '"
                    << file.errorString() << "'.";
        return;
    }
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    // Only the text is wanted here: the device queries are not started for it.
    SystemInfo info(adapters::DeviceSources(), false);
    if (!info.WriteAll(stream))
        LOG_ERROR() << "CreateReport(): failed to GetFullInfo()";
    stream.flush();
    if (!file.commit())
        LOG_ERROR() << "CreateReport(): can't open file '" << path << "', error '"
                    << file.errorString() << "'.";
}

void Reporter::CreateComment()
{
    const QString path = m_reportPath + QStringLiteral("/comment.txt");
    LOG_INFO() << "Creating comment in file: '" << path << "'...";
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        LOG_ERROR() << "CreateComment(): failed to remove file: " << path;
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LOG_ERROR() << "CreateComment(): can't open file '" << path << "', error '"
                    << file.errorString() << "'.";
        return;
    }
    file.write(ReportComment::Text(m_userInfo).toUtf8());
    if (!file.commit())
        LOG_ERROR() << "CreateComment(): can't open file '" << path << "', error '"
                    << file.errorString() << "'.";
}

void Reporter::EnterArchivating()
{
    if (!m_autoArchivate) {
        LOG_NOTICE() << "Archivation skipped...";
        emit archivationComplete(m_basePath);
        return;
    }
    const QString archive = ReportNames::NewBaseName(m_reportPath) + QStringLiteral(".zip");
    LOG_DEBUG() << "Archivate path '" << m_reportPath << "' to archive '" << archive << "'.";
    m_archiver = new Archiver(this, true);
    connect(m_archiver, &Archiver::started, this,
        [this]() { emit archivationStarted(m_archiver->ArchiveName()); });
    connect(m_archiver, &Archiver::progress, this, [this](quint64 current, quint64 total) {
        emit archivationProgress(m_archiver->ArchiveName(), current, total);
    });
    connect(m_archiver, &Archiver::finished, this, &Reporter::OnArchiverFinished);
    if (!m_archiver->Compress(m_reportPath, m_secondPath, m_thirdPath, m_wildcards, archive)) {
        LOG_ERROR() << "Archivation failed!";
        emit archivationFailed(archive, -1, QStringLiteral("Can't start acrhivation"));
    }
}

void Reporter::OnArchiverFinished(int result)
{
    const QString archive = m_archiver ? m_archiver->ArchiveName() : QString();
    if (result == 0) {
        m_archivePath = archive;
        emit archivationComplete(archive);
        return;
    }
    LOG_ERROR() << "Archivation failed with error " << result << "!";
    emit archivationFailed(archive, result, QStringLiteral("Archivation failed"));
}

void Reporter::ExitArchivating()
{
    // Deleted later: this may run inside the archiver's own signal.
    if (m_archiver) {
        m_archiver->disconnect(this);
        m_archiver->deleteLater();
        m_archiver = nullptr;
    }
}

void Reporter::EnterReady()
{
    if (m_autoSend) {
        LOG_NOTICE() << "Performing auto-send...";
        Send();
    }
}

void Reporter::EnterSending()
{
    m_resultCode = 0;
    if (!m_autoSend) {
        LOG_NOTICE() << "Sending skipped...";
        emit sendComplete(QString(), m_archivePath);
        return;
    }
    bool started = false;
    if (m_sender) {
        LOG_ERROR() << "Sending already started!";
    } else {
        auto *sender = new Sender(m_manager, this);
        connect(sender, &ISender::uploadProgress, this, &Reporter::OnSenderProgress);
        connect(sender, &ISender::finished, this, &Reporter::OnSenderFinished);
        connect(sender, &ISender::failed, this, &Reporter::OnSenderFailed);
        sender->SetUrl(m_url);
        sender->SetFile(m_archivePath, QStringLiteral("dump"));
        sender->SetUserInfo(m_userInfo);
        sender->SetHeaders(m_headers);
        started = sender->Send();
        if (started) {
            m_sender = sender;
            LOG_DEBUG() << "Uploading report file=" << m_archivePath;
        } else {
            sender->deleteLater();
            LOG_ERROR() << "Failed to start sending!";
        }
    }
    if (started)
        emit sendStarted(m_archivePath);
    else
        emit sendFailed(m_archivePath, -2, QStringLiteral("Can't start sending"));
}

void Reporter::OnSenderProgress(qint64 current, qint64 total)
{
    if (total >= 1)
        emit sendProgress(m_archivePath, quint64(qMax<qint64>(0, current)), quint64(total));
}

void Reporter::OnSenderFinished(const QString &result)
{
    LOG_INFO() << "Send finished with result='" << result << "'.";
    DropSender(false);
    if (m_deleteFilesAfterSend) {
        if (QFile::remove(m_archivePath))
            LOG_NOTICE() << "File '" << m_archivePath << "' removed from disk after send.";
        else
            LOG_ERROR() << "Can't remove file '" << m_archivePath << "' from disk after send.";
    }
    emit sendComplete(result, m_archivePath);
}

void Reporter::OnSenderFailed(int error, const QString &errorDesc)
{
    LOG_ERROR() << "Send failed with error=" << error << " (" << errorDesc << ").";
    ++m_failedAttempts;
    DropSender(false);
    // A cancelled upload, used-up attempts and a report without retries end in failure.
    if (error == kCancelledError || m_retryCount <= m_failedAttempts || m_retryTimeout == 0) {
        emit sendFailed(m_archivePath, error, errorDesc);
        return;
    }
    m_retryTimer = new QTimer(this);
    connect(m_retryTimer, &QTimer::timeout, this, &Reporter::doSend);
    const quint64 doubled = quint64(m_retryTimeout) * 2;
    m_retryTimeout = doubled > 2147483647u ? 4294967295u : quint32(doubled);
    StartRetryTimer();
    m_resultCode = error;
    emit sendTemporalyFailed(m_archivePath, error, errorDesc);
}

void Reporter::StartRetryTimer()
{
    if (!m_retryTimer)
        return;
    m_retryTimer->stop();
    if (m_retryTimeout <= kLongestWaitSeconds)
        m_retryTimer->start(int(m_retryTimeout) * 1000);
}

void Reporter::SetRetryTimeout(quint32 seconds)
{
    if (seconds == m_retryTimeout)
        return;
    m_retryTimeout = seconds;
    if (!m_retryTimer)
        return;
    if (seconds != 0)
        StartRetryTimer();
    else
        emit sendFailed(m_archivePath, m_resultCode, QStringLiteral("Wait timeout"));
}

void Reporter::ExitWait()
{
    if (m_retryTimer) {
        m_retryTimer->stop();
        m_retryTimer->deleteLater();
        m_retryTimer = nullptr;
    }
}

void Reporter::ExitSending()
{
    DropSender(true);
}

void Reporter::DropSender(bool abortUpload)
{
    // Deleted later: this may run inside the uploader's own signal.
    if (m_sender) {
        m_sender->disconnect(this);
        if (abortUpload)
            m_sender->Abort();
        m_sender->deleteLater();
        m_sender = nullptr;
    }
}

void Reporter::MachineFinished()
{
    emit finished(m_resultCode);
    if (m_autoDelete)
        deleteLater();
}

} // namespace ks::diagnost
