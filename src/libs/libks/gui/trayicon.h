#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QSystemTrayIcon>
#include <memory>

#include "libks/libks_export.h"

class QAction;
class QMenu;

namespace ks::gui {

namespace status {
class IStatusController;
}

/// The client's icon in the system tray with its menu: the presence submenu, "Открыть",
/// "Проверить обновления..." and "Закрыть приложение". It only raises signals; its owner
/// decides what they do.
class LIBKS_EXPORT TrayIcon : public QSystemTrayIcon
{
    Q_OBJECT

public:
    /// statusController gives the presence submenu (none without it); allowUpdate is the
    /// launch setting "AllowUpdate" at this moment.
    TrayIcon(
        status::IStatusController *statusController, bool allowUpdate, QObject *parent = nullptr);
    ~TrayIcon() override;

    QMenu *GetMenu() const { return m_menu.get(); }

    /// Shows the icon, taking the application's icon if it had none when this was made (the
    /// hub may be built before the application loads its icon); without any it stays hidden.
    void Show();

signals:
    void closeActivated();
    void restoreActivated();
    void checkUpdate();

public slots:
    /// Hides the presence submenu while signed out.
    void OnUnregistered();
    void OnRegistered();
    /// Removes or puts back the update entry, always in front of "Закрыть приложение".
    void SetUpdateVisibility(bool visible);

private slots:
    void OnIconActivated(QSystemTrayIcon::ActivationReason reason);

private:
    QPointer<QMenu> m_statusMenu;
    QPointer<QAction> m_checkUpdateAction;
    QPointer<QAction> m_openAction;
    QPointer<QAction> m_closeAction;
    std::unique_ptr<QMenu> m_menu;
};

} // namespace ks::gui
