import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The auto-attendant's introduction, shown until the user confirms it.
Item {
    id: page

    signal accept

    objectName: "autoAttendantWelcome"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(page.width - 2 * Theme.hugeSpacing, Theme.scale(420))
        spacing: Theme.largeSpacing

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Автосекретарь")
            font: Theme.fonts.emptyChatTitle
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Теперь вы сможете обрабатывать звонки от клиентов даже в отсутствие на рабочем месте. Для этого включите индивидуальные правила обработки вызовов.")
            color: Theme.colors.secondaryText
        }
        Button {
            objectName: "autoAttendantWelcomeAccept"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Понятно")
            highlighted: true
            Accessible.name: text
            onClicked: page.accept()
        }
    }
}
