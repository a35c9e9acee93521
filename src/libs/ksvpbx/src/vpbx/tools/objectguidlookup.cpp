/*
 * Runs the directory's blocking look-up on a pool thread and hands the answer back through a
 * QFutureWatcher.
 */
#include "vpbx/tools/objectguidlookup.h"

#include <QtConcurrent/QtConcurrentRun>

#include "vpbx/tools/idomaindirectory.h"

namespace ks::vpbx::tools {

ObjectGuidLookup::ObjectGuidLookup(
    const QSharedPointer<IDomainDirectory> &directory, QObject *parent)
    : QObject(parent)
    , m_directory(directory)
{
    connect(&m_watcher, &QFutureWatcher<QString>::finished, this, [this] {
        // Runs in this object's thread, so the fields need no lock. They are set before the
        // signal, so a listener finds IsDone() and Guid() up to date.
        m_guid = m_watcher.result();
        m_done = true;
        emit finished(m_guid);
    });
}

ObjectGuidLookup::~ObjectGuidLookup() = default;

void ObjectGuidLookup::Start()
{
    if (m_done || m_watcher.isRunning() || !m_directory)
        return;
    // The task holds the directory, so it may outlive this object.
    const QSharedPointer<IDomainDirectory> directory = m_directory;
    m_watcher.setFuture(
        QtConcurrent::run([directory] { return directory->CurrentUserObjectGuid(); }));
}

} // namespace ks::vpbx::tools
