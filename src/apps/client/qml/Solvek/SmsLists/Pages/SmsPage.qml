import QtQuick
import Solvek.Client
import Solvek.Debug
import Solvek.SmsLists.Pages

// The SMS tab: its own web API client and the mailing lists over it.
FocusScope {
    id: root

    // From the debug console, for the main window.
    signal showFps(bool enabled)
    signal showDevTools(bool enabled)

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

    SmsMailing {
        anchors.fill: parent
        focus: true
        client: pageClient
    }
}
