import QtQuick
import QtQuick.Controls.impl
import Kavro.Theme

// The box of a check box: a ticked or an empty square icon.
IconImage {
    property bool checked

    width: Theme.scale(24)
    height: Theme.scale(24)
    sourceSize.width: width
    sourceSize.height: height
    name: checked ? "icons/checkbox-active" : "icons/checkbox-enable"
    color: checked ? Theme.colors.accent : Theme.colors.icons
}
