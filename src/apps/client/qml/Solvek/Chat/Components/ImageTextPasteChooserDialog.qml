pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings

// A pasted text that came with a picture: sent as the picture (with a comment) or as the text.
Dialog {
    id: root

    property ImageTextPasteChooser chooser
    // Bumped on every new picture so that the provider's picture loads again.
    property int pictureRevision: 0

    objectName: "imageTextPasteChooser"
    modal: true
    // The comment field takes the keys once the dialog is open.
    focus: true
    header: null
    width: 500
    height: parent ? 0.9 * parent.height : implicitHeight

    function sendAndClose() {
        if (root.chooser)
            root.chooser.send()
        root.close()
    }

    onOpened: comment.forceActiveFocus()

    Connections {
        target: root.chooser

        function onImageChanged() {
            ++root.pictureRevision
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Image {
                anchors.fill: parent
                visible: root.chooser !== null && root.chooser.sendByPicture
                source: visible ? "image://pasteImage/" + root.pictureRevision : ""
                cache: false
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                sourceSize.width: width
                sourceSize.height: height
            }

            Text {
                anchors.fill: parent
                visible: root.chooser !== null && !root.chooser.sendByPicture
                text: root.chooser ? root.chooser.text : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: Theme.colors.text
                font: Theme.fonts.text
            }
        }

        RadioButton {
            objectName: "pasteAsPicture"
            text: qsTr("Отправить изображением")
            Accessible.name: text
            checked: root.chooser !== null && root.chooser.sendByPicture
            onToggled: if (root.chooser) root.chooser.sendByPicture = true
        }

        RadioButton {
            objectName: "pasteAsText"
            text: qsTr("Отправить текстом")
            Accessible.name: text
            checked: root.chooser !== null && !root.chooser.sendByPicture
            onToggled: if (root.chooser) root.chooser.sendByPicture = false
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.maximumHeight: 100

            TextArea {
                id: comment

                objectName: "pasteComment"
                placeholderText: qsTr("Комментарий")
                Accessible.name: placeholderText
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: root.chooser ? root.chooser.comment : ""
                onTextChanged: {
                    if (root.chooser && root.chooser.comment !== text)
                        root.chooser.comment = text
                }
                Keys.onEscapePressed: event => {
                    if (text === "") {
                        event.accepted = false
                        return
                    }
                    clear()
                }
                Keys.onReturnPressed: event => root.acceptKey(event)
                Keys.onEnterPressed: event => root.acceptKey(event)
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "pasteCancel"
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: root.close()
            }

            Button {
                objectName: "pasteSend"
                text: qsTr("Отправить")
                highlighted: true
                Accessible.name: text
                onClicked: root.sendAndClose()
            }
        }
    }

    // Enter sends unless the profile asks for Ctrl+Enter, as in the composer.
    function acceptKey(event: KeyEvent) {
        const control = (event.modifiers & Qt.ControlModifier) !== 0
        const wantsControl = ProfileSettings?.Chat?.SendKey === "Ctrl+Enter"
        if (control === wantsControl) {
            root.sendAndClose()
            event.accepted = true
        } else {
            event.accepted = false
        }
    }
}
