#pragma once

#include <QtCore/QSharedPointer>

#include "libks/app/itrackerservice.h"

namespace ks::tracker {
class ITracker;
}

namespace ks::app {

/// The client's usage events over the analytics tracker. Without a tracker (analytics off
/// in this build) events are dropped and a quit finishes at once.
class LIBKS_EXPORT TrackerService : public ITrackerService
{
    Q_OBJECT

public:
    static constexpr int kQuitFlushMs = 3000;

    explicit TrackerService(
        QSharedPointer<ks::tracker::ITracker> tracker, QObject *parent = nullptr);
    ~TrackerService() override;

    void SendEvent(
        const QString &category, const QString &action, const QString &label = QString()) override;

public slots:
    void OnLogin() override;
    void OnLogout() override;
    void OnQuit() override;

private:
    QSharedPointer<ks::tracker::ITracker> m_tracker;
    bool m_quitting = false;
};

} // namespace ks::app
