import QtQuick
import QtQuick.Window
import Demo.Contacts
import Kavro.Theme
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Conversations

// A group chat's messages and what is done with them: "menu" opens a message's menu with every
// entry, "selection" shows two selected messages over the selection panel, "delete" asks how
// to delete an own message, "pin" asks whether to pin one with a notice, "forward" lists
// the colleagues to forward it to, "pinned" shows the page of the pinned messages,
// "shared" the chat's shared files (none yet), "search" the search in the chat at its first
// of two matches and "reactions" a message's quick reaction picker, opened from its button.
// Over the demo's signed-in chat `chat`: "strip" shows its pinned messages' strip above the
// messages, "shared-files" and "shared-links" its shared files and links.
Window {
    id: window

    property string scene: "menu"
    readonly property bool selecting: window.scene === "selection"
    // The signed-in chat the strip and the shared lists read (the demo's project chat).
    property string chat: "c-project"
    readonly property bool strip: window.scene === "strip"
    readonly property bool pinned: window.scene === "pinned"
    // The scene's lists have their rows: a picture waits for them.
    readonly property bool sceneLoaded: window.strip || window.pinned ? pinnedStrip.count > 0
        : window.scene === "shared-files" ? sharedDialog.filesModel.count > 0
        && !sharedDialog.filesModel.busy
        : window.scene === "shared-links" ? sharedDialog.linksModel.count > 0
        && !sharedDialog.linksModel.busy
        : true

    width: 720
    height: 560
    color: Theme.colors.background

    // Opens the scene's dialog once the window is shown and settled (the demo calls it):
    // a popup opened while the window is still being exposed was not always drawn.
    function openScene() {
        if (window.scene === "delete")
            deleteDialog.open()
        else if (window.scene === "reactions") {
            const button = window.find(window.contentItem, "react_203")
            if (button)
                button.clicked()
        }
        else if (window.scene === "shared")
            sharedDialog.open()
        else if (window.strip || window.pinned)
            pinnedStrip.setConversation(window.chat)
        else if (window.scene === "shared-files" || window.scene === "shared-links") {
            sharedDialog.accountId = window.chat
            sharedDialog.currentTab = window.scene === "shared-links" ? 1 : 0
            sharedDialog.open()
        }
    }

    // The item named `name` under `item`, or null.
    function find(item: Item, name: string): Item {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = window.find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // The rows' list, bound to no chat: nothing they ask of it happens in a picture.
    MessageListModel {
        id: sink
    }

    PinnedMessagesPanel {
        id: pinnedStrip

        x: 10
        y: 10
        width: 620
        // The pinned page reads its model too, and covers it.
        visible: window.strip && pinnedStrip.count > 0
        chatType: Utils.Group
    }

    Column {
        x: 10
        y: window.strip ? pinnedStrip.y + pinnedStrip.height + Theme.smallSpacing : 10
        width: 620
        spacing: Theme.smallSpacing

        ChatEventDelegate {
            width: parent.width
            index: 3
            identifier: "date"
            type: MessageKind.Section
            text: "Сегодня"
            model: ({})
            messages: sink
        }
        ChatMessageDelegate {
            width: parent.width
            index: 2
            identifier: "201"
            type: MessageKind.Text
            text: "Итоги встречи разошлю к вечеру"
            multiUser: true
            messages: sink
            selectionActive: window.selecting
            model: ({ outgoing: false, first: true, sender: "Боб Бейкер", time: "09:40",
                    reactions: [], selected: window.selecting })
        }
        ChatMessageDelegate {
            width: parent.width
            index: 1
            identifier: "202"
            type: MessageKind.Text
            text: "Спасибо! Закреплю, чтобы не потерять"
            multiUser: true
            messages: sink
            selectionActive: window.selecting
            model: ({ outgoing: true, status: 3, time: "09:42", reactions: [],
                    replyName: "Боб Бейкер", replyText: "Итоги встречи разошлю к вечеру",
                    selected: window.selecting })
        }
        ChatMessageDelegate {
            width: parent.width
            index: 0
            identifier: "203"
            type: MessageKind.Text
            text: "Кто забронирует переговорную?"
            multiUser: true
            messages: sink
            selectionActive: window.selecting
            model: ({ outgoing: false, first: true, sender: "Кэрол Карпентер", time: "09:51",
                    reactions: [], selected: false, allowReaction: window.scene === "reactions" })
        }
    }

    SearchPanel {
        id: searchPanel

        x: 10
        y: window.height - height - 10
        width: 620
        visible: window.scene === "search"
        currentMatch: 1
        totalMatches: 2
        Component.onCompleted: searchPanel.textField.text = "встреч"
    }

    PinnedMessagesPage {
        x: 10
        y: 10
        width: 620
        height: window.height - 20
        visible: window.scene === "pinned"
        model: pinnedStrip.model
        canUnpin: true
    }

    SharedFilesAndLinksDialog {
        id: sharedDialog
    }

    SelectionPanel {
        x: 10
        y: window.height - height - 10
        width: 620
        visible: window.selecting
        countOfSelectedMessages: 2
    }

    MessageContextMenu {
        id: menu

        messageId: "202"
        allowCopy: true
        allowReply: true
        allowSelect: true
        allowPin: true
        allowForward: true
        allowEdit: true
        allowDelete: true
    }

    DeleteMessageDialog {
        id: deleteDialog

        messageId: "202"
        allowDeleteForAll: true
    }

    PinMessageDialog {
        id: pinDialog

        messageId: "202"
    }

    // Forwards to the demo's colleagues (the scene has no chat list).
    ForwardMessageDialog {
        id: forwardDialog

        onOpened: DemoContacts.bindEmployees(forwardDialog.targets)
    }

    Timer {
        interval: 100
        running: true
        onTriggered: {
            if (window.scene === "menu")
                menu.popup(window.contentItem, 420, 190)
            else if (window.scene === "pin")
                pinDialog.open()
            else if (window.scene === "forward")
                forwardDialog.open()
        }
    }
}
