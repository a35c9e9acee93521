#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUrl>

#include "ksdiagnost/iclientinfo.h"

#include <ksdiagnost/ksdiagnost_export.h>

class QNetworkAccessManager;

namespace ks::diagnost {

class IReporter;

/// The reports whose upload has begun and not ended, kept in "queue.dat" in the logs folder
/// so that the next watchdog sends them again. It makes every report object, passes the
/// report settings on, keeps at most MaxCount reports (dropping the oldest), lets only the
/// newest MaxSending of them retry at the normal pace, and counts the reports at work.
class KSDIAGNOST_EXPORT SendQueue : public QObject
{
    Q_OBJECT

public:
    /// Reports beyond MaxSending wait this long (seconds): in effect until the queue changes.
    static constexpr quint32 kParkedTimeout = 0xFFFFFF;

    SendQueue(QNetworkAccessManager *manager, const QString &logsPath, const QString &cachePath,
        const QString &reportsPath, QObject *parent = nullptr);
    /// Saves the queue.
    ~SendQueue() override;

    /// Loads the saved queue the first time; false on later calls.
    virtual bool Init();
    /// A new report, configured with the queue's settings and not admitted yet.
    virtual IReporter *NewReport(
        const IClientInfoPtr &client, const QString &archivePath, QObject *parent);
    virtual quint32 Count() const { return quint32(m_reports.size()); }
    virtual quint32 MaxCount() const { return m_maxCount; }
    virtual void SetMaxCount(quint32 count);
    virtual QString ArchiveWildcards() const { return m_wildcards; }
    virtual void SetArchiveWildcards(const QString &wildcards);
    virtual bool AutoReport() const { return m_autoReport; }
    virtual void SetAutoReport(bool on);
    virtual bool AutoArchivate() const { return m_autoArchivate; }
    virtual void SetAutoArchivate(bool on);
    virtual bool AutoSend() const { return m_autoSend; }
    virtual void SetAutoSend(bool on);
    virtual bool DeleteFilesAfterSend() const { return m_deleteFilesAfterSend; }
    virtual void SetDeleteFilesAfterSend(bool on);
    virtual quint32 SendingTimeout() const { return m_sendingTimeout; }
    virtual void SetSendingTimeout(quint32 seconds);
    virtual quint32 MaxSending() const { return m_maxSending; }
    virtual void SetMaxSending(quint32 count);
    virtual QUrl Url() const { return m_url; }
    virtual void SetUrl(const QUrl &url);
    virtual void SetRetryCount(quint32 count);
    virtual QMap<QString, QString> Headers() const { return m_headers; }
    /// Request headers of new reports and of those loaded from the file (which keeps none).
    virtual void SetHeaders(const QMap<QString, QString> &headers);

    QString FilePath() const;
    bool Save();
    bool Load();
    /// The admitted reports, oldest first.
    QList<IReporter *> Reports() const { return m_reports.values(); }

signals:
    void started();
    void finished();
    void changed();

private slots:
    void AddRef();
    void ReleaseRef();
    void OnReportStarted();
    void OnReportActivated();
    void OnReportPacked();
    void OnReportFinished();
    void OnReportDestroyed(QObject *object);
    void OnChanged();

private:
    bool RemoveOlder();
    void UpdateRetryTimeouts();
    template<typename Apply>
    void ForEachReport(Apply apply);

    QPointer<QNetworkAccessManager> m_manager;
    QMap<qint64, IReporter *> m_reports;
    QString m_logsPath;
    QUrl m_url;
    quint32 m_references = 0;
    // Reports counted in the references, so that one destroyed before it finished is let go.
    QSet<QObject *> m_working;
    bool m_loaded = false;
    QString m_wildcards;
    quint32 m_maxCount = 4;
    quint32 m_maxSending = 4;
    quint32 m_sendingTimeout = 60;
    quint32 m_retryCount = 64;
    bool m_autoReport = true;
    bool m_autoArchivate = true;
    bool m_autoSend = false;
    bool m_deleteFilesAfterSend = true;
    QString m_cachePath;
    QString m_reportsPath;
    QMap<QString, QString> m_headers;
};

} // namespace ks::diagnost
