import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components

// A file of a message: its name, size or transfer state and the download or open button.
RowLayout {
    id: root

    property string messageId
    property string fileName
    property string statusText
    property bool downloaded: false
    property bool downloading: false
    property real progress: 0

    signal openRequested()
    signal downloadRequested()

    spacing: Theme.spacing

    IconButton {
        objectName: "fileButton_" + root.messageId
        name: root.downloaded ? "icons/folder" : "icons/download"
        toolTip: root.downloaded ? qsTr("Открыть файл") : qsTr("Скачать файл")
        Accessible.name: (root.downloaded ? qsTr("Открыть файл ") : qsTr("Скачать файл "))
            + root.fileName
        enabled: !root.downloading
        onClicked: root.downloaded ? root.openRequested() : root.downloadRequested()
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.tinySpacing

        Text {
            Layout.fillWidth: true
            text: root.fileName
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            color: Theme.colors.text
            font: Theme.fonts.text
        }

        Text {
            Layout.fillWidth: true
            visible: !root.downloading
            text: root.statusText
            textFormat: Text.PlainText
            color: Theme.colors.secondaryText
            font: Theme.fonts.smallText
        }

        ProgressBar {
            Layout.fillWidth: true
            visible: root.downloading
            value: root.progress
        }
    }
}
