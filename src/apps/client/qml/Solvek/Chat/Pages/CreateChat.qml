import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.Chat.Components

// The settings of a new group or channel: title, description and access. The host creates
// the chat with them (`next`) or goes one page back (`back`).
Page {
    id: page

    property bool isChannel: false
    // Contact ids of the chosen members (a group's are listed below).
    property var contacts: []
    readonly property string topic: titleField.text.trim()
    readonly property string description: descriptionField.text.trim()
    property alias avatarPath: avatarEditor.avatarPath
    readonly property bool isPublic: access.isPublic
    readonly property bool isChannelOpen: access.isChannelOpen
    readonly property bool canProceed: topic !== ""

    signal back
    signal next

    objectName: "createChatPage"
    Accessible.name: title
    title: isChannel ? qsTr("Создание канала") : qsTr("Создание группового чата")

    background: Rectangle {
        color: Theme.colors.primarySurface
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 36
        width: Math.min(500, page.width - 2 * Theme.largeSpacing)
        spacing: 20

        RowLayout {
            Layout.fillWidth: true

            Button {
                objectName: "createChatBack"
                flat: true
                text: qsTr("Назад")
                Accessible.name: text
                onClicked: page.back()
            }

            Label {
                Layout.fillWidth: true
                // A narrow window must not push the title over the buttons: it takes two lines.
                wrapMode: Text.WordWrap
                text: page.title
                font: Theme.fonts.wizardHeader
                color: Theme.colors.text
            }

            Button {
                objectName: "createChatNext"
                Layout.preferredWidth: 114
                enabled: page.canProceed
                highlighted: true
                text: page.isChannel ? qsTr("Далее") : qsTr("Создать")
                Accessible.name: text
                onClicked: page.next()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.largeSpacing

            AvatarEditor {
                id: avatarEditor

                Layout.preferredWidth: 88
                Layout.preferredHeight: 88
            }

            TextField {
                id: titleField

                objectName: "createChatTitle"
                Layout.fillWidth: true
                focus: true
                maximumLength: 64
                placeholderText: page.isChannel ? qsTr("Название канала") : qsTr("Название чата")
                Accessible.name: placeholderText
            }
        }

        TextArea {
            id: descriptionField

            objectName: "createChatDescription"
            Layout.fillWidth: true
            Layout.preferredHeight: 88
            wrapMode: TextEdit.Wrap
            placeholderText: page.isChannel ? qsTr("Описание канала") : qsTr("Описание чата")
            Accessible.name: placeholderText
            onTextChanged: if (length > 255) remove(255, length)
        }

        ChatAccessEditor {
            id: access

            Layout.fillWidth: true
            isChannel: page.isChannel
        }

        Label {
            visible: page.isChannel
            text: qsTr("Настройки можно поменять позже")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }

        Label {
            objectName: "createChatMemberCount"
            visible: !page.isChannel
            text: qsTr("%n участников", "", page.contacts.length)
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
            Accessible.name: text
        }
    }
}
