import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// One number of the wizard's list: shown formatted, edited on a click.
Item {
    id: root

    required property int index
    required property string modelData
    readonly property bool valid: Utils.validatePhoneNumber(root.modelData)

    signal edited(int index, string text)
    signal removed(int index)

    function finishEditing() {
        if (!field.visible)
            return
        field.visible = false
        root.edited(root.index, field.text)
    }

    objectName: "smsPreviewRow_" + root.index
    implicitHeight: Theme.implicitButtonHeight
    Accessible.role: Accessible.ListItem
    Accessible.name: Utils.formatPhoneNumber(root.modelData)

    HoverHandler {
        id: hover
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing
        anchors.rightMargin: Theme.spacing

        Label {
            objectName: "smsPreviewNumber"
            Layout.fillWidth: true
            visible: !field.visible
            text: Utils.formatPhoneNumber(root.modelData)
            color: root.valid ? Theme.colors.text : Theme.colors.accentNegative

            TapHandler {
                onTapped: {
                    field.visible = true
                    field.forceActiveFocus()
                }
            }
        }

        TextField {
            id: field

            objectName: "smsPreviewField_" + root.index
            Layout.fillWidth: true
            visible: false
            text: root.modelData
            validator: RegularExpressionValidator {
                regularExpression: /^\+?[\d\(\)\- ]+$/
            }
            Accessible.name: root.modelData
            onEditingFinished: root.finishEditing()
            onActiveFocusChanged: {
                if (!activeFocus)
                    root.finishEditing()
            }
        }

        Button {
            objectName: "smsPreviewRemove_" + root.index
            flat: true
            text: "✕"
            visible: hover.hovered
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Удалить")
            Accessible.name: ToolTip.text
            onClicked: root.removed(root.index)
        }
    }
}
