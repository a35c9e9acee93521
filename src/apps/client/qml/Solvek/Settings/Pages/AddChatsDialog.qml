pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Folders

// "Добавить": the chats that may join the folder, found by name or number, picked with
// check boxes and added in the order they were picked.
Dialog {
    id: dialog

    property FolderComposerVM composer: null
    // The picked identifiers in the order of picking.
    property var selection: []

    function toggle(identifier: string) {
        const picked = dialog.selection.slice()
        const at = picked.indexOf(identifier)
        if (at >= 0)
            picked.splice(at, 1)
        else
            picked.push(identifier)
        dialog.selection = picked
    }

    function finish() {
        const picked = dialog.selection
        for (const identifier of picked)
            dialog.composer.AddChat(identifier)
        dialog.selection = []
        dialog.close()
    }

    function search(text: string) {
        if (dialog.composer)
            dialog.composer.availableChatsForSearch.SearchChat(text)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    // Smaller in a window lower or narrower than the dialog.
    width: Math.min(Scaling.scale(480), parent ? parent.width - 2 * Theme.largeSpacing : Scaling.scale(480))
    height: Math.min(Scaling.scale(560), parent ? parent.height - 2 * Theme.largeSpacing : Scaling.scale(560))
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    title: qsTr("Добавить")
    onAboutToShow: {
        dialog.selection = []
        searchField.text = ""
        dialog.search("")
    }

    header: RowLayout {
        spacing: Theme.spacing

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.largeSpacing
            Layout.topMargin: Theme.spacing
            text: dialog.title
            font: Theme.fonts.title
        }
        IconButton {
            objectName: "addChatsClose"
            Layout.topMargin: Theme.spacing
            Layout.rightMargin: Theme.spacing
            icon.name: "icons/close-enable"
            toolTip: qsTr("Закрыть")
            Accessible.name: toolTip
            onClicked: dialog.close()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        TextField {
            id: searchField

            objectName: "addChatsSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Номер или имя")
            Accessible.name: placeholderText
            onTextChanged: dialog.search(searchField.text)
        }
        Label {
            text: qsTr("Чаты и каналы")
            color: Theme.colors.secondaryText
        }
        ListView {
            id: offer

            objectName: "addChatsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialog.composer ? dialog.composer.availableChatsForSearch : null
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Чаты и каналы")
            delegate: ItemDelegate {
                id: offerRow

                required property string identifier
                required property string topic
                required property string initials
                required property string avatarId
                required property int status
                required property int chatType
                required property var smsNumbers
                required property string contactNumber
                readonly property bool picked: dialog.selection.indexOf(offerRow.identifier) >= 0
                readonly property string number: offerRow.smsNumbers && offerRow.smsNumbers.length > 0
                    ? offerRow.smsNumbers[0]
                    : offerRow.contactNumber.replace(/\D/g, "").length >= 7 ? offerRow.contactNumber : ""

                objectName: "addChatsRow_" + offerRow.topic
                width: offer.width
                height: 52
                Accessible.role: Accessible.CheckBox
                Accessible.name: offerRow.topic
                Accessible.checkable: true
                Accessible.checked: offerRow.picked
                onClicked: dialog.toggle(offerRow.identifier)
                contentItem: Item {
                    implicitHeight: 40

                    RowLayout {
                        anchors.fill: parent
                        spacing: Theme.spacing

                        ChatAvatar {
                            avatarSize: 36
                            initials: offerRow.initials
                            avatarId: offerRow.avatarId
                            contactId: offerRow.identifier
                            status: offerRow.status
                            type: offerRow.chatType
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                Layout.fillWidth: true
                                text: offerRow.topic
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                            }
                            Label {
                                visible: offerRow.number !== ""
                                text: offerRow.number
                                textFormat: Text.PlainText
                                font: Theme.fonts.description
                                color: Theme.colors.secondaryText
                            }
                        }
                        CheckBox {
                            // Only its box: no text takes room at the row's end.
                            Layout.preferredWidth: implicitIndicatorWidth + leftPadding + rightPadding
                            objectName: "addChatsCheck_" + offerRow.topic
                            checked: offerRow.picked
                            Accessible.name: offerRow.topic
                            onClicked: dialog.toggle(offerRow.identifier)
                        }
                    }
                }
            }
        }
    }

    footer: RowLayout {
        spacing: Theme.spacing
        layoutDirection: Qt.RightToLeft

        Button {
            objectName: "addChatsDone"
            Layout.margins: Theme.spacing
            text: qsTr("Готово")
            highlighted: true
            enabled: dialog.selection.length > 0
            Accessible.name: text
            onClicked: dialog.finish()
        }
        Button {
            objectName: "addChatsCancel"
            Layout.topMargin: Theme.spacing
            Layout.bottomMargin: Theme.spacing
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.close()
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
