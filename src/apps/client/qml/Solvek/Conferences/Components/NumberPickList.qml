pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme
import Kavro.Utils

// One tab of the participants dialog: a number per row with its owner, ticked when chosen.
// A row not yet ticked cannot be ticked once no place is left.
ListView {
    id: list

    property bool placesLeft: true
    property string highlight

    signal toggled(int row)

    clip: true
    Accessible.role: Accessible.List

    delegate: CheckDelegate {
        id: row

        required property int index
        // The number roles: text, number, identifier, avatarId, status, initials, selected.
        required property var model

        objectName: "participant_" + row.model.normalizedNumber
        width: ListView.view ? ListView.view.width : implicitWidth
        checked: !!row.model.selected
        enabled: checked || list.placesLeft
        text: row.model.text
        Accessible.name: row.model.text + " " + row.model.number
        Accessible.role: Accessible.CheckBox
        onClicked: list.toggled(row.index)

        contentItem: Row {
            spacing: Theme.spacing

            ChatAvatar {
                anchors.verticalCenter: parent.verticalCenter
                contactId: String(row.model.identifier)
                avatarId: row.model.avatarId || ""
                initials: row.model.initials || ""
                status: row.model.status === undefined ? Utils.Undefined : row.model.status
                showStatus: row.model.status !== undefined && row.model.status !== Utils.Undefined
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Label {
                    text: Utils.getHighlightedText(row.model.text, list.highlight, Theme.fonts.text,
                        Theme.colors.searchMatchBackground, list.width, Theme.colors.white)
                    textFormat: Text.RichText
                    elide: Text.ElideRight
                }
                Label {
                    text: row.model.number
                    textFormat: Text.PlainText
                    color: Theme.colors.secondaryText
                }
            }
        }
    }
}
