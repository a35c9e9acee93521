import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The new meeting link: asked for on opening, shown read-only with copy, opened on request;
// a failed request shows its error and a retry. In the chat-link mode it shows a chat's own
// link, closes with "Ок" and, where the user may, replaces the link after a warning.
Dialog {
    id: dialog

    property string link
    property bool failed: false
    property bool copied: false
    property bool chatLink: false
    // The chat-link mode offers "Обновить ссылку".
    property bool canUpdate: false
    readonly property alias updateConfirm: updateConfirm

    signal linkRequested
    signal openRequested(string link)
    // The chat-link mode: a new link for the chat, the old one stops working.
    signal createLink

    objectName: "meetingLinkDialog"
    title: qsTr("Ссылка на видеовстречу")
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width : Theme.scale(420), Theme.scale(420))

    function showLink(value) {
        link = value
        failed = false
    }

    function showError() {
        failed = true
    }

    onAboutToShow: {
        link = ""
        failed = false
        copied = false
        linkRequested()
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.spacing

        RowLayout {
            visible: !dialog.failed
            Layout.fillWidth: true

            TextField {
                id: linkField

                objectName: "meetingLinkField"
                Layout.fillWidth: true
                readOnly: true
                text: dialog.link
                placeholderText: qsTr("Ссылка")
                Accessible.name: qsTr("Ссылка на видеовстречу")
            }
            Button {
                objectName: "meetingLinkCopy"
                icon.name: dialog.copied ? "icons/check" : "icons/copy"
                icon.width: Theme.iconSize
                icon.height: Theme.iconSize
                display: AbstractButton.IconOnly
                enabled: dialog.link !== ""
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Копировать")
                Accessible.name: qsTr("Копировать")
                onClicked: {
                    linkField.selectAll()
                    linkField.copy()
                    linkField.deselect()
                    dialog.copied = true
                }
            }
        }
        Label {
            objectName: "meetingLinkHint"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            visible: !dialog.failed
            text: dialog.chatLink
                  ? qsTr("Войти могут участники чата, другие\u00a0сотрудники и гости")
                  : qsTr("Любой может присоединиться к данной видеовстрече по этой ссылке")
            color: Theme.colors.secondaryText
        }
        Label {
            objectName: "meetingLinkUpdate"
            visible: dialog.chatLink && dialog.canUpdate && !dialog.failed
            text: qsTr("Обновить ссылку")
            color: Theme.colors.accent
            font.underline: updateArea.containsMouse
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: updateConfirm.open()

            MouseArea {
                id: updateArea

                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: updateConfirm.open()
            }
        }
        Label {
            objectName: "meetingLinkError"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            visible: dialog.failed
            text: qsTr("Не получилось создать ссылку. Попробуйте еще раз.")
            Accessible.name: text
        }
    }

    footer: DialogButtonBox {
        // "Ок" in the chat-link mode, where closing is all there is to do.
        Button {
            objectName: dialog.chatLink ? "meetingLinkOk" : "meetingLinkCancel"
            text: dialog.chatLink ? qsTr("Ок") : qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            objectName: "meetingLinkRetry"
            visible: dialog.failed
            text: qsTr("Повторить")
            Accessible.name: text
            onClicked: {
                dialog.failed = false
                dialog.linkRequested()
            }
        }
        Button {
            objectName: "meetingLinkOpen"
            visible: !dialog.failed && !dialog.chatLink
            enabled: dialog.link !== ""
            text: qsTr("Открыть")
            Accessible.name: text
            onClicked: {
                dialog.openRequested(dialog.link)
                dialog.close()
            }
        }
    }

    // The old link stops at once, and a meeting running on it ends: asked first.
    Dialog {
        id: updateConfirm

        objectName: "meetingLinkUpdateConfirm"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width : Theme.scale(400), Theme.scale(400))
        modal: true
        title: qsTr("Обновить ссылку")

        Label {
            width: updateConfirm.availableWidth
            wrapMode: Text.Wrap
            text: qsTr("Старая ссылка перестанет работать сразу, а если встреча идет сейчас, то будет завершена")
        }

        footer: DialogButtonBox {
            Button {
                objectName: "meetingLinkUpdateCancel"
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: updateConfirm.close()
            }
            Button {
                objectName: "meetingLinkUpdateConfirmButton"
                text: qsTr("Обновить")
                Accessible.name: text
                onClicked: {
                    updateConfirm.close()
                    dialog.link = ""
                    dialog.failed = false
                    dialog.copied = false
                    dialog.createLink()
                }
            }
        }
    }
}
