import QtQuick
import QtQuick.Controls
import Kavro.Glue
import Kavro.Theme
import Solvek.Settings

// The video-meetings section of earlier versions: meetings moved to the meetings tab, so
// the page only leads there.
Item {
    id: page

    objectName: "videoConferencesPage"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.largeSpacing, Theme.scale(420))
        spacing: Theme.largeSpacing

        Label {
            objectName: "videoConferencesMoved"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Создать или подключиться к видеовстрече теперь можно в разделе Встречи")
            font: Theme.fonts.title
            Accessible.name: text
        }
        Button {
            objectName: "goToConferences"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Перейти в раздел Встречи")
            highlighted: true
            Accessible.name: text
            onClicked: UiGlue.changeTab(Settings.MainWindowTab_Conferences)
        }
    }
}
