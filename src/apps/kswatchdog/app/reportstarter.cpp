/*
 * Creates reports through the crash server and takes them either to the dialog or straight to
 * sending. StartReport() is the common path: it connects the report's signals, gives it URL and
 * headers, then lets the log request id in Config choose the way. The signals come back to the
 * slots here, which log them and, when packing ends or the report is destroyed, call
 * OnSendRestoreLogLevel(). Config is shared by reference, so values set between two reports apply
 * to the next one.
 */
#include "app/reportstarter.h"

#include <QtCore/QTimer>
#include <QtNetwork/QLocalSocket>

#include "app/config.h"
#include "app/constants.h"
#include "common/logger/logger.h"
#include "common/tools/aes.h"
#include "ksdiagnost/icrashgenerationserver.h"
#include "ksdiagnost/ireporter.h"

KS_LOG_CATEGORY("kswatchdog.app");

namespace ks::watchdog {

namespace {
constexpr int kCallbackTimeoutMs = 10000;
} // namespace

// Keeps a reference to the config, which must therefore outlive this object.
ReportStarter::ReportStarter(Config &config, DialogOpener openDialog, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_openDialog(std::move(openDialog))
{
}

ReportStarter::~ReportStarter() = default;

void ReportStarter::SetCrashServer(const QSharedPointer<diagnost::ICrashGenerationServer> &server)
{
    // Until a server is set, StartReport() has no report to work with: the dialog then gets a null
    // one, and a requested report ends without sending.
    m_server = server;
}

QMap<QString, QString> ReportStarter::Headers() const
{
    QMap<QString, QString> userInfo;
    m_config.ReadUserInfo(userInfo);
    // ReadUserInfo() has already undone the encryption of the stored settings; this value is
    // encrypted once more in itself, so it is decrypted again here.
    QString authorization = tools::cipher::AES::decrypt(userInfo.value(QStringLiteral("auth")));
    // Removes each zero character, wherever it stands, so that none reaches the header.
    authorization.remove(QChar(0));
    // The three values go into one arg() call, which replaces the markers in a single pass; a "%2"
    // inside a value would stay as it is. Version 5.15.1 becomes the middle part, between the
    // product name and the device id.
    return { { QStringLiteral("User-Agent"),
                 QStringLiteral("%1/%2/%3")
                     .arg(ProductShortName(), ProductVersion(), m_config.DeviceId()) },
        { QStringLiteral("Authorization"), authorization } };
}

void ReportStarter::MakeReport()
{
    if (m_config.logRequestId().isEmpty())
        LOG_INFO() << "Manual report!";
    else
        LOG_INFO() << "Log requested from server, id = " << m_config.logRequestId();
    StartReport(diagnost::IClientInfoPtr(), QString());
}

void ReportStarter::StartReport(const diagnost::IClientInfoPtr &client, const QString &archivePath)
{
    LOG_INFO() << "StartReport()";
    if (m_refreshLocale)
        m_refreshLocale();
    diagnost::IReporter *report =
        m_server ? m_server->NewReport(client, archivePath, this) : nullptr;
    if (report) {
        // Connected before anything starts the report, so that its first signals are not missed.
        Connect(report);
        report->SetUrl(m_config.UploadUrl());
        report->SetHeaders(Headers());
        // The report is left to delete itself, so no pointer to it is kept here.
        report->SetAutoDelete(true);
    }
    // An empty id means a manual report. The id is not cleared afterwards, so later reports take
    // the same way until a new value message replaces it, possibly with an empty one.
    if (m_config.logRequestId().isEmpty()) {
        // The opener must accept a null server and a null report, as the dialog is opened in those
        // cases too.
        if (m_openDialog)
            m_openDialog(m_server, client, report);
        return;
    }
    // A report the server asked for is sent without asking the user.
    if (!report)
        return;
    QMap<QString, QString> userInfo;
    m_config.ReadUserInfo(userInfo);
    // insert() replaces a stored value of the same name, so these three win over what
    // ReadUserInfo() filled in.
    userInfo.insert(QStringLiteral("device_id"), m_config.DeviceId());
    userInfo.insert(QStringLiteral("log_request_id"), m_config.logRequestId());
    userInfo.insert(QStringLiteral("is_call_problem"),
        m_config.isCallProblem() ? QStringLiteral("1") : QStringLiteral("0"));
    report->SetUserInfo(userInfo);
    report->Start();
    report->Send();
}

void ReportStarter::Connect(diagnost::IReporter *report)
{
    using diagnost::IReporter;
    connect(report, &IReporter::started, this, &ReportStarter::OnReportStarted);
    connect(
        report, &IReporter::archivationStarted, this, &ReportStarter::OnReportArchivationStarted);
    connect(
        report, &IReporter::archivationProgress, this, &ReportStarter::OnReportArchivationProgress);
    connect(
        report, &IReporter::archivationComplete, this, &ReportStarter::OnReportArchivationComplete);
    connect(report, &IReporter::archivationFailed, this, &ReportStarter::OnReportArchivationFailed);
    connect(report, &IReporter::sendStarted, this, &ReportStarter::OnReportSendStarted);
    connect(report, &IReporter::sendProgress, this, &ReportStarter::OnReportSendProgress);
    connect(report, &IReporter::sendComplete, this, &ReportStarter::OnReportSendComplete);
    connect(report, &IReporter::sendFailed, this, &ReportStarter::OnReportSendFailed);
    connect(report, &IReporter::finished, this, &ReportStarter::OnReportFinished);
    // Covers a report that goes away before its packing ended either way. After a normal run this
    // is a second call, which does nothing because the callback name is already cleared.
    connect(report, &QObject::destroyed, this, &ReportStarter::OnSendRestoreLogLevel);
}

void ReportStarter::OnReportStarted()
{
    LOG_INFO() << "Report started";
}

void ReportStarter::OnReportArchivationStarted(const QString &filePath)
{
    LOG_INFO() << "Report archivation started on file '" << filePath << "'.";
}

void ReportStarter::OnReportArchivationProgress(
    const QString &filePath, quint64 current, quint64 total)
{
    LOG_INFO() << "Report archivation file '" << filePath << "': " << current << " from " << total
               << " bytes.";
}

void ReportStarter::OnReportArchivationComplete(const QString &filePath)
{
    LOG_INFO() << "Report archivation file '" << filePath << "' successfuly completed!";
    // Called now and not after sending, because the upload needs only the finished archive and the
    // client need not wait for it.
    OnSendRestoreLogLevel();
}

void ReportStarter::OnReportArchivationFailed(
    const QString &filePath, int code, const QString &text)
{
    LOG_ERROR() << "Report archivation file '" << filePath << "' failed with error=" << code << "("
                << text << ")";
    // A failed archive has to release the client as well, or it would wait for the report's
    // destruction.
    OnSendRestoreLogLevel();
}

void ReportStarter::OnReportSendStarted(const QString &filePath)
{
    LOG_INFO() << "Report sending started on file '" << filePath << "'.";
}

void ReportStarter::OnReportSendProgress(const QString &filePath, quint64 current, quint64 total)
{
    LOG_INFO() << "Report send file '" << filePath << "': " << current << " from " << total
               << " bytes.";
}

void ReportStarter::OnReportSendComplete(const QString &, const QString &filePath)
{
    LOG_INFO() << "Report sending file '" << filePath << "' successfuly completed!";
}

void ReportStarter::OnReportSendFailed(const QString &filePath, int code, const QString &text)
{
    LOG_ERROR() << "Report sending file '" << filePath << "' failed with error=" << code << "("
                << text << ")";
}

void ReportStarter::OnReportFinished(int code)
{
    if (code != 0)
        LOG_ERROR() << "Report failed with error=" << code << "!";
    else
        LOG_INFO() << "Report successfuly completed!";
}

void ReportStarter::OnSendRestoreLogLevel()
{
    // Copied before the name is cleared below; the connection and the log line still need it.
    const QString name = m_config.callbackName();
    if (name.isEmpty())
        return;
    // Told once per run, whether or not the client answers.
    m_config.setCallbackName(QString());
    // The connection itself tells the client to resume its file log; nothing is written.
    auto *socket = new QLocalSocket(this);
    // A child of the socket, so it is deleted together with it.
    auto *timer = new QTimer(socket);
    timer->setSingleShot(true);
    // Ends the attempt once, whichever of connection, error and timeout comes first. It captures
    // copies, as it runs after this method has returned.
    const auto done = [socket, timer, name](bool connected) {
        // Disconnecting the socket drops only the signals the socket sends; the timer's own would
        // still arrive, so it is stopped separately.
        timer->stop();
        socket->disconnect();
        LOG_INFO() << "Connecting to callback " << name << " success = " << connected;
        // Comes after disconnect(), so that signals caused by the abort cannot run this again. The
        // deletion is deferred because this may be running inside one of the socket's signals.
        socket->abort();
        socket->deleteLater();
    };
    connect(socket, &QLocalSocket::connected, socket, [done]() { done(true); });
    connect(socket, &QLocalSocket::errorOccurred, socket, [done]() { done(false); });
    connect(timer, &QTimer::timeout, socket, [done]() { done(false); });
    // Runs before connectToServer(), which can report its result at once; done() then finds a
    // running timer to stop.
    timer->start(kCallbackTimeoutMs);
    socket->connectToServer(name, QIODevice::ReadWrite);
}

} // namespace ks::watchdog
