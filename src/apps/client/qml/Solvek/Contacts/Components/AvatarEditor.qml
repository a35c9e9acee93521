pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Contacts.Components

// A contact's picture in the form: a click chooses an image file, which the user frames (a
// square moved by dragging and zoomed by the slider) before it becomes the avatar the address
// book stores. Pictures are decoded at the size they are shown.
Item {
    id: editor

    // The avatar's file URL; empty for none.
    property url avatarPath
    property string initials
    // The chosen picture being framed.
    property url framedSource
    property real zoom: 1
    property real centerX: 0.5
    property real centerY: 0.5
    readonly property alias busy: picture.busy

    // The picture could not become the avatar; the user was told why.
    signal failed(string message)

    // Opens the framing of a chosen picture; a file that is no picture says so at once.
    function frame(source) {
        framedSource = source
        zoom = 1
        centerX = 0.5
        centerY = 0.5
        cropDialog.open()
    }

    // The framed square becomes the avatar, or the reason it cannot is shown.
    function acceptFrame() {
        cropDialog.close()
        picture.prepare(framedSource, zoom, centerX, centerY)
    }

    function showError(message) {
        Utils.showNotification(Utils.Error, message)
        failed(message)
    }

    implicitWidth: 88
    implicitHeight: 88
    objectName: "avatarEditor"

    AvatarPicture {
        id: picture

        onPrepared: path => editor.avatarPath = path
        onFailed: message => editor.showError(message)
    }

    Circle {
        radius: editor.width
        visible: shown.status !== Image.Ready
        color: Theme.colors.secondarySurface

        Text {
            anchors.centerIn: parent
            text: editor.initials !== "" ? editor.initials : "+"
            font: Theme.fonts.largeAvatarInitials
            color: Theme.colors.darkGrey
            textFormat: Text.PlainText
        }
    }

    Image {
        id: shown

        objectName: "avatarEditorImage"
        anchors.fill: parent
        source: editor.avatarPath
        sourceSize.width: editor.width
        sourceSize.height: editor.height
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: false
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: picture.busy
        visible: running
    }

    ItemDelegate {
        id: chooseButton

        objectName: "avatarEditorChoose"
        anchors.fill: parent
        enabled: !picture.busy
        hoverEnabled: true
        Accessible.name: qsTr("Выбрать фото")
        ToolTip.visible: hovered
        ToolTip.text: Accessible.name
        ToolTip.delay: 1500
        background: Rectangle {
            radius: width / 2
            color: chooseButton.hovered ? Qt.rgba(0, 0, 0, 0.2) : "transparent"
        }
        onClicked: fileDialog.open()
    }

    IconButton {
        objectName: "avatarEditorRemove"
        anchors.right: parent.right
        anchors.top: parent.top
        visible: String(editor.avatarPath) !== ""
        name: "icons/close-enable"
        toolTip: qsTr("Удалить фото")
        Accessible.name: toolTip
        onClicked: editor.avatarPath = ""
    }

    UserFileDialog {
        id: fileDialog

        title: qsTr("Выбрать фото")
        nameFilters: [qsTr("Изображения (*.png *.jpg *.jpeg *.bmp)")]
        onAccepted: editor.frame(selectedFile)
    }

    Popup {
        id: cropDialog

        objectName: "avatarCropDialog"
        modal: true
        dim: true
        anchors.centerIn: Overlay.overlay
        padding: Theme.largeSpacing

        background: Rectangle {
            color: Theme.colors.primarySurface
            radius: Theme.smallRadius
        }

        ColumnLayout {
            spacing: Theme.spacing

            Label {
                text: qsTr("Выберите область фото")
                font: Theme.fonts.title
            }

            Item {
                id: stage

                readonly property real side: 320

                Layout.preferredWidth: side
                Layout.preferredHeight: side

                Image {
                    id: framed

                    objectName: "avatarCropImage"
                    anchors.centerIn: parent
                    width: stage.side
                    height: stage.side
                    source: cropDialog.visible ? editor.framedSource : ""
                    sourceSize.width: stage.side
                    sourceSize.height: stage.side
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    cache: false
                    onStatusChanged: {
                        if (status === Image.Error) {
                            cropDialog.close()
                            editor.showError(qsTr("Не удалось прочитать изображение: выберите файл PNG, JPEG или BMP."))
                        }
                    }
                }

                // The framed square, in the shown picture's coordinates.
                Rectangle {
                    id: frameBox

                    readonly property real side: Math.min(framed.paintedWidth,
                        framed.paintedHeight) / editor.zoom
                    readonly property real originX: (stage.side - framed.paintedWidth) / 2
                    readonly property real originY: (stage.side - framed.paintedHeight) / 2

                    visible: framed.status === Image.Ready
                    width: side
                    height: side
                    x: originX + Math.max(0, Math.min(framed.paintedWidth - side,
                        editor.centerX * framed.paintedWidth - side / 2))
                    y: originY + Math.max(0, Math.min(framed.paintedHeight - side,
                        editor.centerY * framed.paintedHeight - side / 2))
                    color: "transparent"
                    border.color: "white"
                    border.width: 2
                    radius: side / 2
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.SizeAllCursor
                    function moveTo(mouse) {
                        if (framed.paintedWidth <= 0 || framed.paintedHeight <= 0)
                            return
                        editor.centerX = Math.max(0, Math.min(1,
                            (mouse.x - frameBox.originX) / framed.paintedWidth))
                        editor.centerY = Math.max(0, Math.min(1,
                            (mouse.y - frameBox.originY) / framed.paintedHeight))
                    }
                    onPressed: mouse => moveTo(mouse)
                    onPositionChanged: mouse => moveTo(mouse)
                }
            }

            Slider {
                objectName: "avatarCropZoom"
                Layout.fillWidth: true
                from: 1
                to: 4
                value: editor.zoom
                Accessible.name: qsTr("Масштаб")
                onMoved: editor.zoom = value
            }

            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: Theme.spacing

                Button {
                    objectName: "avatarCropCancel"
                    flat: true
                    text: qsTr("Отмена")
                    Accessible.name: text
                    onClicked: cropDialog.close()
                }
                Button {
                    objectName: "avatarCropAccept"
                    enabled: framed.status === Image.Ready
                    text: qsTr("Сохранить")
                    Accessible.name: text
                    onClicked: editor.acceptFrame()
                }
            }
        }
    }
}
