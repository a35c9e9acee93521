pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components
import Kavro.Utils

// The files about to be sent, with an optional comment. One picture or video shows as a
// preview; anything else as a list whose rows can be taken out.
Dialog {
    id: root

    property var urls: []
    // The files are the client's own copies (a pasted picture): a file taken out, or the one
    // left when the dialog closes, is removed from disk.
    property bool cleanupAfterClose: false
    // Sends (urls, comment) and says whether the send went; a refused send keeps the dialog
    // open with its files and comment (the reason has been shown already).
    property var sendFilesHandler: null
    // Tells a close after a send from a close without one.
    property bool sentByDialog: false

    readonly property bool singlePreview: root.urls.length === 1
        && (Utils.isImageFile(String(root.urls[0])) || Utils.isVideoFile(String(root.urls[0])))

    signal sendRequested(var urls, string comment)
    signal cancelled()

    function setFiles(files, commentText) {
        root.sentByDialog = false
        comment.text = commentText ?? ""
        root.urls = Array.from(files)
    }

    function setImage(url, commentText) {
        root.setFiles([url], commentText)
    }

    function removeFileAt(index: int) {
        const url = root.urls[index]
        const rest = root.urls.slice()
        rest.splice(index, 1)
        root.urls = rest
        if (root.cleanupAfterClose)
            Utils.removeFile(url)
        if (rest.length === 0)
            root.close()
    }

    objectName: "sendFilesDialog"
    title: qsTr("Отправить файлы")
    modal: true

    onAboutToShow: root.sentByDialog = false
    onClosed: {
        if (root.cleanupAfterClose && root.urls.length === 1)
            Utils.removeFile(root.urls[0])
        root.cleanupAfterClose = false
        if (!root.sentByDialog)
            root.cancelled()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Item {
            id: preview

            readonly property string url: root.singlePreview ? String(root.urls[0]) : ""
            readonly property bool video: root.singlePreview && Utils.isVideoFile(preview.url)
            readonly property string videoPicture: preview.video
                ? Utils.getVideoPreviewDataUrl(preview.url) : ""

            objectName: "sendFilesPreview"
            visible: root.singlePreview
            Layout.fillWidth: true
            Layout.preferredHeight: 200

            Image {
                objectName: "sendFilesPreviewImage"
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                asynchronous: !preview.video
                source: !root.singlePreview ? ""
                    : !preview.video ? preview.url
                    : preview.videoPicture !== "" ? preview.videoPicture
                    : "image://fileExtension/" + Utils.getFileExtension(preview.url)
                // Decoded at the size shown, not the camera's.
                sourceSize.width: preview.width
                sourceSize.height: preview.height
            }

            Rectangle {
                objectName: "sendFilesPlayMark"
                visible: preview.video
                anchors.centerIn: parent
                width: 48
                height: 48
                radius: width / 2
                color: "#80000000"

                Text {
                    anchors.centerIn: parent
                    text: "\u25B6"
                    color: "white"
                    font.pixelSize: 22
                }
            }

            MouseArea {
                objectName: "sendFilesPreviewOpen"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Открыть %1").arg(Utils.getFileName(preview.url))
                onClicked: Utils.openLocalFile(preview.url)
            }
        }

        ListView {
            id: fileList

            objectName: "sendFilesList"
            visible: !root.singlePreview
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: Math.min(fileList.contentHeight, 240)
            clip: true
            spacing: Theme.spacing / 2
            model: root.urls
            boundsBehavior: Flickable.StopAtBounds

            // A layout as the delegate itself can be invalidated while the view destroys it.
            delegate: Item {
                id: row

                required property var modelData
                required property int index
                readonly property string url: String(row.modelData)
                readonly property string fileName: Utils.getFileName(row.url)

                objectName: "sendFilesRow_" + row.index
                width: ListView.view.width
                implicitHeight: rowLayout.implicitHeight

                RowLayout {
                    id: rowLayout

                    anchors.fill: parent
                    spacing: Theme.spacing

                    Image {
                        objectName: "sendFilesPicture"
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        fillMode: Image.PreserveAspectCrop
                        // The file-type icons come from the desktop, on the GUI thread only.
                        asynchronous: Utils.isImageFile(row.url)
                        source: Utils.isImageFile(row.url) ? row.url
                            : "image://fileExtension/" + Utils.getFileExtension(row.url)
                        sourceSize.width: 48
                        sourceSize.height: 48
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            objectName: "sendFilesName"
                            Layout.fillWidth: true
                            text: row.fileName
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            color: Theme.colors.text
                            font: Theme.fonts.text
                        }

                        Text {
                            objectName: "sendFilesSize"
                            Layout.fillWidth: true
                            text: Utils.getFileSizeString(row.url)
                            textFormat: Text.PlainText
                            color: Theme.colors.secondaryText
                            font: Theme.fonts.text
                        }
                    }

                    IconButton {
                        objectName: "sendFilesRemove_" + row.index
                        name: "icons/close-enable"
                        toolTip: qsTr("Убрать файл %1").arg(row.fileName)
                        Accessible.name: toolTip
                        onClicked: root.removeFileAt(row.index)
                    }
                }
            }
        }

        TextField {
            id: comment

            Layout.fillWidth: true
            objectName: "sendFilesComment"
            placeholderText: qsTr("Комментарий")
            Accessible.name: placeholderText
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "sendFilesCancel"
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: root.reject()
            }

            Button {
                objectName: "sendFilesSend"
                text: qsTr("Отправить")
                highlighted: true
                Accessible.name: text
                onClicked: {
                    const send = root.sendFilesHandler
                    if (send) {
                        if (!send(root.urls, comment.text))
                            return
                    } else {
                        root.sendRequested(root.urls, comment.text)
                    }
                    comment.text = ""
                    root.sentByDialog = true
                    root.accept()
                }
            }
        }
    }
}
