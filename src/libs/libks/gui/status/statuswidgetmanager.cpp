/*
 * Stands between the tray's status controller and the chat session. Choices go through
 * SignedInSession to the session's SetStatus; status changes come back through the connection made
 * in Init and through UpdateStatus, which hands the profile's current device status to the
 * controller. The session is looked up from the login service each time and not stored, so a new
 * one is picked up when the service signals ready.
 */
#include "libks/gui/status/statuswidgetmanager.h"

#include "kschat/idevicestatus.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/app/iloginservice.h"
#include "libks/app/noticemanager.h"
#include "libks/app/servicechecks.h"
#include "libks/gui/status/statuscontroller.h"
#include "libks/gui/status/statustraymenu.h"

namespace ks::gui::status {

namespace {

QString OccupiedWarningText()
{
    return StatusWidgetManager::tr(
        "При установке статуса \"Не беспокоить\" все уведомления и звуки будут отключены.");
}

} // namespace

ks::chat::IDeviceStatusPtr GetDeviceStatus(const ks::chat::ISessionPtr &session)
{
    const auto profile = session ? session->GetProfile() : ks::chat::IProfilePtr();
    return profile ? profile->GetDeviceStatus() : ks::chat::IDeviceStatusPtr();
}

// Translates the chat library's status codes into the menus' own indexes, so the two numberings
// need not agree.
int GetStatusIndex(const ks::chat::IDeviceStatusPtr &status)
{
    if (!status)
        return StatusIndexOther;
    switch (status->GetStatus()) {
    case ks::chat::StatusOnline:
        return StatusIndexOnline;
    case ks::chat::StatusAway:
        return StatusIndexAway;
    case ks::chat::StatusOccupied:
        return StatusIndexOccupied;
    case ks::chat::StatusOffline:
        return StatusIndexOffline;
    default:
        return StatusIndexOther;
    }
}

bool IsOccupied(const ks::chat::ISessionPtr &session)
{
    return GetStatusIndex(GetDeviceStatus(session)) == StatusIndexOccupied;
}

StatusWidgetManager::StatusWidgetManager(
    ks::app::ILoginService *login, ks::app::NoticeManager *notices)
    : m_login(login)
    , m_notices(notices)
{
    if (m_login)
        connect(m_login, &ks::app::ILoginService::ready, this, &StatusWidgetManager::Init);
    // Covers a session that exists already, for which ready may have been emitted before this
    // object was connected.
    Init();
}

StatusWidgetManager::~StatusWidgetManager() = default;

IStatusController *StatusWidgetManager::GetStatusController()
{
    if (m_controller)
        return m_controller.get();
    m_controller = std::make_unique<StatusTrayMenuController>();
    // Status changes that came before the first call were dropped for want of a controller, so the
    // current status is read here.
    m_controller->SetStatus(GetDeviceStatus(m_login ? m_login->GetChatSession() : nullptr));
    connect(
        m_controller.get(), &IStatusController::onlineSelected, this, &StatusWidgetManager::Online);
    connect(m_controller.get(), &IStatusController::awaySelected, this, &StatusWidgetManager::Away);
    connect(m_controller.get(), &IStatusController::occupiedSelected, this,
        &StatusWidgetManager::Occupied);
    return m_controller.get();
}

void StatusWidgetManager::Online()
{
    SetStatus(ks::chat::StatusOnline, 0);
}

void StatusWidgetManager::Away()
{
    SetStatus(ks::chat::StatusAway, 0);
}

void StatusWidgetManager::Occupied(qint64 minutes)
{
    const auto session = SignedInSession();
    if (!session)
        return;
    // Tested before the status is set, so the warning appears on entering do not disturb and not
    // when only its duration changes. The session is given seconds: 15 minutes become 900.
    if (session->GetStatus() != ks::chat::StatusOccupied)
        OccupiedNotice();
    session->SetStatus(ks::chat::StatusOccupied, minutes * 60, QString());
}

void StatusWidgetManager::OccupiedNotice()
{
    if (m_notices)
        m_notices->ShowWarning(OccupiedWarningText());
}

void StatusWidgetManager::Init()
{
    const auto session = m_login ? m_login->GetChatSession() : nullptr;
    if (session) {
        // Init runs again at each ready signal; dropping the old connections first keeps one
        // OnStatusChanged per change when the session is the same object.
        disconnect(session.data(), nullptr, this, nullptr);
        connect(session.data(), &ks::chat::ISession::statusChanged, this,
            &StatusWidgetManager::OnStatusChanged);
    }
    // Runs without a session too: the status is then null and the menu loses its mark.
    UpdateStatus();
}

void StatusWidgetManager::OnStatusChanged()
{
    UpdateStatus();
}

void StatusWidgetManager::UpdateStatus()
{
    if (m_controller)
        m_controller->SetStatus(GetDeviceStatus(m_login ? m_login->GetChatSession() : nullptr));
}

ks::chat::ISessionPtr StatusWidgetManager::SignedInSession()
{
    if (!ks::app::CheckServiceLogin(m_login, ks::app::CheckedService::Chat, m_notices))
        return {};
    return m_login->GetChatSession();
}

void StatusWidgetManager::SetStatus(int code, qint64 seconds)
{
    if (const auto session = SignedInSession())
        session->SetStatus(code, seconds, QString());
}

} // namespace ks::gui::status
