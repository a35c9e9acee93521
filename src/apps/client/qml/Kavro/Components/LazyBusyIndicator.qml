import QtQuick
import QtQuick.Controls

// A spinner that shows only when the work takes longer than interval.
Item {
    id: root

    property bool running: false
    property int interval: 500
    readonly property bool active: visible && running

    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight

    onActiveChanged: {
        if (active) {
            delay.restart()
        } else {
            delay.stop()
            indicator.running = false
        }
    }
    Component.onCompleted: {
        if (active)
            delay.start()
    }

    Timer {
        id: delay

        interval: root.interval
        onTriggered: indicator.running = true
    }

    BusyIndicator {
        id: indicator

        anchors.fill: parent
        running: false
    }
}
