import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A chosen item in a tag field, removed by its close button.
Rectangle {
    id: tag

    property alias text: label.text

    signal clicked

    height: 28
    implicitWidth: label.implicitWidth + close.width + 3 * Theme.smallSpacing
    radius: Theme.radius
    color: Theme.colors.accent

    Label {
        id: label

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing
        anchors.right: close.left
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        font: Theme.fonts.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
    }

    IconButton {
        id: close

        anchors.right: parent.right
        anchors.rightMargin: Theme.smallSpacing
        anchors.verticalCenter: parent.verticalCenter
        icon.width: Theme.smallIconSize
        icon.height: Theme.smallIconSize
        objectName: "tagRemove"
        name: "icons/close-enable-1"
        color: "white"
        focusPolicy: Qt.NoFocus
        Accessible.name: qsTr("Удалить") + " " + tag.text
        onClicked: tag.clicked()
    }
}
