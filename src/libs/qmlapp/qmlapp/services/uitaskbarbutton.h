#pragma once

#include <QtCore/QObject>
#include <QtDBus/QDBusConnection>

#include <memory>

namespace desktop {
class ITaskBarBadge;
}

namespace QmlApp {

/// The unread badge on the client's task-bar or dock entry, made once by the main window. The
/// count comes from UiGlue's notifyTaskbarButtonAboutPainting when the glue exists; a count
/// that grows while the window is in the background also asks for the user's attention.
class UiTaskBarButton : public QObject
{
    Q_OBJECT

public:
    /// The desktop file the badge belongs to.
    static constexpr const char *kDesktopFile = "kavro-solvek.desktop";
    static constexpr const char *kLauncherUri = "application://kavro-solvek.desktop";

    explicit UiTaskBarButton(QObject *parent = nullptr);
    UiTaskBarButton(const QDBusConnection &bus, QObject *parent = nullptr);
    UiTaskBarButton(std::unique_ptr<desktop::ITaskBarBadge> badge, QObject *parent = nullptr);
    ~UiTaskBarButton() override;

    /// Empty for 0 or less, the number for 1 to 9, "!" for 10 and more.
    static QString BadgeText(int count);
    QString badgeText() const { return m_badgeText; }

public slots:
    void setCount(int count);

private:
    std::unique_ptr<desktop::ITaskBarBadge> m_badge;
    QString m_badgeText;
    int m_count = 0;
};

} // namespace QmlApp
