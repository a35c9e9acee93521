import QtQuick
import QtQuick.Controls
import Kavro.Theme

// "A new version is available" with a button that starts the update.
Frame {
    id: promo

    property string version

    signal update

    implicitWidth: 297
    implicitHeight: 58
    padding: Theme.spacing
    opacity: visible ? 1 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: 500
        }
    }

    background: Rectangle {
        color: "#2f93eb"

        Rectangle {
            width: parent.width
            height: 1
            color: "#106ec1"
        }
    }

    Label {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: updateButton.left
        anchors.rightMargin: Theme.spacing
        text: qsTr("Доступна новая версия ") + promo.version
        color: "white"
        font: Theme.fonts.smallText
        elide: Text.ElideRight
    }

    Button {
        id: updateButton

        objectName: "updateButton"
        Accessible.name: text
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("ОБНОВИТЬ")
        onClicked: promo.update()

        background: Rectangle {
            implicitHeight: 32
            radius: Theme.smallSpacing
            color: Qt.rgba(1, 1, 1, 0.1)
            border.color: Qt.rgba(1, 1, 1, 0.3)
        }
    }
}
