pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Kavro.Components
import Solvek.Conversations

// One conversation's messages, newest at the bottom: the list with its day caption while it
// moves, the buttons back to the newest message and to the next unread mention, the selected
// messages' menu, the emoji panel of a reaction and the pin question. What the user does to a
// message the rows ask of the list model; what the page asks first (a dialog, the forward's
// choice) and what the view's own controls do come out as the signals below.
Item {
    id: view

    // The MessageListModel shown.
    property var model: null
    // The model is loading a page.
    property bool busy: false
    // The chat's members: the read marks tell how many of them read a message.
    property int conversationMemberCount: 0
    // The chat's unread count, on the button back to the newest messages ("0" or empty: none).
    property string notification
    // The unread messages mentioning or answering the user, from the chat list.
    property var unreadMentionsOrReplies: []
    // What the pop-ups are placed in and kept within (the page, when it is larger).
    property Item popupArea: view

    // The mentions gathered while the newest messages were out of sight, and those already
    // visited through the mention button.
    property var pendingMentions: []
    property var watchedMentions: []
    readonly property var unvisitedMentions: view.pendingMentions.filter(
        id => view.watchedMentions.indexOf(id) < 0)

    readonly property alias list: list
    // The emoji panel the reactions pick from; the page's composer opens it as well.
    readonly property alias emojiPanel: emojiPanel
    readonly property alias emojiHandler: emojiPanel.emojiHandler

    // The list's own state, as the page reads it.
    readonly property alias contentY: list.contentY
    readonly property alias atYEnd: list.atYEnd
    readonly property bool atNewest: list.atYEnd && view.model !== null
        && !view.model.canFetchPrevious()

    signal itemSelectionChanged(string messageId, int rowHint, bool selected)
    signal clearSelection()
    // The selected messages (deleteMessages, forwardMessages) or one of them.
    signal deleteMessages()
    signal deleteMessage(string messageId, int rowHint)
    signal editMessage(string messageId, int rowHint)
    signal replyMessage(string messageId, int rowHint)
    signal forwardMessages()
    signal forwardMessage(string messageId, int rowHint)
    // "Сохранить как" of a file or a voice message: the page asks where.
    signal saveFileAs(string messageId, int rowHint, string fileName, bool voice)
    signal sendReaction(string messageId, int rowHint, string emoji)
    // The pin question was answered.
    signal pin(string messageId, int rowHint, bool notify)
    // The mention button goes to a message the list may not hold yet.
    signal showMessageById(string sid)

    // The identifier of the row; empty outside the rows or without a model.
    function messageIdAt(index: int): string {
        if (!view.model || index < 0 || index >= list.count)
            return ""
        return String(view.model.data(view.model.get(index), "identifier"))
    }

    function posViewAtIndex(index: int, mode: int) {
        list.positionViewAtIndex(index, mode)
    }

    function positionViewAtBeginning() {
        list.positionViewAtBeginning()
    }

    function cancelFlick() {
        list.cancelFlick()
    }

    // Asks for the newer page when the bottom of the loaded messages is near.
    function fetchPrevious() {
        if (!view.model)
            return
        // The newest end is the bottom (the list grows upwards from row 0).
        const toNewest = list.originY + list.contentHeight - list.contentY - list.height
        if (toNewest < Theme.scale(400) && view.model.canFetchPrevious())
            view.model.fetchPrevious()
    }

    // A flick of 5000 pixels a second per step towards older (up) or newer (down) messages.
    function moveUp(step: real) {
        list.flick(0, 5000 * step)
    }

    function moveDown(step: real) {
        list.flick(0, -5000 * step)
    }

    function clearSelectionCompletely() {
        view.clearSelection()
        list.currentIndex = -1
    }

    function resetMentionsAndReplies() {
        view.pendingMentions = []
        view.watchedMentions = []
    }

    // The pin question for the message: pinning (with or without a notice) or unpinning.
    function pinMessage(messageId: string, rowHint: int, pin: bool) {
        pinDialog.messageId = messageId
        pinDialog.rowHint = rowHint
        pinDialog.pin = pin
        pinDialog.unpinMultiple = false
        pinDialog.unpinIsSelection = false
        pinDialog.open()
    }

    // The first message row seen from the top of the list (day separators skipped); -1 for
    // none.
    function firstVisibleMessageRow(): int {
        let y = 0
        while (y < list.height) {
            const item = list.itemAt(list.width / 2, list.contentY + y) as MessageRow
            if (item && item.type !== MessageKind.Section)
                return item.index
            y = item ? item.y + item.height - list.contentY + 1 : y + Math.max(1, list.spacing)
        }
        return -1
    }

    // That row and where its top is in the view, to reopen the chat at the same place;
    // [-1, -1] with no message in sight.
    function getFirstVisibleMessageIndexAndShift(): var {
        const row = view.firstVisibleMessageRow()
        const item = row >= 0 ? list.itemAtIndex(row) : null
        if (!item)
            return [-1, -1]
        return [row, list.contentItem.mapToItem(view, 0, item.y).y]
    }

    function gatherMentions() {
        if (view.atNewest)
            return
        const ids = view.pendingMentions.slice()
        for (const id of view.unreadMentionsOrReplies) {
            if (ids.indexOf(id) < 0)
                ids.push(id)
        }
        view.pendingMentions = ids
    }

    // Goes to the oldest unread mention not visited yet.
    function showNextMention() {
        const next = view.unvisitedMentions
        if (next.length === 0)
            return
        view.watchedMentions = view.watchedMentions.concat([next[0]])
        view.showMessageById(next[0])
    }

    // The day of the first message seen, shown at the top while the list moves.
    function updateDayCaption() {
        const row = view.firstVisibleMessageRow()
        const day = row >= 0 ? view.model.data(view.model.get(row), "dateText") : ""
        dayCaption.text = day ? String(day) : ""
        dayCaption.shown = dayCaption.text !== ""
        dayCaptionTimer.restart()
    }

    objectName: "chatMessageView"

    onUnreadMentionsOrRepliesChanged: view.gatherMentions()
    onAtNewestChanged: view.gatherMentions()
    onBusyChanged: newerTimer.restart()

    Connections {
        target: view.model
        ignoreUnknownSignals: true

        function onFetchPreviousCheckRequested() {
            view.fetchPrevious()
        }
    }

    // What the rows share and ask the view for.
    MessageRowHost {
        id: rowHost

        messages: view.model
        multiUser: view.model ? view.model.isMultiUser : false
        memberCount: view.conversationMemberCount
        selectionActive: view.model !== null && view.model.selectionMode === Utils.Active
        onDeleteRequested: (messageId, rowHint) => view.deleteMessage(messageId, rowHint)
        onForwardRequested: (messageId, rowHint) => view.forwardMessage(messageId, rowHint)
        onSaveAsRequested: (messageId, rowHint, fileName, voice) => view.saveFileAs(messageId,
            rowHint, fileName, voice)
        onPinRequested: (messageId, rowHint, pin) => view.pinMessage(messageId, rowHint, pin)
        onSelectionMenuRequested: (row, x, y) => {
            const at = row.mapToItem(view.popupArea, x, y)
            selectionMenu.popup(view.popupArea, at.x, at.y)
        }
        onReactionPanelRequested: (messageId, rowHint, row, x, y) => {
            const area = view.popupArea
            const at = row.mapToItem(area, x, y)
            emojiPanel.reactTo = messageId
            emojiPanel.reactRow = rowHint
            emojiPanel.x = Math.max(0, Math.min(at.x, area.width - emojiPanel.width))
            emojiPanel.y = Math.max(0, Math.min(at.y, area.height - emojiPanel.height))
            emojiPanel.open()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: list

            // The newest message was in sight when the list last moved: when the list's room
            // shrinks (the selection's bar, a taller composer) or its rows grow, it is kept in
            // sight rather than covered. A move the resize itself makes does not count, nor
            // do rows measured anew while the list is being moved.
            property bool keepsNewest: true
            property real settledHeight: 0
            property real seenContentY: 0

            // How far the newest end is below the list's bottom edge (read here: the view's
            // atYEnd lags behind a resize).
            function belowNewest(): real {
                return list.originY + list.contentHeight - list.contentY - list.height
            }

            function keepNewestInSight() {
                if (list.keepsNewest && list.belowNewest() > 0.5 && !list.moving)
                    list.positionViewAtBeginning()
            }

            Layout.fillWidth: true
            Layout.fillHeight: true
            objectName: "messageList"
            clip: true
            model: view.model
            // Row 0 is the newest message: the list grows from the bottom.
            verticalLayoutDirection: ListView.BottomToTop
            spacing: Theme.smallSpacing
            // A row that scrolls out is kept for the next one of its kind rather than made
            // anew: the rows are many objects each (what an open menu or a selection of a row
            // names is dropped when it is put aside).
            reuseItems: true
            // Rows arrive in front of the current one and push it up: a highlight following it
            // would glide after it for as long as messages keep coming, drawing every frame.
            highlightFollowsCurrentItem: false
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Сообщения")
            ScrollBar.vertical: ScrollBar {}

            delegate: MessageDelegateChooser {
                host: rowHost
            }

            onContentYChanged: {
                list.seenContentY = list.contentY
                if (list.height === list.settledHeight)
                    list.keepsNewest = list.belowNewest() <= 0.5
                newerTimer.restart()
                view.updateDayCaption()
            }
            onHeightChanged: {
                list.keepNewestInSight()
                list.settledHeight = list.height
            }
            onContentHeightChanged: {
                if (list.contentY === list.seenContentY)
                    list.keepNewestInSight()
            }

            // The day of the messages passing by, gone a moment after the list stops.
            Rectangle {
                id: dayCaption

                property alias text: dayCaptionText.text
                property bool shown: false

                objectName: "dayCaption"
                anchors.top: parent.top
                anchors.topMargin: Theme.smallSpacing
                anchors.horizontalCenter: parent.horizontalCenter
                z: 2
                width: dayCaptionText.implicitWidth + 2 * Theme.spacing
                height: dayCaptionText.implicitHeight + Theme.smallSpacing
                radius: height / 2
                color: Theme.colors.primarySurface
                border.color: Theme.colors.borderField
                opacity: dayCaption.shown ? 1 : 0
                visible: opacity > 0
                Accessible.role: Accessible.StaticText
                Accessible.name: dayCaption.text

                Behavior on opacity {
                    NumberAnimation {
                        duration: 120
                    }
                }

                Text {
                    id: dayCaptionText

                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    color: Theme.colors.text
                    font: Theme.fonts.smallText
                }

                Timer {
                    id: dayCaptionTimer

                    interval: 800
                    onTriggered: dayCaption.shown = false
                }
            }

            Timer {
                id: newerTimer

                interval: 200
                onTriggered: view.fetchPrevious()
            }

            BusyIndicator {
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                running: view.busy
                visible: running
            }
        }

        // The next unread message that mentions or answers the user, and how many there are.
        IconButton {
            id: mentionButton

            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: Theme.spacing
            objectName: "nextMention"
            visible: view.unvisitedMentions.length > 0
            name: "icons/at"
            toolTip: qsTr("К упоминаниям")
            Accessible.name: toolTip
            Accessible.description: String(view.unvisitedMentions.length)
            onClicked: view.showNextMention()

            Badge {
                objectName: "nextMentionBadge"
                anchors.right: parent.right
                anchors.top: parent.top
                // A long count grows to the left, not past the view's edge.
                anchors.rightMargin: -height / 2
                anchors.topMargin: -height / 2
                text: String(view.unvisitedMentions.length)
            }
        }

        IconButton {
            id: newestButton

            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: Theme.spacing
            objectName: "scrollToNewest"
            visible: (view.model !== null && view.model.canFetchPrevious()) || !list.atYEnd
            name: "icons/arrow-down"
            toolTip: qsTr("К последним сообщениям")
            Accessible.name: toolTip
            onClicked: {
                if (view.model && view.model.canFetchPrevious())
                    view.model.resetConversation()
                list.positionViewAtBeginning()
            }

            // The chat's unread count.
            Badge {
                objectName: "scrollToNewestBadge"
                anchors.right: parent.right
                anchors.top: parent.top
                // A long count grows to the left, not past the view's edge.
                anchors.rightMargin: -height / 2
                anchors.topMargin: -height / 2
                visible: view.notification !== "" && view.notification !== "0"
                text: view.notification
            }
        }
    }

    // While messages are being selected, a press beside the bubbles starts a selection
    // dragged over the rows: every row between the first one and the one under the pointer
    // takes the first row's new state, and the rows left behind when the pointer comes back
    // get their state from before the drag. A press on a bubble goes on to the row.
    MouseArea {
        id: dragSelection

        // The row pressed, whether the drag selects or drops rows, where the press was (in
        // the list's content) and the rows selected before the drag.
        property bool dragging: false
        property int startRow: -1
        // The row last under the pointer (between two rows it stays).
        property int lastRow: -1
        property real startY: 0
        property bool selects: true
        property var before: ({})
        // The rows the drag has reached, so that it can give them back.
        property var touched: ({})
        // The pointer has left the first row (which then always takes the drag's state), or
        // moved far enough within it to count as a drag.
        property bool leftStart: false
        property bool moved: false
        property bool doubled: false

        // The selectable message row at the point of this area, or null.
        function rowAt(x: real, y: real): BaseMessageDelegate {
            const row = list.itemAt(x + list.contentX, y + list.contentY) as BaseMessageDelegate
            return row && row.selectable ? row : null
        }

        function rowSelectable(row: int): bool {
            return view.model.data(view.model.get(row), "menuSelect") === true
        }

        function setRow(row: int, selected: bool) {
            const id = view.messageIdAt(row)
            if (id !== "" && dragSelection.rowSelectable(row)
                    && view.model.isSelected(id, row) !== selected)
                view.itemSelectionChanged(id, row, selected)
        }

        // The rows from the first one to `current` take the drag's state, the others reached
        // before take back their own.
        function follow(current: int, y: real) {
            const dy = Math.abs(y + list.contentY - dragSelection.startY)
            if (current !== dragSelection.startRow)
                dragSelection.leftStart = true
            if (dragSelection.leftStart || dy >= 5)
                dragSelection.moved = true
            const low = Math.min(current, dragSelection.startRow)
            const high = Math.max(current, dragSelection.startRow)
            const touched = dragSelection.touched
            for (let r = low; r <= high; ++r)
                touched[r] = true
            for (const key of Object.keys(touched)) {
                const r = Number(key)
                let selected = dragSelection.before[r] === true
                if (r >= low && r <= high && (r !== dragSelection.startRow
                        || dragSelection.leftStart || dy >= 5))
                    selected = dragSelection.selects
                dragSelection.setRow(r, selected)
            }
        }

        function finish() {
            dragSelection.dragging = false
            list.interactive = true
        }

        x: list.x
        y: list.y
        width: list.width
        height: list.height
        enabled: rowHost.selectionActive && view.model !== null
        acceptedButtons: Qt.LeftButton
        onPressed: mouse => {
            dragSelection.doubled = false
            const row = dragSelection.rowAt(mouse.x, mouse.y)
            const at = row ? row.mapFromItem(dragSelection, mouse.x, mouse.y) : Qt.point(0, 0)
            if (!row || row.insideBubble(at.x, at.y)) {
                mouse.accepted = false
                return
            }
            const before = {}
            for (const r of view.model.getSelectedIndexes())
                before[r] = true
            dragSelection.before = before
            dragSelection.touched = {}
            dragSelection.startRow = row.index
            dragSelection.lastRow = row.index
            dragSelection.startY = mouse.y + list.contentY
            dragSelection.selects = before[row.index] !== true
            dragSelection.leftStart = false
            dragSelection.moved = false
            dragSelection.dragging = true
            list.interactive = false
        }
        onPositionChanged: mouse => {
            if (!dragSelection.dragging)
                return
            // Near the list's edges the list moves on towards older or newer rows.
            if (mouse.y < 5)
                view.moveUp(0.25)
            else if (mouse.y > dragSelection.height - 5)
                view.moveDown(0.25)
            const y = Math.max(0, Math.min(mouse.y, dragSelection.height - 1))
            const index = list.indexAt(list.width / 2 + list.contentX, y + list.contentY)
            if (index >= 0)
                dragSelection.lastRow = index
            dragSelection.follow(dragSelection.lastRow, y)
        }
        onReleased: {
            // A click without a drag turns the row over.
            if (dragSelection.dragging && !dragSelection.moved && !dragSelection.doubled) {
                const row = dragSelection.startRow
                const id = view.messageIdAt(row)
                if (id !== "")
                    dragSelection.setRow(row, !view.model.isSelected(id, row))
            }
            dragSelection.finish()
        }
        onCanceled: dragSelection.finish()
        onDoubleClicked: mouse => {
            dragSelection.doubled = true
            const row = dragSelection.rowAt(mouse.x, mouse.y)
            if (row)
                row.replyByDoubleClick()
        }
    }

    PinMessageDialog {
        id: pinDialog

        onPinMessage: notify => view.pin(pinDialog.messageId, pinDialog.rowHint, notify)
    }

    // A reaction to a message when reactTo names one; otherwise the page's composer opened
    // the panel and takes the emoji itself.
    EmojiPanel {
        id: emojiPanel

        property string reactTo: ""
        property int reactRow: -1

        parent: view.popupArea
        onEmojiClicked: characters => {
            if (emojiPanel.reactTo === "")
                return
            view.sendReaction(emojiPanel.reactTo, emojiPanel.reactRow, characters)
            emojiPanel.close()
        }
    }

    // The selected messages' actions: answer or edit the first of them, forward or delete
    // them all.
    Menu {
        id: selectionMenu

        objectName: "selectionMenu"
        margins: 0

        onAboutToShow: {
            const mcc = view.model.mccMode === true
            selectionReply.visible = view.model.checkSelectionAllowReply()
            selectionForward.visible = !mcc && view.model.checkSelectionAllowForward()
            selectionEdit.visible = view.model.checkSelectionAllowEdit()
            selectionDelete.visible = !mcc && view.model.checkSelectionAllowDelete()
        }

        MenuItem {
            id: selectionReply

            objectName: "selectionMenuReply"
            text: qsTr("Ответить")
            Accessible.name: text
            height: visible ? implicitHeight : 0
            onTriggered: {
                const rows = view.model.getSelectedIndexes()
                if (rows.length > 0)
                    view.replyMessage(view.messageIdAt(rows[0]), rows[0])
            }
        }

        MenuItem {
            id: selectionForward

            objectName: "selectionMenuForward"
            text: qsTr("Переслать")
            Accessible.name: text
            height: visible ? implicitHeight : 0
            onTriggered: view.forwardMessages()
        }

        MenuItem {
            id: selectionEdit

            objectName: "selectionMenuEdit"
            text: qsTr("Редактировать")
            Accessible.name: text
            height: visible ? implicitHeight : 0
            onTriggered: {
                const rows = view.model.getSelectedIndexes()
                if (rows.length === 0)
                    return
                const id = view.messageIdAt(rows[0])
                view.clearSelection()
                view.editMessage(id, rows[0])
            }
        }

        MenuItem {
            id: selectionDelete

            objectName: "selectionMenuDelete"
            text: qsTr("Удалить")
            Accessible.name: text
            height: visible ? implicitHeight : 0
            onTriggered: view.deleteMessages()
        }
    }
}
