/*
 * Adapts the analytics library's tracker to the watchdog's own ITracker, so that callers need not
 * use the library's types. ProgramTrackerFactory() returns a function that builds the library's
 * configuration, hands it the saved state and wraps the tracker it gets. State goes in through
 * ToAppMetricaState() and comes back, on each change the library reports, through
 * FromAppMetricaState() and the caller's callback.
 */
#include "app/tracker.h"

#include "kstracker/trackerfactory.h"
#include "kstrackerhost/trackerhost.h"

namespace ks::watchdog {

namespace {

/// The watchdog's view of the analytics library's tracker.
class LibraryTracker : public ITracker
{
public:
    // The pointer must not be null: the methods use it unchecked, and the factory below tests it
    // before wrapping.
    explicit LibraryTracker(QSharedPointer<tracker::ITracker> tracker)
        : m_tracker(std::move(tracker))
    {
    }

    void SendEvent(const TrackerEvent &event) override
    {
        // The library's event takes the fields by position, so their order matters here.
        m_tracker->SendEvent(tracker::Event(
            event.category, event.action, event.label, event.value, event.parameters));
    }
    void SetSystemInfo(const QString &applicationName, const QString &applicationVersion,
        const QString &osType, const QString &osVersion, const QString &architecture) override
    {
        m_tracker->SetSystemInfo(
            applicationName, applicationVersion, osType, osVersion, architecture);
    }
    void SetDeviceInfo(const QString &model, const QString &manufacturer) override
    {
        m_tracker->SetDeviceInfo(model, manufacturer);
    }
    void SetSendInterval(int milliseconds) override { m_tracker->SetSendInterval(milliseconds); }
    void FlushAndFinish(int milliseconds) override { m_tracker->FlushAndFinish(milliseconds); }

private:
    QSharedPointer<tracker::ITracker> m_tracker;
};

} // namespace

// Copies field by field. A field added to the state needs a line here and in
// FromAppMetricaState(), or it is lost between one start and the next.
tracker::AppMetricaState ToAppMetricaState(const TrackerState &state)
{
    tracker::AppMetricaState converted;
    converted.startupStateKeyHash = state.startupStateKeyHash;
    converted.uuid = state.uuid;
    converted.deviceId = state.deviceId;
    converted.reportHost = state.reportHost;
    converted.startupUpdatedAt = state.startupUpdatedAt;
    converted.requestId = state.requestId;
    converted.sessionId = state.sessionId;
    converted.globalEventNumber = state.globalEventNumber;
    return converted;
}

TrackerState FromAppMetricaState(const tracker::AppMetricaState &state)
{
    TrackerState converted;
    converted.startupStateKeyHash = state.startupStateKeyHash;
    converted.uuid = state.uuid;
    converted.deviceId = state.deviceId;
    converted.reportHost = state.reportHost;
    converted.startupUpdatedAt = state.startupUpdatedAt;
    converted.requestId = state.requestId;
    converted.sessionId = state.sessionId;
    converted.globalEventNumber = state.globalEventNumber;
    return converted;
}

TrackerFactory ProgramTrackerFactory(const trackerhost::ServiceEndpoint &endpoint)
{
    // The endpoint is captured by value because the returned factory outlives this call.
    return [endpoint](QNetworkAccessManager *manager, const TrackerConfig &config,
               const TrackerState &state,
               const TrackerStateCallback &callback) -> std::shared_ptr<ITracker> {
        tracker::AppMetricaConfig appConfig =
            trackerhost::MakeConfig(config.apiKey, config.applicationId, endpoint);
        appConfig.locale = config.locale;
        appConfig.timeZoneOffset = config.timeZoneOffset;
        auto created = tracker::CreateAppMetricaTracker(manager, appConfig,
            ToAppMetricaState(state), [callback](const tracker::AppMetricaState &changed) {
                // Calling an empty std::function would throw, so this test lets a caller pass no
                // callback.
                if (callback)
                    callback(FromAppMetricaState(changed));
            });
        if (!created)
            return {};
        return std::make_shared<LibraryTracker>(std::move(created));
    };
}

} // namespace ks::watchdog
