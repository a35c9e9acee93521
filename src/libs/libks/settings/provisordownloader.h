#pragma once

#include <functional>

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include "libks/libks_export.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace ks::settings {

/// One GET of a provisioning file (or of an action address the file names), reporting the
/// body. Only HTTPS addresses of allowed hosts are fetched: the file reconfigures the SIP
/// account, so it must come from the operator, verified.
class LIBKS_EXPORT ProvisorDownloader : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        /// Host names (compared without regard to case) that may serve files.
        QStringList allowedHosts;
        QString version;
        /// The workstation address in the file name and the request header.
        std::function<QString()> macAddress;
    };
    /// The running build and workstation, allowing the hosts of the default provisioning
    /// server and of the one the global settings name (`configuredServer`, may be empty).
    static Options DefaultOptions(const QString &configuredServer = QString());
    /// Whether a provisioning server address can be fetched from at all: HTTPS with a host.
    static bool IsSecureAddress(const QUrl &url);

    ProvisorDownloader(QNetworkAccessManager *manager, Options options, QObject *parent = nullptr);
    /// Aborts a request still running.
    ~ProvisorDownloader() override;

    /// Fetches "<server>[/]<workstation address>.cfg". False, without signals, when nothing
    /// was sent (no network, no workstation address, or an address that is not allowed).
    bool start(const QString &serverUrl);
    /// Fetches the template with "$active_url" and "$mac" filled in; an empty template
    /// reports `finished` at once and answers false.
    bool startWithTemplate(const QString &urlTemplate, const QString &activeServer);

    /// The file address that `start` fetches for a server address.
    QString fileUrl(const QString &serverUrl) const;
    /// Whether an address may be fetched.
    bool isAllowed(const QUrl &url) const;

signals:
    void done(const QByteArray &data);
    void finished();
    void stopped();

private slots:
    void onFinished();
    void onTimerExpired();

private:
    bool startImpl(const QString &address);

    QPointer<QNetworkAccessManager> m_manager;
    Options m_options;
    QList<QPointer<QNetworkReply>> m_replies;
};

} // namespace ks::settings
