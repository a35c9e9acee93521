#pragma once

#include <functional>
#include <memory>

#include <QtCore/QSharedPointer>

#include "app/tracker.h"

class AnalyticsSettings;
class AppSettings;

namespace ks::diagnost {
class ISystemInfo;
}

namespace ks::watchdog {

/// The watchdog's analytics: the tracker made at start from the stored state, and the one
/// event the watchdog sends when the client has crashed.
class Analytics
{
public:
    using SystemInfoFactory = std::function<QSharedPointer<diagnost::ISystemInfo>()>;

    Analytics(TrackerFactory factory, SystemInfoFactory systemInfo);
    ~Analytics();

    /// Makes the tracker unless the API key is empty; settings may be null (no stored state).
    void Setup(QNetworkAccessManager *manager, const QString &apiKey, AppSettings *settings);
    /// "main_appCrash" when there is a tracker.
    void SendAppCrashEvent();
    ITracker *Tracker() const { return m_tracker.get(); }

    static TrackerConfig MakeTrackerConfig(const QString &apiKey);
    static TrackerState LoadState(const AnalyticsSettings &settings);
    /// Stores the state in the Analytics group and writes that group.
    static void SaveTrackerState(AppSettings &settings, const TrackerState &state);

private:
    TrackerFactory m_factory;
    SystemInfoFactory m_systemInfo;
    std::shared_ptr<ITracker> m_tracker;
};

} // namespace ks::watchdog
