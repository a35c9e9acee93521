#pragma once

#include <QtCore/QObject>
#include <QtDBus/QDBusConnection>

namespace QmlApp {

/// The unread badge on the client's launcher entry: the desktop's dock or task bar follows the
/// LauncherEntry "Update" signal on the session bus. Without a bus nothing is shown. The count
/// comes from UiGlue's notifyTaskbarButtonAboutPainting when the glue exists.
class UiTaskBarButton : public QObject
{
    Q_OBJECT

public:
    /// The desktop entry the badge belongs to.
    static constexpr const char *kLauncherUri = "application://kavro-solvek.desktop";

    explicit UiTaskBarButton(QObject *parent = nullptr);
    UiTaskBarButton(const QDBusConnection &bus, QObject *parent = nullptr);

    /// Empty for 0 or less, the number for 1 to 9, "!" for 10 and more.
    static QString BadgeText(int count);
    QString badgeText() const { return m_badgeText; }

public slots:
    void setCount(int count);

private:
    void Publish(int count);

    QDBusConnection m_bus;
    QString m_badgeText;
};

} // namespace QmlApp
