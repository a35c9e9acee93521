pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Theme
import Kavro.Utils
import Kavro.Components

// A picture or video of a message: the downloaded picture, else the preview the service
// sent, scaled to the bubble; a click opens it. Over it, a video's length and, for a video or
// a picture not on disk or on its way, the circle that plays, downloads, cancels or tries
// again.
Item {
    id: root

    property string messageId
    property string source
    property string previewSource
    property int mediaWidth: 0
    property int mediaHeight: 0
    property int maximumWidth: Theme.scale(320)
    property int fileType: Utils.Image
    // Milliseconds; a picture has none.
    property int durationMs: 0
    property bool downloaded: false
    property bool downloading: false
    property bool sending: false
    property bool failed: false
    property real progress: 0

    signal openRequested()
    // The circle: cancel, again, download or play, as the message's state says.
    signal actionRequested()

    readonly property real ratio: root.mediaWidth > 0 && root.mediaHeight > 0
        ? root.mediaHeight / root.mediaWidth : 0.75
    readonly property bool video: root.fileType === Utils.Video
    // A picture's own file is shown only once it is on disk.
    readonly property bool onDisk: root.downloaded || root.source !== ""
    readonly property string actionIcon: root.failed ? "icons/refresh"
        : root.downloading || root.sending ? "icons/clear"
        : !root.onDisk ? "icons/download" : root.video ? "icons/voice-play" : ""
    readonly property string actionText: root.failed ? qsTr("Повторить")
        : root.downloading ? qsTr("Отменить загрузку")
        : root.sending ? qsTr("Отменить отправку")
        : !root.onDisk ? qsTr("Скачать файл")
        : qsTr("Воспроизвести видео")

    implicitWidth: Math.min(root.maximumWidth,
        root.mediaWidth > 0 ? root.mediaWidth : root.maximumWidth)
    implicitHeight: implicitWidth * root.ratio
    objectName: "media_" + root.messageId
    Accessible.role: Accessible.Graphic
    Accessible.name: root.video ? qsTr("Видео") : qsTr("Изображение")

    Image {
        id: picture

        objectName: "mediaPicture_" + root.messageId
        anchors.fill: parent
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Миниатюра")
        // A picture that never came reads as such, not as an empty frame.
        Accessible.description: picture.status === Image.Ready ? qsTr("Загружена")
            : picture.status === Image.Error ? qsTr("Не загружена") : qsTr("Загружается")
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

    // Made only for the rows that show them.
    Repeater {
        model: root.durationMs > 0 ? 1 : 0

        delegate: Rectangle {
            objectName: "mediaDuration_" + root.messageId
            x: Theme.smallSpacing
            y: root.height - height - Theme.smallSpacing
            width: durationText.implicitWidth + 2 * Theme.smallSpacing
            height: durationText.implicitHeight + Theme.tinySpacing * 2
            radius: height / 2
            color: Qt.rgba(0.26, 0.29, 0.31, 0.8)

            Text {
                id: durationText

                anchors.centerIn: parent
                text: Utils.formatVideoDuration(root.durationMs)
                textFormat: Text.PlainText
                color: "white"
                font: Theme.fonts.smallText
            }
        }
    }

    Repeater {
        model: root.actionIcon !== "" ? 1 : 0

        delegate: Rectangle {
            id: circle

            readonly property int size: Theme.scale(56)

            x: (root.width - circle.size) / 2
            y: (root.height - circle.size) / 2
            width: circle.size
            height: circle.size
            radius: circle.size / 2
            color: Theme.colors.mediaControlOverlay

            IconButton {
                objectName: "mediaAction_" + root.messageId
                anchors.fill: parent
                name: root.actionIcon
                color: "white"
                toolTip: root.actionText
                onClicked: root.actionRequested()
            }

            // A transfer on its way shows how far it got around the circle.
            Repeater {
                model: root.downloading || root.sending ? 1 : 0

                delegate: CircularProgressBar {
                    objectName: "mediaProgress_" + root.messageId
                    size: circle.size
                    value: root.progress
                }
            }
        }
    }
}
