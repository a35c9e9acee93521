import QtQuick
import QtQuick.Controls
import Kavro.Theme

Column {
    id: root

    property alias text: label.text
    property bool running: false

    spacing: Theme.spacing
    opacity: running ? 1 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: 250
        }
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 30
        height: 30
        running: root.running
    }

    Label {
        id: label

        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        font: Theme.fonts.text
        color: Theme.colors.darkGrey
    }
}
