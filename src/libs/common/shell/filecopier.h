#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common {

class FileCopyTask;

/// Copies queued files, links and folder trees on a worker thread and reports
/// back on its own thread: `progress` per entry, then `succesed` or `failed`.
class KSCOMMON_EXPORT FileCopier : public QObject
{
    Q_OBJECT

public:
    explicit FileCopier(QObject *parent = nullptr);
    ~FileCopier() override;

signals:
    void progress(int current, int total);
    void succesed();
    void failed(int errorCode, const QString &errorText);

public slots:
    bool Copy();
    void Abort(bool force);
    void Abort() { Abort(true); }
    void AddSymlink(const QString &fileSourcePath, const QString &fileDestPath);
    void AddFile(const QString &fileSourcePath, const QString &fileDestPath);
    void AddDirectory(const QString &dirSourcePath, const QString &dirDestPath);

private:
    using PathPairs = QList<QPair<QString, QString>>;

    PathPairs m_symlinks;
    PathPairs m_files;
    PathPairs m_directories;
    QPointer<FileCopyTask> m_task;
    // Reports of a run that a later Copy replaced are dropped even when they
    // were already queued before the replacement.
    quint64 m_run = 0;
};

} // namespace common
