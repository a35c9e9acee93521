import QtQuick
import Kavro.Theme
import Kavro.Utils
import Solvek.Client
import Solvek.Debug
import Solvek.SmsLists.Pages

// The SMS tab: its own web API client and the mailing lists over it.
FocusScope {
    id: root

    // From the debug console, for the main window.
    signal showFps(bool enabled)
    signal showDevTools(bool enabled)

    // The application's updater, handed to the lists' update promotion.
    property Updater updater: null

    implicitWidth: 900
    implicitHeight: 800

    // A two-stroke sequence nobody types by chance opens the debug console.
    Shortcut {
        sequence: "Ctrl+Shift+D, Ctrl+Shift+G"
        enabled: root.visible
        onActivated: debugConsole.open()
    }

    DebugConsole {
        id: debugConsole

        anchors.centerIn: parent
        onShowFps: enabled => root.showFps(enabled)
        onShowDevTools: enabled => root.showDevTools(enabled)
    }

    Client {
        id: pageClient

        environment: ApiEnvironment
    }

    // Built again when the interface scale changes, so that every size follows it.
    Loader {
        id: mailing

        objectName: "smsMailingLoader"
        anchors.fill: parent
        focus: true
        sourceComponent: SmsMailing {
            focus: true
        }
        onLoaded: {
            const page = mailing.item as SmsMailing
            page.client = pageClient
            page.updater = Qt.binding(() => root.updater)
        }
    }

    // The scale glides to a new value: one rebuild once it has settled.
    Connections {
        target: Scaling

        function onFactorChanged() {
            rebuild.restart()
        }
    }

    Timer {
        id: rebuild

        interval: 300
        onTriggered: {
            mailing.active = false
            mailing.active = true
        }
    }
}
