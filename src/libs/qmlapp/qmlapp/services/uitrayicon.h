#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include <functional>

namespace ks::gui {
class TrayIcon;
}

namespace QmlApp {

/// The client's tray icon for the main window's QML ("UiTrayIcon" of "Solvek.MainWindow"):
/// its menu's choices come out as signals the window connects; without the hub's tray icon
/// (the demo, the page tests) it does nothing.
class UiTrayIcon : public QObject
{
    Q_OBJECT

public:
    using Source = std::function<QSharedPointer<ks::gui::TrayIcon>()>;

    explicit UiTrayIcon(QObject *parent = nullptr);
    ~UiTrayIcon() override;

    /// Where the objects take their tray icon from; those already made take it now (the
    /// hub makes its tray icon after the window). An empty source gives none.
    static void provideTrayIcon(Source source);

    /// Makes the tray icon visible, where the desktop has a tray; one that comes later is
    /// shown when it comes.
    Q_INVOKABLE void show();
    bool hasTrayIcon() const { return !m_trayIcon.isNull(); }

signals:
    void restoreActivated();
    void closeActivated();
    void checkUpdate();

private:
    void Attach();

    QSharedPointer<ks::gui::TrayIcon> m_trayIcon;
    bool m_showRequested = false;
};

} // namespace QmlApp
