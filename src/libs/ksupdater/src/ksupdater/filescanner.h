#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include "ksupdater/file.h"
#include "ksupdater/ksupdater_export.h"

namespace updater {

class FileScanTask;

/// Lists a folder tree as file records, with the MD5 of every file, on a worker thread.
/// Hidden files count like any other; links are recorded with their target as written
/// and never followed.
class KSUPDATER_EXPORT FileScanner : public QObject
{
    Q_OBJECT

public:
    static constexpr int TaskNotCreated = 600301;

    FileScanner();
    explicit FileScanner(const QString &path);
    ~FileScanner() override;

    void SetPath(const QString &path);
    QString Path() const;
    /// The result of the last successful scan; emptied when a scan starts.
    const FileList &Files() const;

signals:
    void succesed();
    void failed(int errorCode, const QString &errorText);

public slots:
    /// Starts a scan, replacing one that runs (whose outcome is then never reported).
    bool Scan();
    /// Stops the running scan and waits for its thread; with force false it lets the scan
    /// end normally. An aborted scan still reports its outcome afterwards.
    void Abort(bool force = true);

private slots:
    void OnSuccessed(const updater::FileList &files);

private:
    QString m_path;
    QPointer<FileScanTask> m_task;
    FileList m_files;
    quint64 m_run = 0;
};

} // namespace updater
