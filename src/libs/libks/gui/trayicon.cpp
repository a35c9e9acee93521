/*
 * Builds the tray icon with its context menu and turns clicks and menu choices into signals such
 * as restoreActivated, leaving the window work to whoever listens. The status submenu comes from
 * the status controller and is absent when there is none, so its uses are guarded. Later calls
 * only show or hide entries that the constructor has made.
 */
#include "libks/gui/trayicon.h"

#include "libks/gui/status/statuscontroller.h"

#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>

namespace ks::gui {

TrayIcon::TrayIcon(status::IStatusController *statusController, bool allowUpdate, QObject *parent)
    : QSystemTrayIcon(parent)
    , m_menu(std::make_unique<QMenu>())
{
    setIcon(QGuiApplication::windowIcon());
    setToolTip(QStringLiteral("Kavro Solvek"));
    m_menu->setObjectName(QStringLiteral("trayIconMenu"));

    if (statusController)
        m_statusMenu = qobject_cast<QMenu *>(statusController->GetMenu());
    if (m_statusMenu) {
        // The tray menu becomes the owner, so the controller's destructor finds a parent and
        // leaves the submenu alone. setParent replaces the window flags, so they are passed along
        // with Popup; otherwise the submenu would become an embedded child widget.
        m_statusMenu->setParent(m_menu.get(), m_statusMenu->windowFlags() | Qt::Popup);
        m_statusMenu->setObjectName(QStringLiteral("changeStatusMenu"));
    }

    // Owned by the icon and not by the menu, so it survives removal from the menu, and it is made
    // even when allowUpdate is false.
    m_checkUpdateAction = new QAction(this);
    m_checkUpdateAction->setObjectName(QStringLiteral("checkUpdateAction"));
    // Connected first, so the window is asked for before the update check.
    connect(m_checkUpdateAction, &QAction::triggered, this, &TrayIcon::restoreActivated);
    connect(m_checkUpdateAction, &QAction::triggered, this, &TrayIcon::checkUpdate);
    m_openAction = new QAction(this);
    m_openAction->setObjectName(QStringLiteral("openAction"));
    connect(m_openAction, &QAction::triggered, this, &TrayIcon::restoreActivated);
    m_closeAction = new QAction(this);
    m_closeAction->setObjectName(QStringLiteral("closeAction"));
    connect(m_closeAction, &QAction::triggered, this, &TrayIcon::closeActivated);

    if (m_statusMenu)
        m_menu->addMenu(m_statusMenu);
    m_menu->addAction(m_openAction);
    if (allowUpdate)
        m_menu->addAction(m_checkUpdateAction);
    m_menu->addAction(m_closeAction);

    setContextMenu(m_menu.get());
    connect(this, &QSystemTrayIcon::activated, this, &TrayIcon::OnIconActivated);

    if (m_statusMenu)
        m_statusMenu->setTitle(tr("Сетевой статус"));
    m_checkUpdateAction->setText(tr("Проверить обновления..."));
    m_openAction->setText(tr("Открыть"));
    m_closeAction->setText(tr("Закрыть приложение"));
}

void TrayIcon::Show()
{
    if (icon().isNull())
        setIcon(QGuiApplication::windowIcon());
    // An icon without a picture shows nothing but a warning; the window shows it again later.
    if (icon().isNull())
        return;
    show();
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::OnUnregistered()
{
    // The submenu's own action is its entry in the tray menu, so hiding that action removes the
    // entry while the submenu keeps its state.
    if (m_statusMenu)
        m_statusMenu->menuAction()->setVisible(false);
}

void TrayIcon::OnRegistered()
{
    if (m_statusMenu)
        m_statusMenu->menuAction()->setVisible(true);
}

void TrayIcon::SetUpdateVisibility(bool visible)
{
    if (!m_checkUpdateAction)
        return;
    if (!visible) {
        m_menu->removeAction(m_checkUpdateAction);
        return;
    }
    // Goes back in just above the close entry, the place the constructor gives it; a second call
    // with true changes nothing.
    if (!m_menu->actions().contains(m_checkUpdateAction))
        m_menu->insertAction(m_closeAction, m_checkUpdateAction);
}

void TrayIcon::OnIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A desktop's tray (the notifier item protocol) reports a click as one Trigger and
    // never a double click.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        emit restoreActivated();
}

} // namespace ks::gui
