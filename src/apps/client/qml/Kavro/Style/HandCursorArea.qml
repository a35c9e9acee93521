import QtQuick

// Shows the pointing hand over its parent without taking any click.
MouseArea {
    anchors.fill: parent
    acceptedButtons: Qt.NoButton
    cursorShape: Qt.PointingHandCursor
}
