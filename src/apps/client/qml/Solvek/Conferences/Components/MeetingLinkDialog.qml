import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The new meeting link: asked for on opening, shown read-only with copy, opened on request;
// a failed request shows its error and a retry.
Dialog {
    id: dialog

    property string link
    property bool failed: false
    property bool copied: false

    signal linkRequested
    signal openRequested(string link)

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
                text: dialog.copied ? "✓" : "⧉"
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
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            visible: !dialog.failed
            text: qsTr("Любой может присоединиться к данной видеовстрече по этой ссылке")
            color: Theme.colors.secondaryText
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
        Button {
            objectName: "meetingLinkCancel"
            text: qsTr("Отмена")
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
            visible: !dialog.failed
            enabled: dialog.link !== ""
            text: qsTr("Открыть")
            Accessible.name: text
            onClicked: {
                dialog.openRequested(dialog.link)
                dialog.close()
            }
        }
    }
}
