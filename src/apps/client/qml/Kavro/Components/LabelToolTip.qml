import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A label followed by a help icon that explains it.
Row {
    id: root

    property string text
    property font font: Theme.fonts.text
    property color color: Theme.colors.text
    property string toolTipText

    spacing: Theme.smallSpacing

    Label {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width - help.width - root.spacing)
        text: root.text
        font: root.font
        color: root.color
        elide: Text.ElideRight
    }

    IconWithToolTip {
        id: help

        anchors.verticalCenter: parent.verticalCenter
        width: Theme.iconSize
        height: Theme.iconSize
        name: "icons/help"
        text: root.toolTipText
    }
}
