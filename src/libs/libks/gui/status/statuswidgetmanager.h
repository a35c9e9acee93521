#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <memory>

#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::app {
class ILoginService;
class NoticeManager;
} // namespace ks::app

namespace ks::gui::status {

class IStatusController;

/// The device status of the session's profile; null without a session or profile.
LIBKS_EXPORT ks::chat::IDeviceStatusPtr GetDeviceStatus(const ks::chat::ISessionPtr &session);
/// The ProfileStatus index of a chat status: online 0, away 1, do not disturb 2, offline 3,
/// anything else (and no status) 4.
LIBKS_EXPORT int GetStatusIndex(const ks::chat::IDeviceStatusPtr &status);
/// The user asked not to be disturbed.
LIBKS_EXPORT bool IsOccupied(const ks::chat::ISessionPtr &session);

/// Applies the user's presence choices from the tray to the chat session and shows the
/// session's status in the tray's status menu. The session ends a timed do not disturb by
/// itself; that arrives here as an ordinary status change.
class LIBKS_EXPORT StatusWidgetManager : public QObject
{
    Q_OBJECT

public:
    /// login and notices may be null: choices then do nothing, or show no notice.
    StatusWidgetManager(ks::app::ILoginService *login, ks::app::NoticeManager *notices);
    ~StatusWidgetManager() override;

    /// The tray's status controller, made on first use; the manager owns it.
    IStatusController *GetStatusController();

public slots:
    void Online();
    void Away();
    void Occupied(qint64 minutes);
    /// The warning that do not disturb silences every notice.
    void OccupiedNotice();

private slots:
    void Init();
    void OnStatusChanged();
    void UpdateStatus();

private:
    /// The session when the chat is signed in; otherwise null, with an error notice when
    /// the chat login is not registered.
    ks::chat::ISessionPtr SignedInSession();
    void SetStatus(int code, qint64 seconds);

    QPointer<ks::app::ILoginService> m_login;
    QPointer<ks::app::NoticeManager> m_notices;
    std::unique_ptr<IStatusController> m_controller;
};

} // namespace ks::gui::status
