import QtQuick
import QtQuick.Controls

// Copies the whole text of its control; says so for five seconds.
Button {
    id: button

    // The text input or text edit whose text is copied.
    property var control
    property bool copied: false

    flat: true
    enabled: !copied
    text: copied ? qsTr("Скопировано") : qsTr("Скопировать")
    onClicked: {
        control.selectAll()
        control.copy()
        control.deselect()
        copied = true
    }
    onCopiedChanged: resetTimer.restart()

    Timer {
        id: resetTimer

        interval: 5000
        onTriggered: button.copied = false
    }
}
