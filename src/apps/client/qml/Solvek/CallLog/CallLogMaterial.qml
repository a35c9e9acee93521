import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// One material of a meeting recording (the video, its transcription or its summary): its
// icon, name and state, and the one action a click runs.
ItemDelegate {
    id: line

    required property var material

    readonly property bool actionable: line.material !== null && line.material.isActionEnabled
        && (line.material.isDownloadable || line.material.isReadyToOpen
            || line.material.isDownloading || line.material.isRequestAction
            || line.material.isFailed)

    function run() {
        const m = line.material
        if (m.isDownloadable)
            m.download()
        else if (m.isReadyToOpen)
            m.open()
        else if (m.isDownloading)
            m.cancel()
        else if (m.isRequestAction)
            m.requestAction()
        else if (m.isFailed)
            m.retry()
    }

    objectName: line.material === null ? "callLogMaterial"
        : line.material.isVcsRecord ? "callLogMaterialVideo"
        : line.material.isTranscription ? "callLogMaterialTranscription" : "callLogMaterialSummary"
    Accessible.name: line.material === null ? "" : line.material.text
    Accessible.description: line.material === null ? "" : line.material.extendedText
    Accessible.role: Accessible.Button
    enabled: line.actionable
    padding: Theme.smallSpacing
    onClicked: line.run()

    background: Rectangle {
        radius: Theme.smallSpacing
        color: line.hovered && line.enabled ? Theme.colors.listItemHover : "transparent"
    }

    contentItem: RowLayout {
        spacing: Theme.spacing

        Item {
            Layout.preferredWidth: Theme.scale(32)
            Layout.preferredHeight: Theme.scale(32)

            Icon {
                anchors.centerIn: parent
                visible: line.material !== null && !line.material.isDownloading
                name: line.material === null ? ""
                    : line.material.isReadyToOpen ? (line.material.isVcsRecord
                        ? "icons/video-small" : "icons/info-mds")
                    : line.material.isDownloadable ? "icons/download"
                    : line.material.isFailed ? "icons/refresh"
                    : line.material.isVcsRecord ? "icons/video-cam" : "icons/record"
                color: line.material !== null && line.material.isFailed
                    ? Theme.colors.accentNegative : Theme.colors.icons
            }
            CircularProgressBar {
                objectName: "callLogMaterialProgress"
                anchors.centerIn: parent
                visible: line.material !== null && line.material.isDownloading
                size: Theme.scale(28)
                value: line.material === null ? 0 : line.material.downloadProgress
                color: Theme.colors.accent
                bgColor: Theme.colors.sectionSeparator
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.tinySpacing

            Label {
                Layout.fillWidth: true
                text: line.material === null ? "" : line.material.text
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: Theme.fonts.smallMediumText
                color: line.material !== null && line.material.isExpired
                    ? Theme.colors.secondaryText : Theme.colors.text
            }
            Label {
                Layout.fillWidth: true
                // Our own texts: the red failure mark is the only markup, names are escaped.
                text: line.material === null ? "" : line.material.extendedText
                textFormat: Text.StyledText
                elide: Text.ElideRight
                font: Theme.fonts.prettySmallText
                color: Theme.colors.secondaryText
            }
        }
    }
}
