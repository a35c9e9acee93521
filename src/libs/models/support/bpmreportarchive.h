#pragma once

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace ks::archiver {
class Archiver;
}

namespace Models {

/// Packs the client's logs and crash dumps for a support ticket, off the GUI thread: the
/// copy into a private temporary folder and the packing both run on Qt's thread pool. One
/// report is packed at a time; each finished report owns its folder until `discard`.
/// Settings, sign-in caches, tokens and databases never go into it.
class BpmReportArchive : public QObject
{
    Q_OBJECT

public:
    /// The archive's file name, by which the conversation knows a report.
    static const QString FileName;
    /// Reports of this size or larger are not sent.
    static constexpr qint64 SizeLimit = 31457280;

    explicit BpmReportArchive(QObject *parent = nullptr);
    ~BpmReportArchive() override;

    bool isPacking() const { return m_packing; }
    /// Starts packing `dataFolder`'s report for the ticket; false when one is being packed
    /// or no temporary folder could be made.
    bool start(const QString &ticketId, const QString &dataFolder);
    /// Removes a report's temporary folder.
    static void discard(const QString &archivePath);

signals:
    /// The archive is made and below the size limit.
    void ready(const QString &ticketId, const QString &archivePath);
    /// Nothing to send; the temporary folder is already gone.
    void failed(const QString &ticketId);

private:
    void packed(int result);
    void finishWith(bool ok);

    QFutureWatcher<bool> m_copy;
    std::unique_ptr<ks::archiver::Archiver> m_archiver;
    bool m_packing = false;
    QString m_ticketId;
    QString m_folder;
    QString m_archivePath;
};

} // namespace Models
