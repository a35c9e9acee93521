#include "qmlapp/services/uitrayicon.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include "libks/gui/trayicon.h"

namespace QmlApp {

namespace {

UiTrayIcon::Source &UiTrayIconSource()
{
    static UiTrayIcon::Source source;
    return source;
}

QList<QPointer<UiTrayIcon>> &UiTrayIconObjects()
{
    static QList<QPointer<UiTrayIcon>> objects;
    return objects;
}

} // namespace

UiTrayIcon::UiTrayIcon(QObject *parent)
    : QObject(parent)
{
    QList<QPointer<UiTrayIcon>> &objects = UiTrayIconObjects();
    objects.removeAll(nullptr);
    objects.append(this);
    Attach();
}

UiTrayIcon::~UiTrayIcon()
{
    UiTrayIconObjects().removeAll(this);
}

void UiTrayIcon::provideTrayIcon(Source source)
{
    UiTrayIconSource() = std::move(source);
    for (const QPointer<UiTrayIcon> &object : std::as_const(UiTrayIconObjects())) {
        if (object)
            object->Attach();
    }
}

void UiTrayIcon::Attach()
{
    const Source &source = UiTrayIconSource();
    QSharedPointer<ks::gui::TrayIcon> tray = source ? source() : nullptr;
    if (tray == m_trayIcon)
        return;
    if (m_trayIcon)
        m_trayIcon->disconnect(this);
    m_trayIcon = std::move(tray);
    if (!m_trayIcon)
        return;
    using Tray = ks::gui::TrayIcon;
    connect(m_trayIcon.data(), &Tray::restoreActivated, this, &UiTrayIcon::restoreActivated);
    connect(m_trayIcon.data(), &Tray::closeActivated, this, &UiTrayIcon::closeActivated);
    connect(m_trayIcon.data(), &Tray::checkUpdate, this, &UiTrayIcon::checkUpdate);
    if (m_showRequested)
        show();
}

void UiTrayIcon::show()
{
    m_showRequested = true;
    if (m_trayIcon && QSystemTrayIcon::isSystemTrayAvailable())
        m_trayIcon->Show();
}

} // namespace QmlApp
