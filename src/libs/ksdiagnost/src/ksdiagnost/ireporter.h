#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "ksdiagnost/iclientinfo.h"
#include "ksdiagnost/ksdiagnost_export.h"

namespace ks::diagnost {

/// One diagnostic report on its way to the report server: it writes the system description
/// and the comment, packs the report folders into a zip archive, uploads it and retries a
/// failed upload after a growing wait. Commands take effect on the next turn of the event
/// loop; every stage reports through the signals.
class KSDIAGNOST_EXPORT IReporter : public QObject
{
    Q_OBJECT

public:
    explicit IReporter(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~IReporter() override = default;

    /// Unique in the process, growing with the time of creation.
    virtual qint64 Id() const = 0;
    virtual IClientInfoPtr ClientInfo() const = 0;
    virtual QString ReportPath() const = 0;
    virtual QString ArchivePath() const = 0;
    virtual void SetArchivePath(const QString &path) = 0;
    virtual QString ArchiveWildcards() const = 0;
    virtual void SetArchiveWildcards(const QString &wildcards) = 0;
    virtual bool AutoReport() const = 0;
    virtual void SetAutoReport(bool on) = 0;
    virtual bool AutoArchivate() const = 0;
    virtual void SetAutoArchivate(bool on) = 0;
    virtual bool AutoSend() const = 0;
    virtual void SetAutoSend(bool on) = 0;
    /// The report deletes itself after finished.
    virtual bool AutoDelete() const = 0;
    virtual void SetAutoDelete(bool on) = 0;
    virtual bool DeleteFilesAfterSend() const = 0;
    virtual void SetDeleteFilesAfterSend(bool on) = 0;
    /// Seconds; the wait before the next upload doubles after each failure.
    virtual quint32 RetryTimeout() const = 0;
    virtual void SetRetryTimeout(quint32 seconds) = 0;
    virtual QMap<QString, QString> UserInfo() const = 0;
    virtual void SetUserInfo(const QMap<QString, QString> &userInfo) = 0;
    virtual QUrl Url() const = 0;
    virtual void SetUrl(const QUrl &url) = 0;
    /// Upload attempts in all.
    virtual void SetRetryCount(quint32 count) = 0;
    virtual quint32 RetryCount() const = 0;
    virtual void SetHeaders(const QMap<QString, QString> &headers) = 0;
    virtual QMap<QString, QString> Headers() const = 0;
    /// Writes, packs and (with AutoSend) uploads the report.
    virtual bool Start() = 0;
    /// Uploads the archive as soon as there is one.
    virtual bool Send() = 0;
    virtual bool Abort() = 0;

signals:
    void started();
    void archivationStarted(const QString &filePath);
    void archivationProgress(const QString &filePath, quint64 current, quint64 total);
    void archivationComplete(const QString &filePath);
    void archivationFailed(const QString &filePath, int result, const QString &errorDescr);
    void sendActivated();
    void sendStarted(const QString &filePath);
    void sendProgress(const QString &filePath, quint64 current, quint64 total);
    void sendComplete(const QString &response, const QString &filePath);
    void sendTemporalyFailed(const QString &filePath, int result, const QString &errorDescr);
    void sendFailed(const QString &filePath, int result, const QString &errorDescr);
    void failed(int result);
    void finished(int result);
};

} // namespace ks::diagnost
