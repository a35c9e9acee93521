#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "ksdiagnost/ksdiagnost_export.h"

namespace ks::diagnost {

/// Uploads one report archive as a multipart POST to the report server; no retries.
class KSDIAGNOST_EXPORT ISender : public QObject
{
    Q_OBJECT

public:
    explicit ISender(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~ISender() override = default;

    virtual QMap<QString, QString> UserInfo() const = 0;
    virtual void SetUserInfo(const QMap<QString, QString> &userInfo) = 0;
    virtual QString FilePath() const = 0;
    virtual void SetFile(const QString &path, const QString &name) = 0;
    virtual QUrl Url() const = 0;
    virtual void SetUrl(const QUrl &url) = 0;
    /// Seconds without progress before the upload is given up.
    virtual qint32 Timeout() const = 0;
    virtual void SetTimeout(qint32 seconds) = 0;
    virtual void SetHeaders(const QMap<QString, QString> &headers) = 0;
    virtual QMap<QString, QString> Headers() const = 0;
    /// False, with nothing emitted, when the upload cannot start.
    virtual bool Send() = 0;
    virtual bool Abort() = 0;

signals:
    void downloadProgress(qint64 current, qint64 total);
    void uploadProgress(qint64 current, qint64 total);
    /// The server answered; its reply body.
    void finished(const QString &result);
    /// The request's error code: a network error of the HTTP layer, 4 for the time-out, 5 when
    /// cancelled, 429 for too many requests.
    void failed(int error, const QString &errorDesc);
};

} // namespace ks::diagnost
