import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// One shared file: its picture (or an icon with the extension), name, date, size and the
// download state. A click opens the file, downloads it or stops its download.
Item {
    id: row

    required property int index
    required property string identifier
    required property string name
    required property string date
    required property string fileType
    required property string previewId
    required property string weight
    required property string fileExtension
    required property bool isDownloaded
    required property bool isDownloading
    required property real downloadProgress

    // Office documents are drawn red, every other file green.
    readonly property bool office: /^(docx?|xlsx?|pdf|pptx?)$/.test(row.fileExtension)

    signal handleFile(int index)
    signal hoverChanged(int index)

    objectName: "sharedFile_" + row.index
    readonly property bool highlighted: ListView.isCurrentItem
    readonly property bool hovered: hover.hovered

    implicitHeight: content.implicitHeight + 2 * Theme.spacing
    Accessible.role: Accessible.Button
    Accessible.name: row.name
    onHoveredChanged: {
        if (row.hovered)
            row.hoverChanged(row.index)
    }
    Accessible.onPressAction: row.handleFile(row.index)

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: row.handleFile(row.index)
    }

    Rectangle {
        anchors.fill: parent
        color: row.highlighted ? Theme.colors.listItemHover : "transparent"
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: Theme.largeSpacing
        anchors.rightMargin: Theme.largeSpacing
        anchors.topMargin: Theme.spacing
        anchors.bottomMargin: Theme.spacing
        spacing: Theme.spacing

        Item {
            Layout.preferredWidth: Theme.scale(40)
            Layout.preferredHeight: Theme.scale(40)

            Image {
                id: picture

                anchors.fill: parent
                visible: row.fileType === "media"
                source: row.fileType === "media" && row.previewId !== ""
                        ? "image://preview/" + row.previewId : ""
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                onStatusChanged: {
                    if (picture.status === Image.Error)
                        console.log("SharedFilesDelegate: image load error", row.previewId)
                }
            }

            Icon {
                anchors.fill: parent
                visible: row.fileType !== "media"
                name: "icons/file-icon"
                color: row.office
                       ? (row.isDownloaded ? Theme.colors.accentNegative : Qt.rgba(0.99, 0.57, 0.57, 0.5))
                       : (row.isDownloaded ? Theme.colors.accentPositive : Qt.rgba(0.23, 0.79, 0.64, 0.5))
            }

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
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "sharedFileName"
                    Layout.fillWidth: true
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.colors.text
                }

                Label {
                    text: row.date
                    font: Theme.fonts.smallText
                    color: Theme.colors.secondaryText
                }
            }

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
    }
}
