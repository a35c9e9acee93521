import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A row of a contact picker: a check box with avatar, name and number.
ItemDelegate {
    id: row

    required property var model
    property string initials

    height: Theme.implicitDelegateHeight
    leftPadding: Theme.largeSpacing

    // Created at once on purpose: the control's own aliases and bindings reach into it.
    contentItem: CheckBox { // qmllint disable deferred-property-id
        id: box

        checked: row.checked

        contentItem: Row {
            leftPadding: box.indicator.width + box.spacing
            spacing: Theme.spacing

            Avatar {
                anchors.verticalCenter: parent.verticalCenter
                radius: Theme.avatarSize
                text: row.initials
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    text: row.model.name !== undefined ? row.model.name : ""
                    font: Theme.fonts.text
                    color: Theme.colors.text
                    textFormat: Text.PlainText
                }

                Text {
                    text: row.model.number !== undefined ? row.model.number : ""
                    font: Theme.fonts.verySmallText
                    color: Theme.colors.darkGrey
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
