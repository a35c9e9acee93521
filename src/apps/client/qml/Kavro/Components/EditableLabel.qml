import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A label that turns into a text field when clicked; Enter or the check button applies,
// Escape or leaving the field discards.
Control {
    id: root

    readonly property bool edit: state === "edit"
    property string text
    property string placeholderText
    property bool readOnly: false
    property string acceptButtonToolTip: qsTr("Применить")
    property alias validator: field.validator

    signal textEdited

    function activate() {
        if (readOnly)
            return
        state = "edit"
        field.text = text
        field.cursorPosition = field.length
        field.forceActiveFocus()
    }

    function forceActivate() {
        readOnly = false
        activate()
    }

    function accept() {
        text = field.text
        state = "view"
        textEdited()
    }

    function reject() {
        state = "view"
    }

    function clear() {
        text = ""
        field.clear()
    }

    onReadOnlyChanged: {
        if (readOnly)
            reject()
    }

    state: "view"
    hoverEnabled: true
    implicitWidth: Theme.implicitFieldWidth
    implicitHeight: Theme.implicitFieldHeight

    states: [
        State {
            name: "view"
        },
        State {
            name: "edit"
        }
    ]

    transitions: [
        Transition {
            to: "edit"

            NumberAnimation {
                target: acceptButton
                properties: "anchors.rightMargin,opacity"
                duration: 100
                easing.type: Easing.OutQuad
            }
        },
        Transition {
            to: "view"

            NumberAnimation {
                target: acceptButton
                properties: "anchors.rightMargin,opacity"
                duration: 100
                easing.type: Easing.InQuad
            }
        }
    ]

    background: Rectangle {
        radius: Theme.radius
        color: !root.edit && root.hovered && !root.readOnly && root.enabled
            ? Theme.colors.secondarySurface : Theme.colors.inputSurface
        border.width: root.edit ? 1 : 0
        border.color: Theme.colors.border

        Behavior on color {
            ColorAnimation {
                duration: 100
            }
        }
    }

    // Created at once on purpose: the control's own aliases and bindings reach into it.
    contentItem: Item { // qmllint disable deferred-property-id
        Label {
            anchors.fill: parent
            leftPadding: Theme.controlHorizontalPadding
            rightPadding: Theme.controlHorizontalPadding
            verticalAlignment: Text.AlignVCenter
            visible: !root.edit
            text: root.text !== "" ? root.text : root.placeholderText
            color: root.text !== "" ? Theme.colors.text
                : root.enabled ? Theme.colors.helperText : Theme.colors.disabledContent
            textFormat: Text.PlainText
            elide: Text.ElideRight

            MouseArea {
                anchors.fill: parent
                enabled: !root.edit && !root.readOnly && root.enabled
                cursorShape: Qt.PointingHandCursor
                onClicked: root.activate()
            }
        }

        TextField {
            id: field

            anchors.left: parent.left
            anchors.right: acceptButton.left
            anchors.verticalCenter: parent.verticalCenter
            visible: root.edit
            background: null
            onAccepted: root.accept()
            Keys.onEscapePressed: root.reject()
            onActiveFocusChanged: {
                if (!activeFocus && root.edit && !acceptButton.pressed)
                    root.reject()
            }
        }

        IconButton {
            id: acceptButton

            anchors.right: parent.right
            anchors.rightMargin: root.edit ? 0 : -10
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            opacity: root.edit ? 1 : 0
            visible: opacity > 0
            focusPolicy: Qt.NoFocus
            enabled: field.acceptableInput
            name: "icons/check"
            color: enabled ? Theme.colors.accent : Theme.colors.darkGrey
            toolTip: root.acceptButtonToolTip
            onClicked: root.accept()
        }
    }
}
