#pragma once

#include <QtCore/QPointer>

#include "ksdiagnost/isender.h"

#include <ksdiagnost/ksdiagnost_export.h>

class QNetworkAccessManager;

namespace common::http {
class IHttpRequest;
}

namespace ks::diagnost {

/// The multipart upload of one report archive to "<base URL>/upload_bugreps.php", with the
/// report's identifying values in the query; the server's certificate is verified.
class KSDIAGNOST_EXPORT Sender : public ISender
{
    Q_OBJECT

public:
    Sender(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~Sender() override;

    QMap<QString, QString> UserInfo() const override { return m_userInfo; }
    void SetUserInfo(const QMap<QString, QString> &userInfo) override { m_userInfo = userInfo; }
    QString FilePath() const override { return m_filePath; }
    void SetFile(const QString &path, const QString &name) override;
    QUrl Url() const override { return m_url; }
    void SetUrl(const QUrl &url) override { m_url = url; }
    qint32 Timeout() const override { return m_timeout; }
    void SetTimeout(qint32 seconds) override { m_timeout = seconds; }
    void SetHeaders(const QMap<QString, QString> &headers) override { m_headers = headers; }
    QMap<QString, QString> Headers() const override { return m_headers; }
    bool Send() override;
    bool Abort() override;

    /// The upload's address for a base URL and the report's values.
    static QUrl TargetUrl(const QUrl &base, const QMap<QString, QString> &userInfo);

private slots:
    void OnRequestFinished(const QString &result);
    void OnRequestError(int error, const QString &errorDesc);

private:
    QPointer<QNetworkAccessManager> m_manager;
    QPointer<common::http::IHttpRequest> m_request;
    qint32 m_timeout = 120;
    QUrl m_url;
    QMap<QString, QString> m_userInfo;
    QString m_filePath;
    QString m_fileName;
    QMap<QString, QString> m_headers;
};

} // namespace ks::diagnost
