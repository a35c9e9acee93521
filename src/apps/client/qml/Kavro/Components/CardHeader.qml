import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// The head of a contact or chat card: a large avatar, title and description, tools.
Pane {
    id: card

    property string title
    property string description
    property bool readOnly: true
    property bool edit: false
    property string avatarId
    property string initials
    property color color: Theme.colors.accentPositive
    property string contactId
    property int avatarSize: 88
    property int status: Utils.Undefined
    property bool showStatus: false
    property int type: Utils.Private
    property string avatarImage
    property int avatarImageSize: 0
    property alias toolBar: toolBarPane.contentItem
    property alias toolBarLayout: toolRow
    property int toolBarSpacing: Theme.spacing

    signal clicked

    state: edit ? "edit" : readOnly ? "readOnly" : "view"
    topPadding: Theme.largeSpacing
    bottomPadding: Theme.largeSpacing
    leftPadding: Theme.hugeSpacing
    rightPadding: Theme.hugeSpacing
    background: null

    states: [
        State {
            name: "readOnly"
        },
        State {
            name: "view"
        },
        State {
            name: "edit"
        }
    ]

    // Created at once on purpose: the control's own aliases and bindings reach into it.
    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: Theme.largeSpacing

        ChatAvatar {
            avatarSize: card.avatarSize
            avatarId: card.avatarId
            initials: card.initials
            initialsFont: Theme.fonts.largeAvatarInitials
            color: card.color
            contactId: card.contactId
            status: card.status
            showStatus: card.showStatus
            type: card.type
            imagePath: card.avatarImage
            imageSize: card.avatarImageSize > 0 ? card.avatarImageSize : 0.7 * avatarSize
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.smallSpacing
            visible: card.state !== "edit"

            Label {
                Layout.fillWidth: true
                text: card.title
                font: Theme.fonts.normalTitle
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }

            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.description
                font: Theme.fonts.inputControl
                color: Theme.colors.darkGrey
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }

        EditableLabel {
            Layout.fillWidth: true
            visible: card.state === "edit"
            text: card.title
            validator: RegularExpressionValidator {
                regularExpression: /.+/
            }
            onTextEdited: card.title = text
        }

        Pane {
            id: toolBarPane

            Layout.rightMargin: 21
            padding: 0

            background: Rectangle {
                color: Theme.colors.primarySurface
            }

            // Created at once on purpose: the control's own aliases and bindings reach into it.
            contentItem: Row { // qmllint disable deferred-property-id
                id: toolRow

                spacing: card.toolBarSpacing
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        z: -1
        enabled: card.state === "view"
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clicked()
    }
}
