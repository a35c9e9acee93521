#pragma once

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

namespace ks::vpbx::tools {

class IDomainDirectory;

/// Looks the user's object GUID up on a worker thread, so the GUI thread never waits for the
/// directory, and keeps the answer.
class ObjectGuidLookup : public QObject
{
    Q_OBJECT

public:
    ObjectGuidLookup(const QSharedPointer<IDomainDirectory> &directory, QObject *parent = nullptr);
    ~ObjectGuidLookup() override;

    bool IsDone() const { return m_done; }
    /// Empty until done, and when the directory does not know the user.
    QString Guid() const { return m_guid; }
    /// Starts the look-up unless it runs or is done.
    void Start();

signals:
    void finished(const QString &guid);

private:
    QSharedPointer<IDomainDirectory> m_directory;
    QFutureWatcher<QString> m_watcher;
    bool m_done = false;
    QString m_guid;
};

} // namespace ks::vpbx::tools
