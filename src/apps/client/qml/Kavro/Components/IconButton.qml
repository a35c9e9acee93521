pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A tool button showing one icon, with an optional shortcut and tool tip.
ToolButton {
    id: control

    property var shortcut
    property string toolTip
    property alias name: control.icon.name
    property alias color: control.icon.color
    property bool toolTipVisible: hovered && toolTip !== ""
    property bool animated: false
    property real animScale: 1.5

    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    // An icon has no text: screen readers say the tool tip.
    Accessible.name: control.toolTip

    Shortcut {
        sequence: control.shortcut !== undefined ? control.shortcut : ""
        enabled: control.visible && control.enabled && control.shortcut !== undefined
        autoRepeat: false
        onActivated: control.clicked()
    }

    // Made when first asked for: a list of rows with a few buttons each would otherwise carry
    // a tool tip popup per button.
    property ToolTip tipItem: null
    onToolTipVisibleChanged: {
        if (toolTipVisible && !tipItem)
            tipItem = tipComponent.createObject(control) as ToolTip
    }

    Component {
        id: tipComponent

        ToolTip {
            objectName: "iconButtonToolTip"
            parent: control
            visible: control.toolTipVisible
            text: control.shortcut !== undefined && control.shortcut !== ""
                ? control.toolTip + " (" + shortcutText.nativeText + ")" : control.toolTip

            Shortcut {
                id: shortcutText

                enabled: false
                sequence: control.shortcut !== undefined ? control.shortcut : ""
            }
        }
    }

    // The press ripple is made only for a button that asks for it: most do not, and a list's
    // rows carry a few buttons each.
    Loader {
        anchors.centerIn: parent
        active: control.animated

        sourceComponent: ButtonSpreadingAnimation {
            implicitWidth: control.implicitWidth * control.animScale
            implicitHeight: control.implicitHeight * control.animScale
            animScale: control.animScale
            visible: Theme.effects.enabled && (running || control.pressed)
            pressed: control.pressed
            pressPosition: Qt.point(control.pressX * control.animScale,
                control.pressY * control.animScale)
        }
    }
}
