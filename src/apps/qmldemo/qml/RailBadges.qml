import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Kavro.Theme
import Solvek.MainWindow.Pages

// The rail's buttons with their badges: three unread chats, ten or more missed calls.
Window {
    width: 64
    height: 200
    color: Theme.colors.sidebar

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: Theme.largeSpacing
        spacing: Theme.spacing

        RailButton {
            Layout.alignment: Qt.AlignHCenter
            iconName: "icons/chat"
            toolTip: "Чаты"
            badge: "3"
            checked: true
        }

        RailButton {
            Layout.alignment: Qt.AlignHCenter
            iconName: "icons/contacts"
            toolTip: "Контакты"
        }

        RailButton {
            Layout.alignment: Qt.AlignHCenter
            iconName: "icons/call-log"
            toolTip: "Звонки"
            badge: "!"
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
