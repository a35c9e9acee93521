import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// The page while there are no lists yet.
Rectangle {
    id: root

    signal create

    objectName: "smsWelcome"
    color: Theme.colors.primarySurface

    ColumnLayout {
        anchors.centerIn: parent
        spacing: Theme.largeSpacing

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("SMS-рассылки")
            font: Theme.fonts.title
            color: Theme.colors.text
        }

        Label {
            Layout.alignment: Qt.AlignHCenter
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Расскажите клиентам о новинках, акциях<br> и специальных предложениях.")
            textFormat: Text.StyledText
            Accessible.name: TextHelpers.plainText(text)
            color: Theme.colors.secondaryText
        }

        Button {
            objectName: "smsWelcomeCreate"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Создать рассылку")
            highlighted: true
            Accessible.name: text
            onClicked: root.create()
        }
    }
}
