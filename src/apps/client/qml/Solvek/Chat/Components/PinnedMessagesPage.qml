pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Conversations

// Every pinned message of the chat as the message view shows them, newest at the bottom:
// a click goes to the message in the chat; selected messages are copied, forwarded or
// unpinned; all of them can be unpinned at once.
Rectangle {
    id: page

    // The strip's pinned messages.
    property PinnedMessagesModel model: null
    // The user may change the pins here.
    property bool canUnpin: false
    readonly property int count: page.model ? page.model.pinnedCount : 0

    signal back()
    signal goToMessage(string sid)
    signal forwardRequested(string messageId, int rowHint)
    signal forwardSelectionRequested()
    // The pin dialog asks first; the page then calls the model.
    signal unpinRequested(string messageId, int rowHint)
    signal unpinSelectionRequested()
    signal unpinAllRequested()

    objectName: "pinnedPage"
    color: Theme.colors.background
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Закреплённые сообщения")

    // The pins are gone: nothing is left to show here.
    onCountChanged: {
        if (page.visible && page.count === 0)
            page.back()
    }
    onVisibleChanged: {
        if (!page.visible && page.model)
            page.model.clearSelection()
    }

    // What the rows share and ask the page for: a tap goes to the message in the chat.
    MessageRowHost {
        id: rowHost

        messages: page.model
        multiUser: page.model ? page.model.isMultiUser : false
        selectionActive: page.model !== null && page.model.selectionMode === Utils.Active
        opensOnTap: true
        onOpenRequested: messageId => page.goToMessage(messageId)
        onForwardRequested: (messageId, rowHint) => page.forwardRequested(messageId, rowHint)
        onPinRequested: (messageId, rowHint, pin) => {
            if (!pin)
                page.unpinRequested(messageId, rowHint)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.scale(48)
            Layout.leftMargin: Theme.spacing
            Layout.rightMargin: Theme.largeSpacing
            spacing: Theme.spacing

            IconButton {
                objectName: "pinnedPageBack"
                name: "icons/back"
                toolTip: qsTr("Назад")
                Accessible.name: toolTip
                onClicked: page.back()
            }

            Label {
                objectName: "pinnedPageTitle"
                Layout.fillWidth: true
                text: qsTr("Закреплённые сообщения") + " (" + page.count + ")"
                font: Theme.fonts.boldInputControl
                color: Theme.colors.text
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            ClickableLabel {
                objectName: "pinnedPageSelect"
                visible: page.model !== null && page.model.selectionMode !== Utils.Active
                text: qsTr("Выбрать")
                onClicked: page.model.selectionMode = Utils.Active
            }

            ClickableLabel {
                objectName: "pinnedPageCancelSelection"
                visible: page.model !== null && page.model.selectionMode === Utils.Active
                text: qsTr("Отмена")
                onClicked: page.model.clearSelection()
            }
        }

        ListView {
            id: list

            objectName: "pinnedPageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.model
            verticalLayoutDirection: ListView.BottomToTop
            spacing: Theme.smallSpacing
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Закреплённые сообщения")
            ScrollBar.vertical: ScrollBar {}

            delegate: MessageDelegateChooser {
                host: rowHost
            }
        }

        SelectionPanel {
            Layout.fillWidth: true
            visible: page.model !== null && page.model.selectionMode === Utils.Active
            pinMode: true
            deleteVisible: false
            countOfSelectedMessages: page.model ? page.model.countOfSelectedMessages : 0
            onCountOfSelectedMessagesChanged: {
                if (!page.model)
                    return
                allowForward = page.model.checkSelectionAllowForward()
                allowPin = page.model.checkSelectionAllowPin()
            }
            onForwardMessages: page.forwardSelectionRequested()
            onUnpinMessages: page.unpinSelectionRequested()
            onCopyTextFromMessages: {
                page.model.copySelection()
                page.model.clearSelection()
            }
        }

        Button {
            objectName: "pinnedPageUnpinAll"
            Layout.fillWidth: true
            Layout.margins: Theme.spacing
            visible: page.canUnpin && page.model !== null && page.model.selectionMode !== Utils.Active
            flat: true
            text: qsTr("Открепить все сообщения")
            Accessible.name: text
            onClicked: page.unpinAllRequested()
        }
    }
}
