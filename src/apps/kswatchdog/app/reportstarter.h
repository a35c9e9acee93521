#pragma once

#include <functional>

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "ksdiagnost/iclientinfo.h"

namespace ks::diagnost {
class ICrashGenerationServer;
class IReporter;
} // namespace ks::diagnost

namespace ks::watchdog {

class Config;

/// Makes the watchdog's reports: a manual one goes to the send-report dialog, one the server
/// asked for is sent at once. Logs each report's progress and tells the client's log
/// restorer once the report's files are packed.
class ReportStarter : public QObject
{
    Q_OBJECT

public:
    using DialogOpener =
        std::function<void(const QSharedPointer<diagnost::ICrashGenerationServer> &,
            const diagnost::IClientInfoPtr &, diagnost::IReporter *)>;

    ReportStarter(Config &config, DialogOpener openDialog, QObject *parent = nullptr);
    ~ReportStarter() override;

    void SetCrashServer(const QSharedPointer<diagnost::ICrashGenerationServer> &server);
    /// Called before each report so that the dialog speaks the current language.
    void SetLocaleRefresh(std::function<void()> refresh) { m_refreshLocale = std::move(refresh); }

    /// A report without client information and archive.
    void MakeReport();
    void StartReport(const diagnost::IClientInfoPtr &client, const QString &archivePath);
    /// "User-Agent" and "Authorization" of the uploads, from the stored user information.
    QMap<QString, QString> Headers() const;

private slots:
    void OnReportStarted();
    void OnReportArchivationStarted(const QString &filePath);
    void OnReportArchivationProgress(const QString &filePath, quint64 current, quint64 total);
    void OnReportArchivationComplete(const QString &filePath);
    void OnReportArchivationFailed(const QString &filePath, int code, const QString &text);
    void OnReportSendStarted(const QString &filePath);
    void OnReportSendProgress(const QString &filePath, quint64 current, quint64 total);
    void OnReportSendComplete(const QString &response, const QString &filePath);
    void OnReportSendFailed(const QString &filePath, int code, const QString &text);
    void OnReportFinished(int code);
    void OnSendRestoreLogLevel();

private:
    void Connect(diagnost::IReporter *report);

    Config &m_config;
    DialogOpener m_openDialog;
    std::function<void()> m_refreshLocale;
    QSharedPointer<diagnost::ICrashGenerationServer> m_server;
};

} // namespace ks::watchdog
