import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Core

// One call of the side panel: its avatar, duration and a held or transferring mark; a click
// opens what can be done with the call.
ItemDelegate {
    id: row

    property string title
    property string subtitle
    property string avatarText
    // The contact's picture, when the address book knows one.
    property string photoId
    property string photoContactId
    // A number without an address-book contact shows the unknown person's picture.
    property bool known: true
    property string durationText
    property bool held: false
    property bool transferred: false
    property bool canContinue: false
    property bool canAnswer: false
    property bool canJoin: false

    signal continueRequested()
    signal answerRequested()
    signal dropRequested()
    signal joinRequested()

    function closeMenu() {
        menu.close()
    }

    width: Theme.scale(80)
    padding: Theme.smallSpacing
    Accessible.name: row.title
    Accessible.description: row.durationText
    onClicked: menu.popup(row, row.width, 0)

    contentItem: ColumnLayout {
        spacing: Theme.tinySpacing

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Theme.scale(48)
            implicitHeight: Theme.scale(48)

            ChatAvatar {
                objectName: "callsPanelAvatar"
                anchors.fill: parent
                avatarSize: parent.width
                visible: row.known
                contactId: row.photoContactId
                avatarId: row.photoId
                initials: row.avatarText
            }

            Image {
                objectName: "unknownContact"
                anchors.fill: parent
                visible: !row.known
                source: visible ? Config.path.image("dialer/unknown_contact.svg") : ""
                sourceSize.width: width
                sourceSize.height: height
            }

            Image {
                objectName: "callMark"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: Theme.smallIconSize
                height: width
                visible: row.held || row.transferred
                source: Config.path.image(row.transferred ? "dialer/call_transfered.svg"
                                                          : "dialer/call_paused.svg")
                sourceSize.width: width
                sourceSize.height: height
            }
        }

        Label {
            objectName: "callsPanelDuration"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: row.durationText
            textFormat: Text.PlainText
            // "Входящий вызов" takes two lines in the narrow panel.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
    }

    Menu {
        id: menu

        objectName: "callsPanelMenu"
        // A menu is no item: its title is what a screen reader names it by.
        title: row.title

        MenuItem {
            objectName: "callsPanelMenuHeader"
            enabled: false
            text: row.subtitle !== "" ? row.title + "\n" + row.subtitle : row.title
            Accessible.name: row.title
        }
        MenuItem {
            objectName: "callsPanelContinue"
            text: qsTr("Продолжить разговор")
            Accessible.name: text
            enabled: row.canContinue
            onTriggered: row.continueRequested()
        }
        MenuItem {
            objectName: "callsPanelAnswer"
            text: qsTr("Ответить")
            Accessible.name: text
            enabled: row.canAnswer
            onTriggered: row.answerRequested()
        }
        MenuItem {
            objectName: "callsPanelDrop"
            text: qsTr("Завершить разговор")
            Accessible.name: text
            onTriggered: row.dropRequested()
        }
        MenuItem {
            objectName: "callsPanelJoin"
            text: qsTr("Соединить с активным вызовом")
            Accessible.name: text
            visible: row.canJoin
            height: visible ? implicitHeight : 0
            onTriggered: row.joinRequested()
        }
    }
}
