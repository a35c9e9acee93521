import QtQuick
import QtQuick.Controls

// A button that shows a spinner instead of its text while busy.
Button {
    id: control

    property bool busy: false
    property string idleText

    enabled: !busy
    onBusyChanged: {
        if (busy) {
            idleText = text
            text = ""
        } else {
            text = idleText
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: 15
        height: 15
        running: control.busy
        visible: control.busy
    }
}
