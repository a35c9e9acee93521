import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// One shared file: its picture (or an icon with the extension), name, date, size and the
// download state. A click opens the file, downloads it or stops its download.
SharedItemDelegate {
    id: row

    required property string fileType
    required property string weight
    required property string fileExtension
    required property bool isDownloaded
    required property bool isDownloading
    required property real downloadProgress

    // Office documents are drawn red, every other file green.
    readonly property bool office: /^(docx?|xlsx?|pdf|pptx?)$/.test(row.fileExtension)

    objectName: "sharedFile_" + row.index
    titleObjectName: "sharedFileName"
    pictureSource: row.fileType === "media" && row.previewId !== ""
                   ? "image://preview/" + row.previewId : ""
    Accessible.role: Accessible.Button

    thumbnail: [
        Icon {
            anchors.fill: parent
            visible: row.fileType !== "media"
            name: "icons/file-icon"
            color: row.office
                   ? (row.isDownloaded ? Theme.colors.accentNegative : Qt.rgba(0.99, 0.57, 0.57, 0.5))
                   : (row.isDownloaded ? Theme.colors.accentPositive : Qt.rgba(0.23, 0.79, 0.64, 0.5))
        },
        Label {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: Theme.scale(4)
            width: parent.width - Theme.scale(8)
            visible: row.fileType !== "media"
            horizontalAlignment: Text.AlignHCenter
            text: row.fileExtension
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.fonts.tinyText
            color: Theme.colors.white
        }
    ]

    RowLayout {
        spacing: Theme.smallSpacing

        Icon {
            visible: !row.isDownloaded || row.isDownloading
            name: row.isDownloading ? "icons/stop" : "icons/download"
        }

        Label {
            objectName: "sharedFileWeight"
            text: row.weight
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
    }

    ProgressBar {
        objectName: "sharedFileProgress"
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.scale(2)
        visible: row.isDownloading && row.downloadProgress > 0
        from: 0
        to: 1
        value: row.downloadProgress
    }
}
