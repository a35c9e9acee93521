import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// Tools for trying the client: the frame-rate overlay, the developer tools and a forced crash
// (which ends the client only where its configuration allows debugging).
Dialog {
    id: root

    signal showFps(bool enabled)
    signal showDevTools(bool enabled)

    objectName: "debugConsole"
    title: qsTr("Отладка")
    modal: true
    focus: true
    standardButtons: Dialog.Close

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Switch {
            objectName: "debugShowFps"
            text: qsTr("Показывать частоту кадров")
            Accessible.name: text
            onToggled: root.showFps(checked)
        }

        Switch {
            objectName: "debugDevTools"
            text: qsTr("Инструменты разработчика")
            Accessible.name: text
            onToggled: root.showDevTools(checked)
        }

        Button {
            objectName: "debugCrash"
            text: qsTr("Аварийно завершить приложение")
            Accessible.name: text
            onClicked: Debug.appCrash()
        }
    }
}
