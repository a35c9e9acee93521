import QtQuick
import QtQuick.Window
import Kavro.Theme
import Kavro.Glue
import Kavro.Utils
import Solvek.Core
import Solvek.MainWindow.Pages

// The main window. A plain Window: its page fills it.
Window {
    id: window

    property bool firstShow: true
    property int lastVisibility: Window.Windowed
    property bool isFullScreen: false
    // Through the object: on the type name, AppSettings.Gui and .Launch are enum keys.
    readonly property var appSettings: AppSettings

    visible: false
    x: 0
    y: 0
    width: minimumWidth
    height: minimumHeight
    minimumWidth: Theme.scale(820)
    minimumHeight: Theme.scale(550)
    title: mainPage.headerText
    color: Theme.colors.background

    function showFirstTime() {
        if (window.appSettings.Gui.Maximized)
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
        const gui = window.appSettings.Gui
        const size = gui.Width > 0 && gui.Height > 0 ? Qt.size(gui.Width, gui.Height)
                                                     : Qt.size(minimumWidth, minimumHeight)
        const area = Qt.rect(Screen.virtualX, Screen.virtualY, Screen.desktopAvailableWidth,
            Screen.desktopAvailableHeight)
        const stored = gui.X >= 0 && gui.Y >= 0 ? Qt.point(gui.X, gui.Y) : null
        const placed = WindowGeometry.place(stored, size, WindowGeometry.screenAreas(Qt.application.screens), area)
        window.width = placed.width
        window.height = placed.height
        window.x = placed.x
        window.y = placed.y
        if (!(window.appSettings.Launch.MinimizeOnSystemStart
                && Qt.application.arguments.indexOf("--autostart") >= 0))
            showFirstTime()
    }

    onVisibilityChanged: visibility => {
        if (visibility !== Window.Hidden)
            lastVisibility = visibility
        geometrySaver.restart()
    }
    onVisibleChanged: {
        if (visible)
            firstShow = false
    }
    onXChanged: geometrySaver.restart()
    onYChanged: geometrySaver.restart()
    onWidthChanged: geometrySaver.restart()
    onHeightChanged: geometrySaver.restart()
    onClosing: mainPage.resetActive(false)

    // The geometry is written once the window has been still for a second.
    Timer {
        id: geometrySaver

        interval: 1000
        onTriggered: {
            const gui = window.appSettings.Gui
            const maximized = window.visibility === Window.Maximized
            if (!maximized && window.visibility !== Window.FullScreen) {
                gui.setX(window.x)
                gui.setY(window.y)
                gui.setWidth(window.width)
                gui.setHeight(window.height)
            }
            gui.setMaximized(maximized)
            AppSettings.commit("Gui")
        }
    }

    Connections {
        target: UiGlue

        function onRestoreActivation() {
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
