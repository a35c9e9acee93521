import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Kavro.Components
import Kavro.Theme
import Kavro.Utils

// A chat's picture in a circle: a click chooses an image file, or, with a picture, offers to
// change or remove it. A file that cannot be the picture says why and keeps the old one.
Item {
    id: editor

    // The image source; empty for none.
    property string avatarPath
    property color defaultColor: Theme.colors.accentPositive
    // Shown on the default colour while there is no picture.
    property string defaultPath
    readonly property alias fileDialog: fileDialog

    // Takes the file as the picture when it can be one; otherwise tells why. The answer says
    // which.
    function choose(path: string): bool {
        const problem = Utils.checkChatAvatar(path)
        if (problem !== "") {
            Utils.showNotification(Utils.Error, problem)
            return false
        }
        editor.avatarPath = path
        return true
    }

    objectName: "chatAvatarEditor"
    implicitWidth: 88
    implicitHeight: 88

    Circle {
        radius: editor.width
        color: editor.defaultColor
        visible: shown.status !== Image.Ready

        Image {
            anchors.centerIn: parent
            width: parent.width * 0.6
            height: width
            visible: editor.defaultPath !== ""
            source: editor.defaultPath
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
    }

    Image {
        id: shown

        objectName: "chatAvatarEditorImage"
        anchors.fill: parent
        visible: status === Image.Ready
        source: editor.avatarPath
        sourceSize.width: editor.width
        sourceSize.height: editor.height
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        // Cut to the circle.
        layer.enabled: Theme.effects.enabled
        layer.effect: OpacityMask {
            maskSource: Circle {
                radius: editor.width // qmllint disable unqualified
            }
        }
    }

    ItemDelegate {
        id: chooseButton

        objectName: "chatAvatarEditorChoose"
        anchors.fill: parent
        hoverEnabled: true
        Accessible.name: qsTr("Выберите файл с изображением")
        background: Circle {
            radius: chooseButton.width
            color: chooseButton.hovered ? Qt.rgba(0, 0, 0, 0.3) : "transparent"
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                visible: chooseButton.hovered
                    || (editor.avatarPath === "" && editor.defaultPath === "")
                name: "icons/add-photo"
                color: "white"
            }
        }
        onClicked: {
            if (editor.avatarPath === "")
                fileDialog.open()
            else
                pictureMenu.popup()
        }
    }

    Menu {
        id: pictureMenu

        objectName: "chatAvatarEditorMenu"

        MenuItem {
            objectName: "chatAvatarEditorChange"
            text: qsTr("Изменить")
            Accessible.name: text
            onTriggered: fileDialog.open()
        }
        MenuItem {
            objectName: "chatAvatarEditorRemove"
            text: qsTr("Удалить")
            Accessible.name: text
            onTriggered: editor.avatarPath = ""
        }
    }

    UserFileDialog {
        id: fileDialog

        title: qsTr("Выберите файл с изображением")
        nameFilters: [qsTr("Изображения") + " (*.jpg *.jpeg *.png *.gif)"]
        onAccepted: {
            editor.choose(String(selectedFile))
            Utils.restoreQmlFocus()
        }
        onRejected: Utils.restoreQmlFocus()
    }
}
