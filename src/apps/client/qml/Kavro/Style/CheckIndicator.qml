import QtQuick
import QtQuick.Controls.impl
import Kavro.Theme

// The box of a check box: an empty square, or a filled one with a tick. The icon is tinted
// as a whole, so the tick is drawn on the filled square in the colour that reads on it.
Item {
    id: indicator

    property bool checked

    implicitWidth: Theme.scale(24)
    implicitHeight: Theme.scale(24)

    IconImage {
        anchors.fill: parent
        sourceSize.width: width
        sourceSize.height: height
        name: indicator.checked ? "icons/checkbox-active" : "icons/checkbox-enable"
        color: indicator.checked ? Theme.colors.accent : Theme.colors.icons
    }

    IconImage {
        objectName: "checkTick"
        anchors.centerIn: parent
        width: Math.round(indicator.width * 2 / 3)
        height: width
        sourceSize.width: width
        sourceSize.height: height
        visible: indicator.checked
        name: "icons/check"
        color: Theme.colors.contrast(Theme.colors.accent)
    }
}
