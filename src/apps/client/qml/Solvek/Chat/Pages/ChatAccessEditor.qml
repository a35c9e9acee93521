import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Who finds and joins a chat: closed (by invitation) or open (found by its title), and for a
// closed channel who may invite. Choosing open lets every member invite as well.
ColumnLayout {
    id: editor

    property bool isChannel: false
    // Prefix of the controls' object names, so that two pages keep theirs apart.
    property string namePrefix: "createChat"
    readonly property bool isPublic: accessBox.currentIndex === 1
    readonly property bool isChannelOpen: isPublic || openInvitations.checked

    function setChannelOpen(on: bool) {
        if (on)
            openInvitations.checked = true
        else
            ownerInvites.checked = true
    }

    function setPublic(on: bool) {
        accessBox.currentIndex = on ? 1 : 0
    }

    spacing: 20

    Label {
        text: qsTr("Настройки доступа")
        font: Theme.fonts.smallMediumText
        color: Theme.colors.text
    }

    RowLayout {
        Layout.fillWidth: true

        Label {
            Layout.fillWidth: true
            text: qsTr("Тип")
            font: Theme.fonts.text
            color: Theme.colors.text
        }

        ComboBox {
            id: accessBox

            objectName: editor.namePrefix + "Access"
            model: [qsTr("Закрытый"), qsTr("Открытый")]
            Accessible.name: qsTr("Тип") + ": " + displayText
            onActivated: index => {
                if (index === 1)
                    editor.setChannelOpen(true)
            }
        }
    }

    Label {
        visible: editor.isChannel && !editor.isPublic
        text: qsTr("Кто может приглашать участников:")
        font: Theme.fonts.text
        color: Theme.colors.text
    }

    RadioButton {
        id: ownerInvites

        objectName: editor.namePrefix + "OwnerInvites"
        visible: editor.isChannel && !editor.isPublic
        checked: true
        text: qsTr("Владелец и администратор")
        Accessible.name: text
    }

    RadioButton {
        id: openInvitations

        objectName: editor.namePrefix + "AllInvite"
        visible: editor.isChannel && !editor.isPublic
        text: qsTr("Все участники")
        Accessible.name: text
    }
}
