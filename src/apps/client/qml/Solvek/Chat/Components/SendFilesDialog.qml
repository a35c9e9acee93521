pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components
import Kavro.Utils
import Solvek.Composer

// The files about to be sent, with a comment written in the composer's own input (mentions,
// formatting, emoji). One picture or video shows as a preview; anything else as a list whose
// rows can be taken out.
Dialog {
    id: root

    property var selectedFiles: []
    // The files are the client's own copies (a pasted picture): a file taken out, or the one
    // left when the dialog closes, is removed from disk.
    property bool cleanupAfterClose: false
    // Mentions are offered in a group chat, from the members of the chat mentionAccountId.
    property bool mentionEnabled: false
    property string mentionAccountId
    property bool textFormattingEnabled: false
    // Sends (files, comment, mentions, attributes) and says whether the send went; a refused
    // send keeps the dialog open with its files and comment (the reason has been shown
    // already). Without one the dialog hands the files out through sendFiles.
    property var sendFilesHandler: null
    // Tells a close after a send from a close without one.
    property bool sentByDialog: false
    readonly property alias commentInput: comment

    readonly property bool singlePreview: root.selectedFiles.length === 1
        && (Utils.isImageFile(String(root.selectedFiles[0]))
            || Utils.isVideoFile(String(root.selectedFiles[0])))

    // The comment's text (emoji as characters), its mentions and its text attributes, both
    // in UTF-16 positions of the text.
    signal sendFiles(var files, string commentText, var mentions, var textAttributes)
    signal cancelled()

    // The comment comes with the mentions and (when formatting is on) the attributes it had
    // in the composer.
    function setFiles(files, commentText, mentions, textAttributes) {
        root.sentByDialog = false
        mentionPopup.close()
        comment.mentionQuery = ""
        comment.updating = true
        comment.input.setPlainMessageText(commentText ?? "")
        comment.updating = false
        comment.handler.setUtf16Mentions(mentions ?? [])
        comment.handler.SetUtf16TextAttributes(
            root.textFormattingEnabled ? textAttributes ?? [] : [])
        root.selectedFiles = Array.from(files)
    }

    function setImage(url, commentText, mentions, textAttributes) {
        root.setFiles([url], commentText, mentions, textAttributes)
    }

    function focusInput() {
        comment.input.forceEditorFocus()
    }

    function removeFileAt(index: int) {
        const url = root.selectedFiles[index]
        const rest = root.selectedFiles.slice()
        rest.splice(index, 1)
        root.selectedFiles = rest
        if (root.cleanupAfterClose)
            Utils.removeFile(url)
        if (rest.length === 0)
            root.close()
    }

    function send() {
        const text = comment.handler.getUnicodeText()
        const mentions = comment.handler.getUtf16Mentions()
        const attributes = root.textFormattingEnabled
            ? comment.handler.GetUtf16TextAttributes() : []
        const handler = root.sendFilesHandler
        if (handler) {
            if (!handler(root.selectedFiles, text, mentions, attributes))
                return
        } else {
            root.sendFiles(root.selectedFiles, text, mentions, attributes)
        }
        root.sentByDialog = true
        root.accept()
    }

    objectName: "sendFilesDialog"
    title: qsTr("Отправить")
    modal: true
    dim: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Theme.scale(464)
    height: Theme.scale(390)

    onAboutToShow: root.sentByDialog = false
    onTextFormattingEnabledChanged: {
        if (!root.textFormattingEnabled)
            comment.handler.SetUtf16TextAttributes([])
    }
    onOpened: root.focusInput()
    onClosed: {
        if (root.cleanupAfterClose && root.selectedFiles.length === 1)
            Utils.removeFile(root.selectedFiles[0])
        root.cleanupAfterClose = false
        emojiPanel.close()
        mentionPopup.close()
        if (!root.sentByDialog)
            root.cancelled()
        root.sentByDialog = false
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Item {
            id: preview

            readonly property string url: root.singlePreview ? String(root.selectedFiles[0]) : ""
            readonly property bool video: root.singlePreview && Utils.isVideoFile(preview.url)
            readonly property string videoPicture: preview.video
                ? Utils.getVideoPreviewDataUrl(preview.url) : ""

            objectName: "sendFilesPreview"
            visible: root.singlePreview
            Layout.fillWidth: true
            Layout.fillHeight: true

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
            clip: true
            spacing: Theme.spacing / 2
            model: root.selectedFiles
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
                            text: Utils.getFileSizeText(row.url)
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

        ChatInput {
            id: comment

            Layout.fillWidth: true
            textFormattingEnabled: root.textFormattingEnabled
            input.objectName: "sendFilesComment"
            input.Accessible.name: qsTr("Добавить подпись")
            input.placeholderText: qsTr("Добавить подпись")
            input.sendFileAvailable: false
            input.enableSendButtonOnEmptyField: true
            input.clearsOnSend: false
            input.editorMaximumHeight: Theme.scale(100)
            onSendRequested: root.send()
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
                onClicked: root.send()
            }
        }
    }

    Connections {
        target: comment.input

        function onUpPressed() {
            if (mentionPopup.opened)
                mentionPopup.moveUp()
        }

        function onDownPressed() {
            if (mentionPopup.opened)
                mentionPopup.moveDown()
        }

        // Taken before the input drops its query, while the pop-up still shows the choice.
        function onAcceptMention() {
            if (mentionPopup.opened)
                mentionPopup.acceptMention()
        }

        function onEscapePressed() {
            if (mentionPopup.opened)
                mentionPopup.close()
            else
                root.reject()
        }

        function onEmojiClicked() {
            emojiPanel.x = Math.max(0, root.width - emojiPanel.width)
            emojiPanel.y = Math.max(0, comment.y - emojiPanel.height)
            emojiPanel.open()
        }
    }

    // The members a "@" in the comment may name; everybody at once is no choice here.
    MentionPopup {
        id: mentionPopup

        // The query without its "@"; kept while the input clears it on accepting.
        property string query

        readonly property bool wanted: comment.mentionQuery !== "" && root.mentionEnabled
            && mentionPopup.count > 0

        parent: comment
        x: 0
        y: -mentionPopup.height
        filter: mentionPopup.query
        excludeAccounts: comment.handler.accounts
        allowAllMention: false
        // Closing waits a turn: an accepting Enter clears the query before the choice is read.
        onWantedChanged: mentionPopup.wanted ? mentionPopup.open() : closeLater.restart()
        onApplyMention: (account, name) => {
            comment.applyMention(account, name)
            mentionPopup.close()
        }

        Timer {
            id: closeLater

            interval: 0
            onTriggered: {
                if (!mentionPopup.wanted)
                    mentionPopup.close()
            }
        }

        Connections {
            target: comment

            function onMentionQueryChanged() {
                if (comment.mentionQuery === "" || !root.mentionEnabled)
                    return
                // Named when asked rather than bound: a chat named before the member list
                // has its services is not found.
                if (mentionPopup.accountId !== root.mentionAccountId)
                    mentionPopup.accountId = root.mentionAccountId
                mentionPopup.query = comment.mentionQuery.substring(1)
            }
        }
    }

    EmojiPanel {
        id: emojiPanel

        objectName: "sendFilesEmojiPanel"
        onEmojiClicked: characters => {
            comment.handler.insertEmoji(characters)
            comment.input.forceEditorFocus()
        }
    }
}
