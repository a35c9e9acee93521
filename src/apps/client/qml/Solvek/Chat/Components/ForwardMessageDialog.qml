pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Conversations

// Where messages (or a call record) go: the user's chats, then the employees, found by the
// search field. Choosing a row closes the dialog and names its account; closing it any other
// way cancels the forwarding.
Popup {
    id: dialog

    property string titleName: qsTr("Переслать сообщение")
    property bool clearForward: true
    // The main chat list's model, which the targets start with; the page sets it before
    // opening.
    property ConversationListModel conversationModel: null
    property real backgroundOpacity: 0
    // The forward targets, made while the dialog is open: a closed dialog holds no sorted
    // list that every change of the chats and the employees would keep in order.
    property ForwardListSortFilterProxyModel targets: null
    property string chosenAccount

    signal forwardMessagesToConversation(string account)
    signal cancelForwarding()

    objectName: "forwardMessageDialog"
    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(464)
    height: Theme.scale(512)
    padding: 0

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, dialog.backgroundOpacity)
    }

    enter: Transition {
        NumberAnimation {
            target: dialog
            property: "backgroundOpacity"
            from: 0
            to: 0.2
            duration: 200
            easing.type: Easing.OutQuad
        }
    }

    onAboutToShow: {
        if (dialog.targets)
            dialog.targets.invalidate()
        else
            dialog.targets = targetsComponent.createObject(dialog, {
                conversationModel: Qt.binding(() => dialog.conversationModel)
            })
        targetList.positionViewAtBeginning()
        searchField.forceActiveFocus()
    }

    onClosed: {
        if (!dialog.clearForward)
            dialog.forwardMessagesToConversation(dialog.chosenAccount)
        else
            dialog.cancelForwarding()
        searchField.text = ""
        dialog.chosenAccount = ""
        dialog.clearForward = true
        const made = dialog.targets
        dialog.targets = null
        if (made)
            made.destroy()
    }

    function accountAt(row: int): string {
        return dialog.targets ? dialog.targets.getAccount(row) : ""
    }

    function choose(row: int) {
        dialog.chosenAccount = dialog.accountAt(row)
        dialog.clearForward = dialog.chosenAccount === ""
        dialog.close()
    }

    Component {
        id: targetsComponent

        ForwardListSortFilterProxyModel {}
    }

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.scale(56)
            Layout.leftMargin: Theme.largeSpacing
            Layout.rightMargin: Theme.spacing

            Label {
                objectName: "forwardDialogTitle"
                Layout.fillWidth: true
                text: dialog.titleName
                font.bold: true
                color: Theme.colors.text
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            IconButton {
                objectName: "forwardDialogClose"
                name: "icons/clear"
                toolTip: qsTr("Закрыть пересылку")
                Accessible.name: toolTip
                onClicked: dialog.close()
            }
        }

        TextField {
            id: searchField

            objectName: "forwardSearch"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.largeSpacing
            Layout.rightMargin: Theme.largeSpacing
            placeholderText: qsTr("Поиск")
            Accessible.name: placeholderText
            onTextChanged: {
                if (dialog.targets)
                    dialog.targets.setFilter(searchField.text.trim())
            }
        }

        ListView {
            id: targetList

            objectName: "forwardTargets"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialog.targets
            currentIndex: -1
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Получатели")
            ScrollBar.vertical: ScrollBar {}

            section.property: "sectionName"
            // Each section opens with its caption: "Чаты", then "Сотрудники".
            delegate: Column {
                id: entry

                required property int index
                required property string name
                required property string identifier
                required property string avatarId
                required property string initials
                required property var status
                required property var statusDescription
                required property var isFavorite

                width: ListView.view ? ListView.view.width : 0
                // Known when the row is made: a column measures itself only once laid out, and
                // a list whose new rows have no height makes a row for every employee.
                height: (sectionLabel.visible ? sectionLabel.implicitHeight : 0) + target.implicitHeight

                Label {
                    id: sectionLabel

                    width: entry.width
                    visible: entry.ListView.section !== entry.ListView.previousSection
                    leftPadding: Theme.largeSpacing
                    topPadding: Theme.spacing
                    bottomPadding: Theme.smallSpacing
                    text: entry.ListView.section
                    font: Theme.fonts.smallText
                    color: Theme.colors.secondaryText
                }

                ItemDelegate {
                    id: target

                    objectName: "forwardTarget_" + entry.index
                    width: entry.width
                    highlighted: entry.ListView.isCurrentItem
                    Accessible.role: Accessible.Button
                    Accessible.name: entry.name
                    onHoveredChanged: {
                        if (target.hovered)
                            targetList.currentIndex = entry.index
                    }
                    onClicked: dialog.choose(entry.index)

                    contentItem: RowLayout {
                        spacing: Theme.spacing

                        ChatAvatar {
                            contactId: entry.identifier
                            avatarId: entry.avatarId
                            initials: entry.initials
                            status: entry.status === undefined ? Utils.Undefined : entry.status
                            showStatus: true
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                Layout.fillWidth: true
                                text: entry.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.colors.text
                            }

                            Label {
                                Layout.fillWidth: true
                                visible: entry.isFavorite !== true && text !== ""
                                text: entry.statusDescription || ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.fonts.smallText
                                color: Theme.colors.secondaryText
                            }
                        }
                    }
                }
            }
        }
    }
}
