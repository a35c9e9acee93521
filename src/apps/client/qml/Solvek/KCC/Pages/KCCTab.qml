import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components as KC
import Kavro.Theme
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Conversations

// Not a bound file: a loader of this Qt cannot make a bound file's components.
// The customer inquiries: "Входящие" (nobody took them yet) and "В работе" (taken by the
// user) at the left with the search, the open inquiry at the right. An incoming one offers
// "Взять в работу"; one in work is answered in the input below its messages. A thin view
// over the inquiries' list proxy: every action is one of its invokables.
KC.SidebarPage {
    id: tab

    // The inquiries' list and its search, the tab's own.
    readonly property alias conversationModel: ownList
    readonly property alias searchModel: searchProxy
    // The inquiry the right-hand side shows; every change tells the list.
    property string accountId
    property bool updating: false
    // The application's updater, for the update promotion under the list.
    property Updater updater: null
    property alias searchText: search.text
    property alias subListIndex: subLists.currentIndex
    readonly property alias treatmentList: list
    readonly property bool inWorkTab: subLists.currentIndex === 1
    // Rows move as inquiries re-sort, come and go: the open one's row is looked up again.
    property int rowsRevision: 0
    readonly property int currentRow: tab.rowsRevision, tab.rowOf(tab.accountId)
    // The open inquiry's row as the list draws it.
    readonly property var currentRowItem: list.view.currentItem
    // The inquiry selected before a switch of the sub-list, selected again after it.
    property string rememberedAccount
    // The open inquiry's message view, while there is one.
    property ConversationView openView: null
    // The open inquiry's message list; the positioner moves it.
    property ListView messageList: tab.openView ? tab.openView.messageList : null
    // The message last highlighted after positioning, -1 for none.
    property int highlightedIndex: -1

    function rowOf(account: string): int {
        return account === "" ? -1 : tab.conversationModel.getConversationIndex(account)
    }

    function updateKccView() {
        if (tab.updating)
            return
        list.view.currentIndex = tab.rowOf(tab.accountId)
    }

    function selectAccount(account: string) {
        if (account === "" || tab.rowOf(account) < 0)
            return
        if (account !== tab.accountId) {
            tab.updating = true
            tab.conversationModel.setCurrentConversation(account)
            tab.accountId = account
            tab.updating = false
        }
        tab.updateKccView()
    }

    function setConversationByAccount(account: string) {
        tab.conversationModel.setScrollPosition(account, "", 0)
        tab.selectAccount(account)
    }

    // Messages far from the newest are laid out only as the list nears them, so one jump may
    // land short: from row 30 on the positioner jumps again on each tick until the row is at
    // its mark or the tries run out.
    function positionChatViewAtIndex(index: int) {
        const view = tab.messageList
        if (!view || index < 0)
            return
        positioner.stop()
        view.positionViewAtIndex(index, positioner.mode)
        if (index < 30) {
            tab.highlightChatViewIndex(index)
            positioner.mode = ListView.End
            return
        }
        positioner.index = index
        positioner.retry = 10
        positioner.start()
    }

    // The row at the list's horizontal middle and at the mark of the positioner's mode: the
    // top for End (the newest message is at the bottom), the middle for Center.
    function rowAtPositionerMark(): int {
        const view = tab.messageList
        const y = positioner.mode === ListView.Center ? view.contentY + view.height / 2
                                                      : view.contentY + Theme.smallSpacing
        return view.indexAt(view.width / 2, y)
    }

    function positionerTick() {
        const view = tab.messageList
        if (!view || positioner.index < 0)
            return
        if (tab.rowAtPositionerMark() !== positioner.index && positioner.retry > 0) {
            --positioner.retry
            view.positionViewAtIndex(positioner.index, positioner.mode)
            positioner.start()
            return
        }
        tab.highlightChatViewIndex(positioner.index)
        positioner.index = -1
        positioner.retry = -1
        positioner.mode = ListView.End
    }

    function highlightChatViewIndex(index: int) {
        tab.highlightedIndex = index
        const row = tab.messageList ? tab.messageList.itemAtIndex(index) : null
        if (!row)
            return
        highlight.parent = tab.messageList.contentItem
        highlight.x = row.x
        highlight.y = row.y
        highlight.width = row.width
        highlight.height = row.height
        fade.restart()
    }

    function forceInputFocus() {
        if (tab.openView)
            tab.openView.composer.forceActiveFocus()
    }

    subtitle: tab.currentRowItem ? tab.currentRowItem.text : ""
    extendedSubtitle: tab.currentRowItem ? tab.currentRowItem.description : ""
    contactId: tab.accountId
    initials: tab.currentRowItem ? tab.currentRowItem.initials : ""
    chatSource: tab.currentRowItem ? tab.currentRowItem.chatSource : ""
    showAvatar: tab.accountId !== ""
    Accessible.name: qsTr("Обращения")

    KCCListProxyModel { // qmllint disable
        id: ownList

        onInitialized: {
            if (tab.accountId === "" && ownList.count > 0)
                tab.selectAccount(String(ownList.data(ownList.get(0), "identifier")))
        }
        // "Посмотреть старые сообщения": the inquiry opens and loads back to the day once its
        // view follows it.
        onGoToDate: (account, date) => {
            tab.setConversationByAccount(account)
            loadTillDate.account = account
            loadTillDate.date = date
            loadTillDate.restart()
        }
    }

    // Rows move as inquiries re-sort, come and go: the open one's row is looked up again.
    Connections {
        target: tab.conversationModel
        ignoreUnknownSignals: true

        function onLayoutChanged() {
            tab.rowsRevision++
            tab.updateKccView()
        }
        function onModelReset() {
            tab.rowsRevision++
            tab.updateKccView()
        }
        function onRowsInserted() {
            tab.rowsRevision++
        }
        function onRowsRemoved() {
            tab.rowsRevision++
            tab.updateKccView()
        }
    }

    sidebarContentItem: [
        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            KC.SearchField {
                id: search

                objectName: "kccSearch"
                Layout.fillWidth: true
                textField.objectName: "kccSearchField"
                textField.Accessible.name: qsTr("Поиск")
                onTextChanged: {
                    results.view.positionViewAtBeginning()
                    tab.searchModel.setFilter(search.text.trim())
                }
            }

            TabBar {
                id: subLists

                objectName: "kccSubLists"
                Layout.fillWidth: true
                // The open inquiry stays open when it is on the other sub-list too (taken over
                // meanwhile); otherwise the one open there before comes back.
                onCurrentIndexChanged: {
                    // The list shows the sub-list before its rows are looked at.
                    tab.conversationModel.showMyChats = subLists.currentIndex === 1
                    const previous = tab.rememberedAccount
                    tab.rememberedAccount = tab.accountId
                    if (tab.rowOf(tab.accountId) >= 0) {
                        tab.updateKccView()
                    } else if (previous !== "" && tab.rowOf(previous) >= 0) {
                        tab.setConversationByAccount(previous)
                    } else {
                        tab.accountId = ""
                        list.view.currentIndex = -1
                    }
                }

                TabButton {
                    objectName: "kccIncomingTab"
                    text: qsTr("Входящие") + (tab.conversationModel.unreadPending > 0
                        ? " (" + tab.conversationModel.unreadPending + ")" : "")
                    Accessible.name: qsTr("Входящие")
                }
                TabButton {
                    objectName: "kccInWorkTab"
                    text: qsTr("В работе") + (tab.conversationModel.unreadMy > 0
                        ? " (" + tab.conversationModel.unreadMy + ")" : "")
                    Accessible.name: qsTr("В работе")
                }
            }

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: search.text.trim() === "" ? 0 : 1

                Item {
                    KC.ConversationView {
                        id: list

                        objectName: "kccList"
                        anchors.fill: parent
                        visible: list.view.count > 0
                        model: tab.conversationModel
                        currentIndex: -1
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Обращения")

                        // The delegates reach the tab by its id.
                        // qmllint disable unqualified
                        delegate: KC.ConversationDelegate {
                            id: row

                            required property int index
                            required property var model

                            objectName: "kccRow_" + row.accountId
                            width: ListView.view ? ListView.view.width : implicitWidth
                            highlighted: ListView.isCurrentItem
                            Accessible.role: Accessible.ListItem
                            Accessible.name: row.text + ", " + row.description
                                + (row.unreadCount > 0 ? ", " + row.unreadCount : "")
                                + (row.lastMessage !== "" ? ", " + row.lastMessage : "")
                            accountId: row.model.identifier ?? ""
                            contactId: row.model.identifier ?? ""
                            text: row.model.topic ?? ""
                            time: row.model.date ?? ""
                            lastMessage: row.model.lastMessage ?? ""
                            lastMessageStatus: row.model.lastMessageStatus ?? Utils.Unknown
                            lastMessageIsDraft: row.model.lastMessageIsDraft ?? false
                            isMuted: row.model.isMuted ?? false
                            unreadCount: row.model.unreadCount ?? 0
                            from: row.model.from ?? ""
                            description: row.model.description ?? ""
                            initials: row.model.initials ?? ""
                            chatSource: row.model.chatSource ?? ""
                            onClicked: tab.selectAccount(row.accountId)
                            onRightClicked: {
                                menu.identifier = row.accountId
                                menu.isMuted = row.isMuted
                                menu.oldMessagesRange = row.model.oldMessagesRange ?? []
                                menu.popup(row, row.width / 2, row.height / 2)
                            }
                        }
                        // qmllint enable unqualified
                    }

                    ColumnLayout {
                        objectName: "kccListEmpty"
                        anchors.centerIn: parent
                        visible: list.view.count === 0
                        spacing: Theme.spacing

                        KC.Icon {
                            Layout.alignment: Qt.AlignHCenter
                            name: "icons/chat"
                            width: Theme.scale(48)
                            height: width
                            color: Theme.colors.secondaryText
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: qsTr("Нет сообщений")
                            font.bold: true
                            color: Theme.colors.text
                        }
                    }
                }

                ChatSearchView {
                    id: results

                    objectName: "kccSearchView"
                    model: tab.searchModel
                    onConversationChosen: (account, chatType, isPublic, row) => tab.setConversationByAccount(account)
                    onContactChatChosen: (contactId, account) => tab.setConversationByAccount(account)
                    onMessageChosen: (account, messageId, messageDate) => {
                        tab.setConversationByAccount(account)
                        if (messageId === "" || messageDate <= 0 || !tab.openView)
                            return
                        positioner.mode = ListView.Center
                        tab.openView.messages.loadSearchResult(messageId)
                    }
                }
            }

            KC.UpdaterPromo {
                objectName: "kccUpdaterPromo"
                Layout.fillWidth: true
                visible: tab.updater !== null && !!tab.updater.showUpdater
                version: tab.updater ? tab.updater.version : ""
                onUpdate: tab.updater.updateVersion()
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            objectName: "kccMessageView"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // One view while an inquiry is open and the tab shown (a message view reads its
            // conversation as the one on screen); it follows accountId from one to the next.
            // qmllint disable unqualified
            Repeater {
                model: tab.accountId !== "" && tab.visible ? 1 : 0

                ConversationView {
                    id: openView

                    anchors.fill: parent
                    conversationId: tab.accountId
                    mccMode: true
                    positionsFoundMessages: false
                    onFoundMessageShown: index => {
                        tab.positionChatViewAtIndex(index)
                        tab.forceInputFocus()
                    }
                    // Only an inquiry in work is answered.
                    showsComposer: tab.inWorkTab && tab.currentRow >= 0
                    Component.onCompleted: tab.openView = openView
                    Component.onDestruction: {
                        if (tab.openView === openView)
                            tab.openView = null
                    }
                }
            }
            // qmllint enable unqualified

            Label {
                objectName: "kccNothingSelected"
                anchors.centerIn: parent
                visible: tab.accountId === ""
                text: qsTr("Выберите обращение слева")
                color: Theme.colors.secondaryText
            }
        }

        Button {
            id: takeOver

            objectName: "kccTakeOverButton"
            Layout.fillWidth: true
            Layout.margins: Theme.spacing
            visible: tab.currentRow >= 0 && !tab.inWorkTab
            text: qsTr("Взять в работу")
            Accessible.name: text
            onClicked: tab.conversationModel.takeover(tab.accountId)
        }
    }

    KCCSearchListProxyModel { // qmllint disable
        id: searchProxy

        // The list model is declared without its base in this Qt; the binding is sound.
        kccListModel: ownList.sourceModel // qmllint disable
        showMyChats: tab.inWorkTab
    }

    // The inquiry's view follows the selection a moment later; then it loads back to the day.
    Timer {
        id: loadTillDate

        property string account
        property var date

        interval: 0
        onTriggered: {
            if (tab.openView && tab.accountId === loadTillDate.account)
                tab.openView.messages.loadMessagesTillDate(loadTillDate.date)
        }
    }

    Timer {
        id: positioner

        property int index: -1
        property int retry: -1
        property int mode: ListView.End

        objectName: "kccPositioner"
        interval: 100
        repeat: false
        onTriggered: tab.positionerTick()
    }

    // Flashes over the message reached, in the list's content so that it scrolls along.
    Rectangle {
        id: highlight

        objectName: "kccMessageHighlight"
        parent: null
        z: 1
        opacity: 0
        color: Theme.colors.listItemHover

        SequentialAnimation {
            id: fade

            PropertyAction {
                target: highlight
                property: "opacity"
                value: 0.6
            }
            PauseAnimation {
                duration: 600
            }
            NumberAnimation {
                target: highlight
                property: "opacity"
                to: 0
                duration: 600
            }
        }
    }

    // The chat menu with what an inquiry allows: notifications and its older messages.
    ConversationContextMenu {
        id: menu

        objectName: "kccContextMenu"
        callAvailable: false
        videoCallAvailable: false
        callbackAvailable: false
        addContactAvailable: false
        showContactAvailable: false
        pinAvailable: false
        sharedFilesAndLinksAvailable: false
        leaveAvailable: false
        returnAvailable: false
        deleteAndLeaveAvailable: false
        deleteHistoryAvailable: false
        leaveChannelAvailable: false
        channelAddSubscribers: false
        onSetMuted: on => tab.conversationModel.setMutedConversation(menu.identifier, on)
        onShowOldMessages: period => tab.conversationModel.showOldMessages(menu.identifier, period)
    }
}
