import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The selected room: its name and size, the call button, its settings, who is in it now
// and its recent calls.
Flickable {
    id: card

    property string name
    property string roomNumber
    property string creator
    property int participants
    property bool hasPinCode
    property bool availableForEmployees
    property bool availableForExternal
    property var contactsInRoom: []
    property var contact: null
    readonly property alias people: people
    readonly property alias recentCalls: recentCalls

    signal callRequested

    objectName: "roomCard"
    contentHeight: column.implicitHeight
    clip: true
    onRoomNumberChanged: contentY = 0

    Column {
        id: column

        width: card.width
        spacing: Theme.largeSpacing
        padding: Theme.largeSpacing

        Row {
            spacing: Theme.spacing
            width: parent.width - 2 * parent.padding

            Column {
                width: parent.width - callButton.width - parent.spacing
                Label {
                    objectName: "roomCardName"
                    width: parent.width
                    text: card.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.fonts.emptyChatTitle
                    Accessible.name: card.name
                }
                Label {
                    text: qsTr("Комната на %n человек", "", card.participants)
                    color: Theme.colors.secondaryText
                }
            }
            RoundButton {
                id: callButton

                objectName: "roomCardCall"
                icon.name: "icons/call"
                text: qsTr("Позвонить")
                display: AbstractButton.IconOnly
                ToolTip.visible: hovered
                ToolTip.text: text
                Accessible.name: text
                onClicked: card.callRequested()
            }
        }

        RoomCardRow {
            objectName: "roomCardNumber"
            width: parent.width - 2 * parent.padding
            caption: qsTr("Номер комнаты")
            value: card.roomNumber
        }
        RoomCardRow {
            objectName: "roomCardCreator"
            width: parent.width - 2 * parent.padding
            caption: qsTr("Комнату создал")
            value: card.creator
        }
        RoomCardRow {
            objectName: "roomCardAudience"
            width: parent.width - 2 * parent.padding
            caption: qsTr("Могут войти")
            value: card.availableForEmployees && card.availableForExternal
                ? qsTr("Внешние абоненты и сотрудники")
                : card.availableForEmployees ? qsTr("Сотрудники")
                : card.availableForExternal ? qsTr("Внешние абоненты") : ""
        }
        RoomCardRow {
            objectName: "roomCardPin"
            width: parent.width - 2 * parent.padding
            caption: qsTr("При входе пин-код")
            value: card.hasPinCode ? qsTr("Запрашивать") : qsTr("Не запрашивать")
        }
        RoomPeople {
            id: people

            width: parent.width - 2 * parent.padding
            contacts: card.contactsInRoom
        }
        RecentCallsList {
            id: recentCalls

            width: parent.width - 2 * parent.padding
            contact: card.contact
        }
    }
}
