import QtQuick
import QtQuick.Window
import Kavro.Theme
import Kavro.Glue
import Kavro.Utils
import Solvek.Core
import Solvek.MainWindow
import Solvek.MainWindow.Pages
import Solvek.Settings

// The main window. A plain Window: its page fills it. Its place and size are kept in the
// "Gui" settings; started with "--autostart" it opens minimised.
Window {
    id: window

    property bool firstShow: true
    property int lastVisibility: Window.Windowed
    property bool isFullScreen: false
    readonly property bool autostart: {
        const options = Qt.application.arguments
        for (let i = 1; i < options.length; ++i) {
            if (options[i] === "--autostart")
                return true
        }
        return false
    }

    visible: false
    width: minimumWidth
    height: minimumHeight
    minimumWidth: Theme.scale(820)
    minimumHeight: Theme.scale(550)
    title: MainWindowHandler.headerText
    color: Theme.colors.background

    function showFirstTime() {
        if (WindowSettings.Maximized)
            window.showMaximized()
        else
            window.showNormal()
    }

    function restoreActivation() {
        if (firstShow)
            showFirstTime()
        else if (lastVisibility === Window.FullScreen)
            window.showFullScreen()
        else if (lastVisibility === Window.Maximized)
            window.showMaximized()
        else
            window.showNormal()
        window.raise()
        window.requestActivate()
    }

    Component.onCompleted: {
        const size = WindowSettings.Width > 0 && WindowSettings.Height > 0
            ? Qt.size(WindowSettings.Width, WindowSettings.Height)
            : Qt.size(minimumWidth, minimumHeight)
        const area = Qt.rect(Screen.virtualX, Screen.virtualY, Screen.desktopAvailableWidth,
            Screen.desktopAvailableHeight)
        const stored = WindowSettings.X >= 0 && WindowSettings.Y >= 0
            ? Qt.point(WindowSettings.X, WindowSettings.Y) : null
        const placed = WindowGeometry.place(stored, size,
            WindowGeometry.screenAreas(Qt.application.screens), area)
        window.width = placed.width
        window.height = placed.height
        window.x = placed.x
        window.y = placed.y
        if (window.autostart)
            window.showMinimized()
        else
            showFirstTime()
        geometrySaver.stop()
        CursorWrapper.setWindow(window)
    }

    onVisibilityChanged: visibility => {
        if (visibility !== Window.Hidden && visibility !== Window.Minimized)
            lastVisibility = visibility
        geometrySaver.restart()
    }
    onVisibleChanged: {
        if (visible && visibility !== Window.Minimized)
            firstShow = false
    }
    onActiveChanged: MainWindowHandler.resetActive(window.active)
    onXChanged: geometrySaver.restart()
    onYChanged: geometrySaver.restart()
    onWidthChanged: geometrySaver.restart()
    onHeightChanged: geometrySaver.restart()

    // The geometry is written once the window has been still for a second.
    Timer {
        id: geometrySaver

        interval: 1000
        onTriggered: {
            if (window.visibility === Window.Minimized || window.visibility === Window.Hidden)
                return
            const maximized = window.visibility === Window.Maximized
            if (!maximized && window.visibility !== Window.FullScreen) {
                WindowSettings.setX(window.x)
                WindowSettings.setY(window.y)
                WindowSettings.setWidth(window.width)
                WindowSettings.setHeight(window.height)
            }
            WindowSettings.setMaximized(maximized)
            AppSettings.commit("Gui")
        }
    }

    Connections {
        target: UiGlue

        function onRestoreActivation() {
            window.restoreActivation()
        }
    }

    // The system-wide keys: the dialer and the contacts as pages not chosen by the user.
    Connections {
        target: ShortcutsHandler

        function onDialerRequested() {
            MainWindowHandler.pageType = Settings.MainWindowTab_Dialer
        }

        function onContactsRequested() {
            MainWindowHandler.pageType = Settings.MainWindowTab_Contacts
        }

        function onActivationRequested() {
            window.restoreActivation()
        }
    }

    Shortcut {
        sequence: "Ctrl+W"
        onActivated: window.hide()
    }

    MainWindow {
        id: mainPage

        anchors.fill: parent
        onHide: window.hide()
        onToggleFullscreen: on => {
            if (on)
                window.showFullScreen()
            else
                window.showNormal()
            window.isFullScreen = on
        }
        onShowFps: enabled => fpsLoader.active = enabled
    }

    // The frame-rate overlay comes from its own file, so the window loads without it.
    Loader {
        id: fpsLoader

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.spacing
        active: false
        source: "qrc:/qml/Solvek/MainWindow/Pages/FrameRateOverlay.qml"
        onLoaded: item.window = window
    }
}
