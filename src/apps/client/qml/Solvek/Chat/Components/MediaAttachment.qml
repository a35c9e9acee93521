import QtQuick
import Kavro.Theme

// A picture or video of a message: the downloaded picture, else the preview the service
// sent, scaled to the bubble; a click opens it.
Item {
    id: root

    property string messageId
    property string source
    property string previewSource
    property int mediaWidth: 0
    property int mediaHeight: 0
    property int maximumWidth: Theme.scale(320)

    signal openRequested()

    readonly property real ratio: root.mediaWidth > 0 && root.mediaHeight > 0
        ? root.mediaHeight / root.mediaWidth : 0.75

    implicitWidth: Math.min(root.maximumWidth, root.mediaWidth > 0 ? root.mediaWidth : root.maximumWidth)
    implicitHeight: implicitWidth * root.ratio
    objectName: "media_" + root.messageId
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Изображение")

    Image {
        anchors.fill: parent
        // Decoded at the size shown, not at the file's own size.
        sourceSize.width: root.width
        sourceSize.height: root.height
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        source: root.source !== "" ? root.source : root.previewSource
    }

    TapHandler {
        onTapped: root.openRequested()
    }
}
