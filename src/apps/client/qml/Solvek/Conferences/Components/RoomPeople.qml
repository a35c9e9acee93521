pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme
import Solvek.Conferences

// The contacts now in a room, shown while there are any.
Column {
    id: people

    property alias contacts: inRoom.contacts

    objectName: "roomPeople"
    visible: inRoom.count > 0
    spacing: Theme.smallSpacing

    ContactsInRoomModel {
        id: inRoom
    }

    Label {
        text: qsTr("Участники в данный момент")
        color: Theme.colors.secondaryText
    }
    Repeater {
        model: inRoom

        delegate: Row {
            id: person

            required property int index
            required property var model

            objectName: "roomPerson_" + index
            spacing: Theme.spacing
            Accessible.name: person.model.name
            Accessible.role: Accessible.ListItem

            ChatAvatar {
                anchors.verticalCenter: parent.verticalCenter
                contactId: person.model.contactId
                avatarId: person.model.avatarId
                initials: person.model.initials
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: person.model.name
                textFormat: Text.PlainText
            }
        }
    }
}
