#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>

class QThread;

namespace common {

/// One run of the file remover, on a thread of its own. The object stays on the
/// remover's thread; only run() executes on the worker.
class FileRemoveTask : public QObject
{
    Q_OBJECT

public:
    enum Error {
        NoError = 0,
        TaskNotCreated = 700201,
        Aborted = 700202,
        FolderNotRemoved = 700203,
        FileNotRemoved = 700204,
        NoThread = 700205,
    };

    FileRemoveTask(
        const QStringList &files, const QStringList &directories, QObject *parent = nullptr);
    ~FileRemoveTask() override;

signals:
    void progress(int current, int total);
    void succesed();
    void failed(int errorCode, const QString &errorText);

public slots:
    void Remove();
    void Abort(bool force);
    void Abort() { Abort(true); }

private slots:
    void run();

private:
    bool AbortRequested() const;
    int Scan();
    int ScanPath(
        const QString &root, const QString &path, QStringList &files, QStringList &folders);
    int RemoveAll();
    int RemoveFile(const QString &path);
    int RemoveDirectory(const QString &path);

    QStringList m_files;
    QStringList m_directories;
    std::atomic_bool m_abort { false };
    QThread *m_thread = nullptr;
};

} // namespace common
