import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme

// A row of the address book: avatar with presence, the name and the status line.
ItemDelegate {
    id: row

    required property int index
    // Every role of the row; the card reads the current row's.
    required property var model
    readonly property string identifier: model.identifier
    readonly property string name: model.name
    readonly property int status: model.status
    readonly property string statusDescription: model.statusDescription
    readonly property string avatarId: model.avatarId
    readonly property string initials: model.initials
    readonly property bool favorite: model.favorite

    readonly property bool promo: identifier.startsWith("__promo_")

    signal rightClicked

    objectName: "contactRow_" + identifier
    width: ListView.view ? ListView.view.width : Theme.implicitDelegateWidth
    height: promo ? 0 : Theme.implicitDelegateHeight
    visible: !promo
    Accessible.name: name

    background: Rectangle {
        color: row.highlighted ? Theme.colors.listItemSelected
            : row.hovered || row.visualFocus ? Theme.colors.listItemHover : "transparent"
    }

    contentItem: Row {
        spacing: Theme.spacing

        ChatAvatar {
            anchors.verticalCenter: parent.verticalCenter
            contactId: row.identifier
            avatarId: row.avatarId
            initials: row.initials
            status: row.status
            showStatus: true
            statusBorderColor: row.highlighted ? Theme.colors.listItemSelected
                : Theme.colors.listSurface
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - Theme.avatarSize - Theme.spacing

            Label {
                width: parent.width
                text: row.name
                font: Theme.fonts.text
                color: Theme.colors.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            Label {
                width: parent.width
                visible: row.statusDescription !== ""
                text: row.statusDescription
                font: Theme.fonts.verySmallText
                color: Theme.colors.darkGrey
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: row.rightClicked()
    }
}
