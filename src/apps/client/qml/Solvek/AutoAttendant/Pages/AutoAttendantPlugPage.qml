import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// While the chat session is down: a busy indicator; when the service's rules cannot be shown
// here: the way to the web account.
Item {
    id: page

    property bool autoAttendantAccess: false
    property bool connectionLost: true

    objectName: "autoAttendantPlug"

    Promotions {
        id: promotions
    }

    BusyIndicator {
        objectName: "autoAttendantWaiting"
        anchors.centerIn: parent
        running: page.connectionLost
        visible: page.connectionLost
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(page.width - 2 * Theme.hugeSpacing, Theme.scale(420))
        visible: !page.connectionLost
        spacing: Theme.largeSpacing

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Необходимо произвести настройку Автосекретаря в Личном кабинете KAVRO VOZAZE")
        }
        Button {
            objectName: "autoAttendantWebAccount"
            Layout.alignment: Qt.AlignHCenter
            text: page.autoAttendantAccess ? qsTr("Настроить в Личном кабинете")
                                           : qsTr("Посмотреть в Личном кабинете")
            Accessible.name: text
            onClicked: promotions.activateAutoAttendantLink()
        }
    }
}
