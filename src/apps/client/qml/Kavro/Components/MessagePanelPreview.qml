import QtQuick
import Qt5Compat.GraphicalEffects
import Kavro.Theme

// The square preview of the message being edited, replied to or forwarded: its picture,
// else its file icon.
Rectangle {
    id: root

    property string previewSource
    property string iconSource
    property int previewSize: Theme.avatarSize
    property int contentPadding: 0
    property color backgroundColor: Theme.colors.messagePanelPreviewSurface
    property int iconSize: Theme.iconSize
    readonly property bool hasPreview: previewSource !== ""
    readonly property bool hasIcon: iconSource !== ""
    readonly property string resolvedIconSource: iconSource.startsWith(":/") ? "qrc" + iconSource
                                                                               : iconSource

    implicitWidth: previewSize
    implicitHeight: previewSize
    radius: Theme.radius
    color: backgroundColor
    visible: hasPreview || hasIcon
    layer.enabled: Theme.effects.enabled
    layer.effect: OpacityMask {
        maskSource: Rectangle {
            // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
            width: root.width // qmllint disable unqualified
            height: root.height // qmllint disable unqualified
            radius: root.radius // qmllint disable unqualified
        }
    }

    Image {
        anchors.fill: parent
        anchors.margins: root.contentPadding
        visible: root.hasPreview
        source: root.previewSource
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        sourceSize.width: width
        sourceSize.height: height
    }

    Image {
        anchors.centerIn: parent
        width: root.iconSize
        height: root.iconSize
        visible: !root.hasPreview && root.hasIcon
        source: root.hasPreview ? "" : root.resolvedIconSource
        sourceSize.width: width
        sourceSize.height: height
    }
}
