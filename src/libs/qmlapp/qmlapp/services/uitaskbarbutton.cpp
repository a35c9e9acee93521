#include "qmlapp/services/uitaskbarbutton.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include "desktop/taskbarbadge.h"
#include "models/glue/uiglue.h"

namespace QmlApp {

UiTaskBarButton::UiTaskBarButton(QObject *parent)
    : UiTaskBarButton(desktop::CreateTaskBarBadge(QString::fromLatin1(kDesktopFile)), parent)
{
    if (Glue::UiGlue *glue = Glue::UiGlue::create(nullptr, nullptr))
        connect(glue, &Glue::UiGlue::notifyTaskbarButtonAboutPainting, this,
            &UiTaskBarButton::setCount);
}

UiTaskBarButton::UiTaskBarButton(const QDBusConnection &bus, QObject *parent)
    : UiTaskBarButton(
          std::make_unique<desktop::LauncherEntryBadge>(bus, QString::fromLatin1(kDesktopFile)),
          parent)
{
}

UiTaskBarButton::UiTaskBarButton(std::unique_ptr<desktop::ITaskBarBadge> badge, QObject *parent)
    : QObject(parent)
    , m_badge(std::move(badge))
{
}

UiTaskBarButton::~UiTaskBarButton() = default;

QString UiTaskBarButton::BadgeText(int count)
{
    if (count <= 0)
        return {};
    return count < 10 ? QString::number(count) : QStringLiteral("!");
}

void UiTaskBarButton::setCount(int count)
{
    const bool grew = count > m_count;
    m_count = count;
    m_badgeText = BadgeText(count);
    if (!m_badge)
        return;
    m_badge->SetCount(count);
    // Something new while the user looks elsewhere: the main window asks for attention.
    if (grew && QGuiApplication::applicationState() != Qt::ApplicationActive) {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && !window->transientParent())
                m_badge->Alert(window);
        }
    }
}

} // namespace QmlApp
