#pragma once

#include <memory>

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "common/kscommon_export.h"

namespace common {

class IdleWatcherPrivate;

/// Reads the time since the last keyboard or mouse input at each whole minute it could reach:
/// emits `idle` each time the idle time enters a later whole minute, and `active` when input
/// returns after a minute or more (noticed by the system where it can, else polled).
class KSCOMMON_EXPORT IdleWatcher : public QObject
{
    Q_OBJECT
public:
    /// A new, independent watcher on the calling thread.
    static QSharedPointer<IdleWatcher> instance();
    ~IdleWatcher() override;

    /// One poll of the back end; the timer calls it.
    void checkIdleState();

    IdleWatcherPrivate *idleWatcherPrivate() const;

signals:
    void idle(int sinceSeconds);
    void active();

private:
    IdleWatcher();

    std::unique_ptr<IdleWatcherPrivate> d;
};

} // namespace common
