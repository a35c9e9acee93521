pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A room of the list: name, number, people now in the room out of its places, a lock when
// it asks for a PIN; its menu calls the room or asks for a call-back.
ItemDelegate {
    id: delegate

    required property int index
    // The room's roles: text, roomNumber, participants, activeParticipants, hasPinCode,
    // contact, creator, availableForEmployees, availableForExternal.
    required property var model

    signal callRequested(var contact)
    signal callBackRequested(var contact)

    objectName: "room_" + delegate.model.roomNumber
    width: ListView.view ? ListView.view.width : implicitWidth
    highlighted: ListView.isCurrentItem
    text: delegate.model.text
    Accessible.name: delegate.model.text
    Accessible.role: Accessible.ListItem

    contentItem: RowLayout {
        spacing: Theme.spacing

        Column {
            Layout.fillWidth: true
            Label {
                width: parent.width
                text: delegate.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.bold: true
            }
            Label {
                text: delegate.model.roomNumber + (delegate.model.hasPinCode ? " 🔒" : "")
                textFormat: Text.PlainText
                color: Theme.colors.secondaryText
            }
        }
        Label {
            text: delegate.model.activeParticipants + "/" + delegate.model.participants
            color: delegate.model.activeParticipants > 0 ? Theme.colors.accent : Theme.colors.secondaryText
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }

    Menu {
        id: menu

        objectName: "roomMenu"

        MenuItem {
            objectName: "roomMenuCall"
            text: qsTr("Позвонить")
            Accessible.name: text
            onTriggered: delegate.callRequested(delegate.model.contact)
        }
        MenuItem {
            objectName: "roomMenuCallBack"
            text: qsTr("Заказать обратный звонок")
            Accessible.name: text
            onTriggered: delegate.callBackRequested(delegate.model.contact)
        }
    }
}
