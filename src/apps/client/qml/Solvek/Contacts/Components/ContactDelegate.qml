import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme
import Kavro.Utils

// A row of the address book: avatar with presence, the name and the status line, the part
// that matched the search marked. Promotional rows ("__promo_…") ask for their offer instead
// of being selected.
ItemDelegate {
    id: row

    required property int index
    // Every role of the row; the card reads the current row's.
    required property var model
    // A removed row's model is gone before the row is.
    readonly property string identifier: model ? model.identifier : ""
    readonly property string name: model ? model.name : ""
    readonly property string nameFilter: model && model.nameFilter || ""
    readonly property int status: model ? model.status : Utils.Undefined
    readonly property string statusDescription: model && model.statusDescription || ""
    readonly property string descriptionFilter: model && model.descriptionFilter || ""
    readonly property string avatarId: model ? model.avatarId : ""
    readonly property string initials: model && model.initials || ""
    readonly property bool favorite: model && model.favorite || false
    // The call marker is left out while a search is typed.
    property bool showTalking: true
    readonly property bool talking: showTalking && !!model && !!model.talking

    readonly property bool promo: identifier.startsWith("__promo_")
    // The selection's colour gives way to the press ripple while it spreads.
    readonly property color surface: promo ? "transparent"
        : highlighted && !ripple.running ? Theme.colors.listItemSelected
        : hovered || visualFocus ? Theme.colors.listItemHover : "transparent"

    signal rightClicked
    signal promoAddProfileRequested
    signal promoInviteContactRequested

    objectName: "contactRow_" + identifier
    width: Theme.implicitDelegateWidth
    height: Theme.implicitDelegateHeight
    Accessible.name: name
    Accessible.description: statusDescription
    onClicked: {
        if (identifier === "__promo_add_profile__")
            promoAddProfileRequested()
        else if (identifier === "__promo_invite_contact__")
            promoInviteContactRequested()
    }

    // Created at once on purpose: the row's colour reads the ripple.
    background: Rectangle { // qmllint disable deferred-property-id
        color: row.surface

        RoundSpreadingAnimation {
            id: ripple

            objectName: "contactRowRipple"
            anchors.fill: parent
            enabled: !row.promo
            pressed: row.pressed
            pressPosition: Qt.point(row.pressX, row.pressY)
        }
    }

    contentItem: Row {
        spacing: Theme.spacing

        ChatAvatar {
            anchors.verticalCenter: parent.verticalCenter
            contactId: row.identifier
            avatarId: row.avatarId
            initials: row.initials
            status: row.status
            showStatus: !row.promo
            statusBorderColor: row.surface.a > 0 ? row.surface : Theme.colors.listSurface
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - Theme.avatarSize - Theme.spacing

            Label {
                width: parent.width
                text: Utils.getHighlightedText(row.name, row.nameFilter, Theme.fonts.text,
                    Theme.colors.searchMatchBackground, width, Theme.colors.white)
                textFormat: Text.RichText
                font: Theme.fonts.text
                color: Theme.colors.text
                Accessible.name: row.name
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            Row {
                visible: row.statusDescription !== ""
                spacing: Theme.tinySpacing

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.talking
                    width: Theme.smallIconSize
                    height: Theme.smallIconSize
                    name: "icons/call"
                    color: Theme.colors.accentPositive
                }

                Label {
                    width: row.width - row.leftPadding - row.rightPadding - Theme.avatarSize
                        - Theme.spacing - (row.talking ? Theme.smallIconSize + Theme.tinySpacing : 0)
                    text: Utils.getHighlightedText(row.statusDescription, row.descriptionFilter,
                        Theme.fonts.verySmallText, Theme.colors.searchMatchBackground, width,
                        Theme.colors.white)
                    textFormat: Text.RichText
                    font: Theme.fonts.verySmallText
                    Accessible.name: row.statusDescription
                    color: Theme.colors.darkGrey
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: row.rightClicked()
    }
}
