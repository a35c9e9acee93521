#pragma once

#include <memory>

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSharedPointer>
#include <QtWidgets/QWidget>

#include "ksdiagnost/iclientinfo.h"

class AppSettings;
class QMovie;
class QTimer;

namespace Ui {
class SendReport;
}

namespace ks::diagnost {
class ICrashGenerationServer;
class IReporter;
} // namespace ks::diagnost

namespace ks::watchdog {
class Config;
}

namespace ks::watchdog::gui {

/// The window in which the user reports a problem: a description (5 to 1024 characters), a
/// name and a contact address, kept for the next time. One report per five minutes. While
/// any such window is open the crash server never becomes idle. Shows itself and deletes
/// itself when closed.
class SendReport : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kThrottleMs = 300000;
    static constexpr int kMaxDescriptionLength = 1024;
    static constexpr int kMinDescriptionLength = 5;

    /// report and settings may be null; config must outlive the window.
    SendReport(const QSharedPointer<diagnost::ICrashGenerationServer> &server,
        const diagnost::IClientInfoPtr &client, diagnost::IReporter *report, Config &config,
        AppSettings *settings, QWidget *parent = nullptr);
    ~SendReport() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    /// Send-report windows that exist in the process.
    static int OpenDialogCount();
    /// Whether the report throttle runs, and its interval in milliseconds.
    bool IsThrottled() const;
    int ThrottleInterval() const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void OnSend();
    void OnLastReportTimeoutExpired();
    void onEdProblemDescTextChanged();
    void onEdEmailTextChanged(const QString &text);
    void OnReportFinished(int error, const QString &response, const QString &errorDescription,
        const QString &sendedFile);
    void ShowSuccessReportDialog(const QString &ticketId);

private:
    void SetUpWidgets(const diagnost::IClientInfoPtr &client);
    void FillFromUserInfo();
    void CollectUserInfo();
    void StoreUserInfo();
    void StartThrottle(qint64 remainingMs);
    void UpdateSendButton();
    bool EmailMatches() const;
    /// Cuts the description back to its longest length at the place where text went in.
    void TrimDescription();
    void RestartCrashedApplication();
    /// The texts the window sets itself, in the current language.
    void RetranslateTexts();

    std::unique_ptr<Ui::SendReport> m_ui;
    QSharedPointer<diagnost::ICrashGenerationServer> m_server;
    QPointer<diagnost::IReporter> m_report;
    bool m_sent = false;
    QString m_binaryName;
    QString m_product;
    QMap<QString, QString> m_userInfo;
    QRegularExpression m_emailExpression;
    QPointer<QTimer> m_throttleTimer;
    int m_minDescriptionLength = kMinDescriptionLength;
    Config &m_config;
    QMovie *m_sendingAnimation = nullptr;
    bool m_trimming = false;
};

} // namespace ks::watchdog::gui
