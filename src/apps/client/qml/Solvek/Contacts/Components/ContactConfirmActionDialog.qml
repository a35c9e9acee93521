import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Layouts
import Kavro.Theme

// A modal question with a cancel and an accept button and an optional check box. Each button
// closes the dialog first; closing it any other way answers nothing.
Popup {
    id: dialog

    enum DialogType {
        Delete,
        Switch,
        Create
    }

    property string title
    property string question
    property string cancelButtonText: qsTr("Отмена")
    property string acceptButtonText: qsTr("ОК")
    property string checkBoxTitle
    property alias checkBoxChecked: box.checked
    property int dialogType: ContactConfirmActionDialog.Switch
    readonly property bool deleting: dialogType === ContactConfirmActionDialog.Delete

    signal cancel
    signal accept(var checked)

    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(490)
    height: Math.max(Theme.scale(210), body.implicitHeight + topPadding + bottomPadding)
    padding: Theme.largeSpacing

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.4)
    }

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    ColumnLayout {
        id: body

        anchors.fill: parent
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.largeSpacing

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: Theme.scale(60)
                implicitHeight: Theme.scale(60)
                radius: width / 2
                color: dialog.deleting ? Theme.colors.accentNegative : Theme.colors.accent

                IconImage {
                    anchors.centerIn: parent
                    width: dialog.deleting ? Theme.scale(36) : parent.width * 0.7
                    height: width
                    sourceSize.width: width
                    sourceSize.height: height
                    source: dialog.deleting ? "icons/delete.svg" : "icons/question.svg"
                    color: Theme.colors.white
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.smallSpacing

                Label {
                    objectName: "confirmTitle"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: dialog.title
                    font: Theme.fonts.title
                    color: Theme.colors.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                }

                Label {
                    objectName: "confirmQuestion"
                    Layout.fillWidth: true
                    text: dialog.question
                    font: Theme.fonts.text
                    color: Theme.colors.secondaryText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                }
            }
        }

        CheckBox {
            id: box

            objectName: "confirmCheckBox"
            visible: dialog.checkBoxTitle !== ""
            text: dialog.checkBoxTitle
            Accessible.name: text
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing

            Button {
                objectName: "confirmCancel"
                implicitHeight: Theme.scale(40)
                text: dialog.cancelButtonText
                flat: true
                Accessible.name: text
                onClicked: {
                    dialog.close()
                    dialog.cancel()
                }
            }

            Button {
                id: acceptButton

                objectName: "confirmAccept"
                implicitHeight: Theme.scale(40)
                text: dialog.acceptButtonText
                highlighted: true
                Accessible.name: text
                background: Rectangle {
                    readonly property color base: dialog.deleting ? Theme.colors.accentNegative
                        : Theme.colors.accent

                    implicitWidth: Theme.implicitButtonWidth
                    implicitHeight: Theme.scale(40)
                    radius: Theme.radius
                    color: acceptButton.pressed ? Qt.darker(base, 1.3)
                        : acceptButton.hovered ? Qt.darker(base, 1.1) : base
                }
                onClicked: {
                    dialog.close()
                    dialog.accept(box.checked)
                }
            }
        }
    }
}
