import QtQuick
import QtQuick.Controls
import Kavro.Theme

Label {
    id: label

    property bool clickable: true

    signal clicked

    // A person reaches it as the button it is.
    Accessible.role: label.clickable ? Accessible.Button : Accessible.StaticText
    Accessible.name: label.text
    Accessible.onPressAction: {
        if (label.enabled && label.clickable)
            label.clicked()
    }

    font: Theme.fonts.control
    color: !enabled ? Theme.colors.disabledContent
        : mouse.containsMouse ? Theme.colors.accentHover : Theme.colors.accent

    MouseArea {
        id: mouse

        anchors.fill: parent
        enabled: label.enabled && label.clickable
        hoverEnabled: true
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: label.clicked()
    }
}
