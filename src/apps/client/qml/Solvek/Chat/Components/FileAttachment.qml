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
    // Still going to the service: the button cancels the sending.
    property bool sending: false
    // The sending or the download failed: the button tries again.
    property bool failed: false
    property real progress: 0

    signal openRequested()
    // The button: cancel, again, download or open, as the message's state says.
    signal actionRequested()

    readonly property string actionText: root.downloading ? qsTr("Отменить загрузку")
        : root.sending ? qsTr("Отменить отправку")
        : root.failed ? qsTr("Повторить")
        : root.downloaded ? qsTr("Открыть файл") : qsTr("Скачать файл")

    spacing: Theme.spacing

    IconButton {
        objectName: "fileButton_" + root.messageId
        name: root.downloading || root.sending ? "icons/clear"
            : root.failed ? "icons/refresh"
            : root.downloaded ? "icons/folder" : "icons/download"
        toolTip: root.actionText
        Accessible.name: root.actionText + " " + root.fileName
        onClicked: root.actionRequested()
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
            color: root.failed ? Theme.colors.accentNegative : Theme.colors.secondaryText
            font: Theme.fonts.smallText
        }

        ProgressBar {
            Layout.fillWidth: true
            visible: root.downloading
            value: root.progress
        }
    }
}
