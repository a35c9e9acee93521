import QtQuick
import QtQuick.Controls
import Kavro.Theme

// Asks for the microphone before a call or a voice message. The settings button opens the
// system's sound settings and shows only where they are installed.
Popup {
    id: dialog

    property bool settingsAvailable: false

    signal openMicrophonePermission

    modal: true
    dim: true
    margins: 0
    padding: 0
    anchors.centerIn: parent

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: 2
    }

    // The popup fades its dimmer in and out by the dimmer's own opacity (writing over a
    // binding there), so the shade is in the colour.
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.2)

        Behavior on opacity {
            NumberAnimation {
                duration: 200
                easing.type: Easing.OutQuad
            }
        }
    }

    contentItem: Item {
        implicitWidth: 328
        implicitHeight: 454

        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.hugeSpacing
            spacing: Theme.largeSpacing

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: Theme.image("chat/mic-picture.png")
            }

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Пожалуйста, разрешите доступ к микрофону")
                font: Theme.fonts.title
            }

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Это нужно, чтобы собеседник услышал вас")
                font: Theme.fonts.control
                color: Theme.colors.darkGrey
            }

            Button {
                objectName: "microphoneSettingsButton"
                Accessible.name: text
                anchors.horizontalCenter: parent.horizontalCenter
                visible: dialog.settingsAvailable
                text: qsTr("Разрешить")
                onClicked: {
                    dialog.openMicrophonePermission()
                    dialog.close()
                }
            }

            Button {
                objectName: "microphoneLaterButton"
                Accessible.name: text
                anchors.horizontalCenter: parent.horizontalCenter
                flat: true
                text: qsTr("Позже")
                onClicked: dialog.close()
            }
        }
    }
}
