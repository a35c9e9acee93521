#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::archiver {
class Archiver;
}

namespace ks::diagnost {

/// Packs one report into a zip archive through ksarchiver: passes on the job's start and
/// progress, logs and forwards its result, and deletes itself after the job when asked to.
class KSDIAGNOST_EXPORT Archiver : public QObject
{
    Q_OBJECT

public:
    explicit Archiver(QObject *parent = nullptr, bool deleteOnFinish = false);
    ~Archiver() override;

    QString ArchiveName() const { return m_archiveName; }
    /// Starts packing the files of the three folders that match the wildcards (and are
    /// never settings or databases) into the archive; false when no job was started.
    bool Compress(const QString &firstFolder, const QString &secondFolder,
        const QString &thirdFolder, const QString &wildcards, const QString &archivePath);

signals:
    void started();
    void progress(quint64 current, quint64 total);
    void finished(int result);

private slots:
    void OnFinished(int result);

private:
    bool m_deleteOnFinish;
    QString m_archiveName;
    QPointer<archiver::Archiver> m_job;
};

} // namespace ks::diagnost
