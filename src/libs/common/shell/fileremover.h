#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "common/kscommon_export.h"

namespace common {

class FileRemoveTask;

/// Removes queued files and folder trees on a worker thread and reports back on
/// its own thread: `progress` per entry, then `succesed` or `failed`.
class KSCOMMON_EXPORT FileRemover : public QObject
{
    Q_OBJECT

public:
    explicit FileRemover(QObject *parent = nullptr);
    ~FileRemover() override;

signals:
    void progress(int current, int total);
    void succesed();
    void failed(int errorCode, const QString &errorText);

public slots:
    bool Remove();
    void Abort(bool force);
    void Abort() { Abort(true); }
    void AddFile(const QString &filePath);
    void AddDirectory(const QString &dirPath);

private:
    QStringList m_files;
    QStringList m_directories;
    QPointer<FileRemoveTask> m_task;
    // Reports of a run that a later Remove replaced are dropped even when they
    // were already queued before the replacement.
    quint64 m_run = 0;
};

} // namespace common
