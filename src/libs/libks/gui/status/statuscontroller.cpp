/*
 * Joins a tray status menu to a device status: choices made in the menu leave as the controller's
 * signals, and the status comes back through SetStatus as an index to mark. The menu is held by a
 * guarded pointer, since another widget may own it and delete it first, so status updates test it
 * for null.
 */
#include "libks/gui/status/statuscontroller.h"

#include "kschat/idevicestatus.h"
#include "libks/gui/status/statustraymenu.h"
#include "libks/gui/status/statuswidgetmanager.h"

namespace ks::gui::status {

IStatusController::~IStatusController() = default;

StatusTrayMenuController::StatusTrayMenuController()
    : m_menu(new StatusTrayMenu())
{
    connect(m_menu, &StatusTrayMenu::onlineSelected, this, &IStatusController::onlineSelected);
    connect(m_menu, &StatusTrayMenu::awaySelected, this, &IStatusController::awaySelected);
    connect(m_menu, &StatusTrayMenu::occupiedSelected, this,
        &StatusTrayMenuController::OnOccupiedSelected);
    connect(m_menu, &StatusTrayMenu::occupiedSettingsSelected, this,
        &IStatusController::occupiedSettingsSelected);
    connect(m_menu, &StatusTrayMenu::restoreActivated, this, &IStatusController::restoreActivated);
}

StatusTrayMenuController::~StatusTrayMenuController()
{
    // Nobody took the menu over: it has no parent to delete it.
    if (m_menu && !m_menu->parent())
        delete m_menu;
}

QWidget *StatusTrayMenuController::GetMenu() const
{
    return m_menu;
}

// The old status is disconnected before the new one is connected, so passing the same status twice
// still gives one OnStatusChanged per change. A null status is accepted: it maps to index 4, which
// marks nothing.
void StatusTrayMenuController::SetStatus(ks::chat::IDeviceStatusPtr status)
{
    if (m_status)
        disconnect(m_status.data(), nullptr, this, nullptr);
    if (status)
        connect(status.data(), &ks::chat::IDeviceStatus::changed, this,
            &StatusTrayMenuController::OnStatusChanged);
    m_status = std::move(status);
    if (m_menu)
        m_menu->SetStatus(GetStatusIndex(m_status));
}

void StatusTrayMenuController::OnStatusChanged()
{
    if (m_menu)
        m_menu->SetStatus(GetStatusIndex(m_status));
}

void StatusTrayMenuController::OnOccupiedSelected(qint64 minutes)
{
    emit occupiedSelected(minutes);
}

} // namespace ks::gui::status
