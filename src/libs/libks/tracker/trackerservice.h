#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <functional>

#include "libks/tracker/itrackerservice.h"

class AppSettings;
class QNetworkAccessManager;

namespace ks::app {
class ILoginService;
}

namespace ks::chat {
class ISession;
}

namespace ks::diagnost {
class ISystemInfo;
}

namespace ks::tracker {

class ITracker;

/// The client's usage events over the analytics tracker and its statistics records over the
/// chat session of the sign-in. Without a tracker (analytics off in this build) events are
/// dropped; without a chat session records are. A quit waits for both channels.
class LIBKS_EXPORT TrackerService : public ITrackerService
{
    Q_OBJECT

public:
    /// How long a quit waits for the tracker and for the chat session's statistics.
    static constexpr int kQuitFlushMs = 5000;
    static constexpr int kSendIntervalMs = 20000;

    struct Services
    {
        /// Null when the build reports no analytics.
        QSharedPointer<ITracker> tracker;
        /// What the system-information record says; may be null.
        QSharedPointer<ks::diagnost::ISystemInfo> systemInfo;
        /// The sign-in: its chat session, SIP identity and state; may be null.
        ks::app::ILoginService *login = nullptr;
        /// The workstation's id in the tracker's profile; empty: the chat library's.
        std::function<QString()> deviceId;
    };

    explicit TrackerService(Services services, QObject *parent = nullptr);
    ~TrackerService() override;

    /// The client's analytics tracker with the state kept in the settings' "Analytics"
    /// group; null, with a warning, while the build has no analytics key.
    static QSharedPointer<ITracker> CreateTracker(
        QNetworkAccessManager *network, AppSettings *settings);

    void SendEvent(
        const QString &category, const QString &action, const QString &label = QString()) override;
    /// Adds the fields every record carries ("timestamp", "product_id_name", "sip_id",
    /// "internal_number", "component", "version"), which replace the caller's.
    void PushStat(const QString &type, const QJsonObject &data, bool flush) override;
    /// The front's records, with the common parameters added to an event's own.
    void PushEvent(const Event &event) override;
    void PushScreenView(const ScreenView &screenView) override;
    void PushMessages(const QList<Event> &events, const QList<ScreenView> &screenViews) override;

public slots:
    /// Gathers the system information for its record and fills the tracker's profile.
    void OnLogin() override;
    void OnLogout() override;
    void OnQuit() override;
    /// Emits finished once both channels are done after a quit.
    void OnTrackerFinished();

private slots:
    void OnStatReceived();

private:
    QSharedPointer<ks::chat::ISession> ChatSession() const;
    void UpdateProfile();
    QString ProductId() const;
    QString AbonentId() const;

    QSharedPointer<ITracker> m_tracker;
    QSharedPointer<ks::diagnost::ISystemInfo> m_systemInfo;
    QPointer<ks::app::ILoginService> m_login;
    std::function<QString()> m_deviceId;
    bool m_quitting = false;
    bool m_statsConfirmed = false;
    bool m_trackerDone = true;
    bool m_finishedEmitted = false;
};

} // namespace ks::tracker
