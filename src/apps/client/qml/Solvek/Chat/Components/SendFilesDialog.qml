pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The files about to be sent, with an optional comment.
Dialog {
    id: root

    property var urls: []
    // Sends (urls, comment) and says whether the send went; a refused send keeps the dialog
    // open with its files and comment (the reason has been shown already).
    property var sendFilesHandler: null

    signal sendRequested(var urls, string comment)

    objectName: "sendFilesDialog"
    title: qsTr("Отправить файлы")
    modal: true

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Repeater {
            model: root.urls

            delegate: Text {
                required property var modelData

                Layout.fillWidth: true
                text: decodeURIComponent(String(modelData).replace(/^.*\//, ""))
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Theme.colors.text
                font: Theme.fonts.text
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
                    root.accept()
                }
            }
        }
    }
}
