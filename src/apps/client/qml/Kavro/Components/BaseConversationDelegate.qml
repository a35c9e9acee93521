import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A list row: avatar at the left, a first row of text and extras, an optional second row.
// An item delegate, so that screen readers announce a row a person selects, not a check box.
ItemDelegate {
    id: control

    property color textColor: Theme.colors.text
    property int maximumLineCount: 1
    property Component avatar
    readonly property alias avatarItem: avatarLoader.item
    property alias additionalItems: firstRowExtras.children
    property alias secondRowItems: secondRow.children
    property color backgroundColor: control.highlighted && !ripple.running
        ? Theme.colors.listItemSelected
        : control.enabled && (control.hovered || control.visualFocus)
        ? Theme.colors.listItemHover : "transparent"
    readonly property alias textLabel: label
    property bool animationEnabled: true
    readonly property bool avatarLoaded: avatarLoader.status === Loader.Ready

    signal rightClicked

    horizontalPadding: Theme.largeSpacing
    verticalPadding: Theme.spacing
    implicitHeight: Theme.implicitDelegateHeight
    font: Theme.fonts.text

    // Created at once on purpose: the control's own aliases and bindings reach into it.
    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: Theme.spacing

        Loader {
            id: avatarLoader

            Layout.preferredWidth: Theme.avatarSize
            Layout.preferredHeight: Theme.avatarSize
            Layout.alignment: Qt.AlignVCenter
            visible: control.avatar !== null
            sourceComponent: control.avatar
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.smallSpacing

                Icon {
                    visible: control.icon.name !== ""
                    name: control.icon.name
                }

                Text {
                    id: label

                    Layout.fillWidth: true
                    text: control.text
                    font: control.font
                    color: control.textColor
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: control.maximumLineCount
                    wrapMode: control.maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
                }

                Row {
                    id: firstRowExtras

                    spacing: Theme.smallSpacing
                }
            }

            RowLayout {
                id: secondRow

                Layout.fillWidth: true
                Layout.minimumHeight: 20
                visible: children.length > 0
                spacing: Theme.smallSpacing
            }
        }
    }

    // Created at once on purpose: the control's own aliases and bindings reach into it.
    background: Rectangle { // qmllint disable deferred-property-id
        implicitWidth: Theme.implicitDelegateWidth
        implicitHeight: Theme.implicitDelegateHeight
        color: control.backgroundColor

        RoundSpreadingAnimation {
            id: ripple

            anchors.fill: parent
            enabled: control.animationEnabled
            pressed: control.pressed
            pressPosition: Qt.point(control.pressX, control.pressY)
        }
    }

    // Takes the right button's press from the delegate, which would take a right click for a
    // click too; the left button passes through.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: control.rightClicked()
    }
}
