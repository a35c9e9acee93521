import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Services
import Kavro.Theme
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Client
import Solvek.Conversations
import Solvek.Composer
import Solvek.Folders
import Solvek.Interactions
import Solvek.Settings

// Not a bound file: a loader or list view of this Qt cannot make a bound file's components.
// The chats tab: the chat list (pinned chats first, then the newest activity) with the
// search field and the create button at the left, the open chat at the right. A thin view
// over the chat list proxy: every action is one of its invokables.
//
// Places other views plug into (each empty until set, but the search):
//  - searchResults: shown instead of the list while the search field has text (the chat
//    search's sections by default);
//  - messageView: the open chat's messages, above the input; it reads `accountId`;
//  - infoPage, editPage: the chat's information and editing pages ("info", "edit");
//  - creationPage: the new chat or channel ("create"), opened by newChat and newChannel.
SidebarPage {
    id: tab

    // The main chat list: the glue's, shared with the folders. Where the client has no glue
    // (the demo, the Quick Tests) the page is handed one.
    property ConversationListProxyModel mainModel: ChatsFoldersVM.mainList
        as ConversationListProxyModel
    readonly property bool foldersEnabled: ProfileSettings ? ProfileSettings.FoldersEnabled : false
    // The folder tabs show while at least one folder besides "All" exists.
    readonly property bool folderTabsShown: tab.foldersEnabled && !!ChatsFoldersVM
        && ChatsFoldersVM.foldersInitialized && ChatsFoldersVM.foldersCount > 1
    // The list shows the chosen folder while folders are on.
    property ConversationListProxyModelBase conversationModel: tab.foldersEnabled
        && ChatsFoldersVM.foldersInitialized && ChatsFoldersVM.currentFolder
        ? ChatsFoldersVM.currentFolder as ConversationListProxyModelBase : tab.mainModel
    // The chat the right-hand side shows; every change tells the list.
    property string accountId
    property bool updating: false
    // "messages", "info", "edit", "create" or "techsupport".
    property string contentState: "messages"
    property alias searchText: search.text
    property Component searchResults: searchComponent
    property Component messageView: conversationComponent
    property Component infoPage: infoComponent
    property Component editPage: editComponent
    property Component creationPage: creationComponent
    // Whether the page being created is a channel's.
    property bool creatingChannel: false
    // The add-members dialog waits for the information page.
    property bool addMembersPending: false
    // The topic of a chat the user just created: its row is opened when it arrives.
    property string pendingTopic: ""
    // The person whose new chat opens once its row comes.
    property string pendingContact: ""
    readonly property alias chatList: list
    readonly property alias contextMenu: menu
    readonly property alias input: chatInput
    // The open chat as the main list's row tells it, also while the folder shown lacks it;
    // empty while the list has no row for it (none with a list of no open chat).
    readonly property OpenChat chat: tab.mainModel && tab.mainModel.openChat
                                     ? tab.mainModel.openChat : noChat
    // Messages picked in the open chat: the header counts them and its chat buttons step aside.
    readonly property int selectedMessages: tab.openView
        ? tab.openView.messages.countOfSelectedMessages : 0
    readonly property bool selectingMessages: !!tab.openView
        && tab.openView.messages.selectionMode === Utils.Active
    // Below the messages instead of the input: back into a chat left, deleting a chat that
    // cannot be written to any more, joining a public one.
    readonly property bool barShown: tab.accountId !== "" && (tab.chat.returnAvailable
        || tab.chat.deleteAvailable || tab.chat.isJoinAvailable)

    signal newChat
    signal newChannel
    signal openVideoLink(string link)
    signal makeCallback(string number)
    // A meeting that is over: its record in the call history, on the given day.
    signal openCallLog(string sid, date day)
    // The user sent a message in the open chat (the message view does the sending).
    signal sendRequested(string account, string text, var textAttributes)

    // Work for the next turn of the event loop, in the order asked: the message view follows
    // a chat change a moment after the page.
    property var laterWork: []

    function later(work: var) {
        tab.laterWork.push(work)
        laterTimer.restart()
    }

    function rowOf(account: string): int {
        return account === "" || !tab.conversationModel ? -1
            : tab.conversationModel.getConversationIndex(account)
    }

    function updateConversationView() {
        if (tab.updating)
            return
        const row = tab.rowOf(tab.accountId)
        if (row >= 0)
            list.currentIndex = row
    }

    function selectRow(row: int) {
        if (row < 0 || row >= list.count)
            return
        const identifier = String(tab.conversationModel.data(tab.conversationModel.get(row),
            "identifier"))
        // Leaving a chat while a voice message is recorded asks first.
        if (identifier !== tab.accountId && tab.openView && tab.openView.recordingVoice) {
            list.currentIndex = tab.rowOf(tab.accountId)
            tab.openView.confirmLeave("SelectChat", () => tab.selectRow(tab.rowOf(identifier)))
            return
        }
        if (identifier === "__bpmitem__") {
            tab.accountId = ""
            tab.contentState = "techsupport"
            list.currentIndex = row
            return
        }
        tab.contentState = "messages"
        if (identifier === tab.accountId) {
            list.currentIndex = row
            return
        }
        tab.updating = true
        tab.accountId = identifier
        chatInput.input.clear()
        tab.updating = false
        tab.updateConversationView()
        chatInput.input.forceActiveFocus()
    }

    // The messages waiting for the forward dialog's choice.
    property MessageListModel forwardSource: null
    // The call record being forwarded, while its dialog is open.
    property string forwardRecordSid
    // The open chat's message view, while there is one.
    property ConversationView openView: null
    // The number the open chat's input writes SMS and faxes to, also for a view made after it
    // was chosen (an sms: link opens this page and the chat at once).
    property string destinationNumber

    function openForwardDialog(messages: MessageListModel) {
        tab.forwardSource = messages
        tab.forwardRecordSid = ""
        forwardDialog.titleName = qsTr("Переслать сообщение")
        forwardDialog.conversationModel = tab.mainModel.sourceModel
        forwardDialog.open()
    }

    // A call record offered from the call history: the same dialog asks where it goes.
    function openRecordForward(sid: string) {
        if (sid === "")
            return
        tab.forwardSource = null
        tab.forwardRecordSid = sid
        forwardDialog.titleName = qsTr("Отправить запись разговора")
        forwardDialog.conversationModel = tab.mainModel.sourceModel
        forwardDialog.open()
    }

    // A chat by account, also one the list has no row for yet.
    function showAccount(account: string) {
        if (account === "" || account === tab.accountId)
            return
        if (tab.rowOf(account) >= 0)
            tab.setConversationByAccount(account)
        else
            tab.accountId = account
    }

    // The chat the client asked for from elsewhere (a contact's "Сообщение", a notice): opened
    // once the main list has its row, after the list view has it too; the list forgets the
    // request when the user opens another chat first.
    function openRequested() {
        const main = tab.mainModel
        if (!main || !main.openRequest)
            return
        tab.later(() => {
            const account = main.openRequest ? main.takeOpenRequest() : ""
            if (account === "")
                return
            tab.contentState = "messages"
            tab.showAccount(account)
            if (tab.accountId === account)
                chatInput.input.forceActiveFocus()
        })
    }

    // A group chat's meeting, opened by the one who started it.
    function openMeeting(link: string, chatAccount: string) {
        if (typeof VideoCallManager !== "undefined" && VideoCallManager)
            VideoCallManager.openChatVideoLink(link, chatAccount, true)
    }

    // The support row shows the newest ticket's date and the unread answers.
    function reportSupportState() {
        if (!tab.conversationModel)
            return
        tab.conversationModel.setBpmLastUpdateDate(supportTickets.lastUpdateDate)
        tab.conversationModel.setBpmUnreadCount(supportTickets.unreadCount)
    }

    function followCurrentConversation() {
        if (tab.conversationModel)
            tab.conversationModel.setCurrentConversation(tab.accountId)
    }

    function setConversationByAccount(account: string) {
        tab.conversationModel.setScrollPosition(account, "", 0)
        tab.selectRow(tab.rowOf(account))
    }

    // A chat found by the search: open it; the search stays beside it.
    function openFound(account: string) {
        tab.contentState = "messages"
        tab.setConversationByAccount(account)
    }

    // A found message: its chat opens and its view loads the message and centres it.
    function openFoundMessage(account: string, messageId: string, messageDate: real) {
        tab.openFound(account)
        if (messageId === "" || messageDate <= 0)
            return
        tab.later(() => {
            if (tab.openView && tab.accountId === account)
                tab.openView.messages.loadSearchResult(messageId)
        })
    }

    // What speaks for a message row to assistive tools: its bubble.
    function spokenItem(row: Item): Item {
        const children = row.children
        for (let i = 0; i < children.length; ++i) {
            if (children[i].objectName.startsWith("bubble_"))
                return children[i]
        }
        return row
    }

    // A message found by a search or a reply's quote: centred in the view, then marked for a
    // moment so that the eye finds it.
    function showFoundMessage(index: int) {
        const view = tab.openView ? tab.openView.messageList : null
        if (!view || index < 0)
            return
        view.positionViewAtIndex(index, ListView.Center)
        // The row is laid out once the view has moved to it.
        tab.later(() => {
            const row = view.itemAtIndex(index)
            if (!row)
                return
            foundMark.view = view
            foundMark.parent = view.contentItem
            foundMark.x = row.x
            foundMark.y = row.y
            foundMark.width = row.width
            foundMark.height = row.height
            foundMark.source = tab.spokenItem(row)
            foundFade.restart()
        })
    }

    function showChatInfo() {
        if (tab.accountId === "")
            return
        if (tab.chat.chatType === Utils.Private)
            tab.conversationModel.showContactInfo(tab.accountId)
        else
            tab.contentState = "info"
    }

    // The person's chat opens: at once when the list has it, else when its row comes (no chat
    // may be open to hear of it, as after the support row).
    function createSingleChat(contactId: string): bool {
        tab.pendingContact = contactId
        const made = tab.conversationModel.createChatWithContact(contactId)
        const row = tab.rowOfContact(contactId)
        if (!made || row >= 0)
            tab.pendingContact = ""
        if (made && row >= 0)
            tab.selectRow(row)
        return made
    }

    // The row of a person's one-to-one chat; -1 when the list has none.
    function rowOfContact(contactId: string): int {
        if (contactId === "")
            return -1
        const count = tab.conversationModel ? tab.conversationModel.rowCount() : 0
        for (let row = 0; row < count; ++row) {
            const at = tab.conversationModel.get(row)
            if (tab.conversationModel.data(at, "contactId") === contactId
                    && tab.conversationModel.data(at, "chatType") === Utils.Private)
                return row
        }
        return -1
    }

    function createGroupChat(contacts: var, topic: string, description: string,
                             avatarPath: string, isPublic: bool) {
        tab.conversationModel.createGroupChat(contacts, topic.trim(), description.trim(),
                                              avatarPath, isPublic)
    }

    function createChannel(contacts: var, topic: string, description: string,
                           avatarPath: string, isOpen: bool, isPublic: bool) {
        tab.conversationModel.createChannel(contacts, topic.trim(), description.trim(),
                                            avatarPath, isOpen, isPublic)
    }

    function startCreation(channel: bool) {
        tab.searchText = ""
        tab.creatingChannel = channel
        tab.contentState = "create"
    }

    // The chat just made is the newest: it heads the list after the pinned ones.
    // The service makes the chat a moment later: its row is opened when it comes.
    function finishCreation(topic: string) {
        tab.contentState = "messages"
        tab.pendingTopic = topic.trim()
    }

    function openCreated(first: int, last: int) {
        if (tab.pendingContact !== "") {
            const row = tab.rowOfContact(tab.pendingContact)
            if (row >= first && row <= last) {
                const contact = tab.pendingContact
                tab.pendingContact = ""
                // Once the list shows the row too.
                tab.later(() => tab.selectRow(tab.rowOfContact(contact)))
                return
            }
        }
        if (tab.pendingTopic === "")
            return
        for (let row = first; row <= last; ++row) {
            const at = tab.conversationModel.get(row)
            if (tab.conversationModel.data(at, "topic") === tab.pendingTopic) {
                tab.pendingTopic = ""
                tab.selectRow(row)
                return
            }
        }
    }

    Connections {
        target: tab.conversationModel

        function onRowsInserted(parent: var, first: int, last: int) {
            tab.openCreated(first, last)
        }
    }

    // A call to a chat of more than eight rings many people: it is asked first.
    function makeCall() {
        const participants = tab.conversationModel.getNumberParticipantsInConversation(
            tab.accountId)
        if (participants > 8) {
            groupCallDialog.account = tab.accountId
            groupCallDialog.question = qsTr("В чате %1 участников. Звонок получат все, кто в сети.")
                .arg(participants)
            groupCallDialog.open()
            return
        }
        tab.conversationModel.makeCall(tab.accountId)
    }

    // "УДАЛИТЬ" under a chat that cannot be written to: the menu's question about the history.
    function deleteOpenChat() {
        if (!tab.chat.listed)
            return
        menu.identifier = tab.accountId
        menu.deleteHistoryContactName = tab.chat.deleteHistoryContactName
        menu.deleteConversationHistory()
    }

    function makeVideoCall() {
        tab.conversationModel.makeVideoCall(tab.accountId)
    }

    // The menu of a row of the list shown.
    function openMenu(row: int, item: Item, compact: bool) {
        tab.openMenuOf(tab.conversationModel, row, item, compact)
    }

    // The header's menu of the open chat: its row of the main list, which the folder shown
    // may not have.
    function openChatMenu(item: Item) {
        const main = tab.mainModel
        tab.openMenuOf(main, main.getConversationIndex(tab.accountId), item, true)
    }

    function openMenuOf(model: ConversationListProxyModelBase, row: int, item: Item,
                        compact: bool) {
        if (!model || row < 0)
            return
        const at = model.get(row)
        const identifier = String(model.data(at, "identifier"))
        if (identifier === "__bpmitem__" || model.data(at, "isJoinAvailable"))
            return
        const flag = name => !compact && !!model.data(at, name)
        menu.identifier = identifier
        menu.copyNumber = model.data(at, "copyNumber") ?? ""
        menu.callAvailable = flag("callAvailable")
        menu.videoCallAvailable = flag("videoCallAvailable")
        menu.callbackAvailable = flag("callbackAvailable")
        menu.smsNumbers = compact ? [] : model.data(at, "smsNumbers") ?? []
        menu.faxNumbers = compact ? [] : model.data(at, "faxNumbers") ?? []
        menu.smsNumberTypes = model.data(at, "smsNumberTypes") ?? []
        menu.faxNumberTypes = model.data(at, "faxNumberTypes") ?? []
        // A group or a channel is no one's number to keep as a contact.
        menu.addContactAvailable = flag("addContactAvailable") && !model.data(at, "isGroup")
            && !model.data(at, "isChannel")
        menu.showContactAvailable = flag("showContactAvailable")
        menu.isPinned = !!model.data(at, "isPinned")
        menu.pinAvailable = !!model.data(at, "pinAvailable")
        menu.isMuted = !!model.data(at, "isMuted")
        menu.sharedFilesAndLinksAvailable = !!model.data(at, "sharedFilesAndLinksAvailable")
        menu.oldMessagesRange = model.data(at, "oldMessagesRange") ?? []
        menu.leaveAvailable = !!model.data(at, "leaveAvailable")
        menu.returnAvailable = !!model.data(at, "returnAvailable")
        menu.deleteHistoryAvailable = !!model.data(at, "deleteHistoryAvailable")
        menu.deleteAndLeaveAvailable = !!model.data(at, "deleteAndLeaveAvailable")
        menu.leaveChannelAvailable = !!model.data(at, "leaveChannelAvailable")
        menu.deleteChannelAvailable = !!model.data(at, "deleteChannelAvailable")
        menu.deleteAndLeaveChannelAvailable = !!model.data(at, "deleteAndLeaveChannelAvailable")
        menu.deleteHistoryContactName = model.data(at, "deleteHistoryContactName") ?? ""
        menu.channelAddSubscribers = !!model.data(at, "addChannelSubscribersAvailable")
        menu.isChannel = !!model.data(at, "isChannel")
        menu.contactNumber = model.data(at, "contactNumber") ?? ""
        menu.popup(item, item.width / 2, item.height / 2)
    }

    objectName: "chatTab"
    Accessible.name: qsTr("Чаты")
    subtitle: tab.contentState === "messages" && tab.selectingMessages
              ? qsTr("Выбрано сообщений: %1").arg(tab.selectedMessages)
              : tab.contentState === "info"
              ? (tab.chat.isChannel ? qsTr("О канале") : qsTr("О чате"))
              : tab.contentState === "edit"
                ? (tab.chat.isChannel ? qsTr("Изменить канал") : qsTr("Изменить чат"))
                : tab.contentState === "create"
                  ? (tab.creatingChannel ? qsTr("Новый канал") : qsTr("Новый чат"))
                  : tab.chat.topic
    extendedSubtitle: tab.chat.description
    avatarId: tab.chat.avatarId
    initials: tab.chat.initials
    chatType: tab.chat.chatType
    typing: tab.chat.typing
    talking: tab.chat.talking
    titleClickable: tab.chat.infoClickable
    showAvatar: tab.accountId !== ""
    onTitleClicked: tab.showChatInfo()
    // After the message view has switched too: it hands the chat left its unsent draft
    // then, and the list keeps a new chat only when it holds a message or a draft.
    onAccountIdChanged: {
        foundMark.fadeNow()
        tab.later(tab.followCurrentConversation)
    }
    // The Unread folder keeps the open chat: the shown list learns which one it is.
    onConversationModelChanged: {
        if (!tab.conversationModel)
            return
        tab.conversationModel.setCurrentConversation(tab.accountId)
        tab.updateConversationView()
    }
    Component.onCompleted: tab.openRequested()
    // The page may be made after the request: the list keeps it.
    onMainModelChanged: tab.openRequested()
    onNewChat: tab.startCreation(false)
    onNewChannel: tab.startCreation(true)

    // The list in use: a folder's rows, or the main list's.
    Connections {
        target: tab.conversationModel
        ignoreUnknownSignals: true

        function onLayoutChanged() {
            tab.updateConversationView()
        }
        function onCountChanged() {
            if (list.count === 0) {
                list.currentIndex = -1
                tab.accountId = ""
            }
        }
    }

    // What the chats ask of the page comes from the main list, also while a folder is shown:
    // a folder passes the actions on to it but relays none of its requests.
    Connections {
        target: tab.mainModel
        ignoreUnknownSignals: true

        function onInitialized() {
            if (tab.accountId === "" && list.count > 0) {
                tab.selectRow(0)
                // Chosen for the person, not by them: the chats that arrive after it sort in
                // ahead and push it down, and the list stays at their top rather than following
                // it and making every row on the way.
                list.view.view.positionViewAtIndex(list.currentIndex, ListView.Contain)
            }
        }
        function onOpenRequestChanged() {
            tab.openRequested()
        }
        function onShowConversationInfo(account: string) {
            tab.setConversationByAccount(account)
            tab.showChatInfo()
        }
        // "Посмотреть старые сообщения": the chat opens from its start and loads back to the
        // day once its view follows it.
        function onGoToDate(account: string, date: var) {
            tab.setConversationByAccount(account)
            tab.later(() => {
                if (tab.openView && tab.accountId === account)
                    tab.openView.messages.loadMessagesTillDate(date)
            })
        }
        // The number the input writes SMS and faxes to.
        function onDestinationChanged(number: string) {
            tab.destinationNumber = number
            if (tab.openView && tab.openView.composer && tab.openView.composer.input)
                tab.openView.composer.input.currentNumber = number
        }
        function onOpenChatVideoLink(link: string, chatAccount: string) {
            tab.openMeeting(link, chatAccount)
        }
        function onRequestBpmData() {
            supportTickets.initialize()
            tab.reportSupportState()
        }
        function onAddMembersToConversation(account: string) {
            tab.setConversationByAccount(account)
            const open = infoLoader.item as ChatInfo
            if (tab.contentState === "info" && open) {
                open.showAddMembersDialog()
                return
            }
            // The information page opens the dialog once it is built.
            tab.addMembersPending = tab.chat.chatType !== Utils.Private
            tab.showChatInfo()
        }
        // A one-to-one video call's meeting, opened for the one who called.
        function onOpenVideoLink(link: string) {
            if (typeof VideoCallManager !== "undefined" && VideoCallManager
                    && typeof VideoCallManager.openVideoLink === "function")
                VideoCallManager.openVideoLink(link)
            tab.openVideoLink(link)
        }
        function onShowSharedFilesAndLinks(account: string) {
            tab.showSharedFiles(account)
        }
    }

    Connections {
        target: tab.openView ? tab.openView.messages : null
        ignoreUnknownSignals: true

        function onForwardRecord(sid: string) {
            tab.openRecordForward(sid)
        }
    }

    // The chosen chat is shown first, so that the forward goes into it and nowhere else.
    ForwardMessageDialog {
        id: forwardDialog

        onForwardMessagesToConversation: account => {
            const record = tab.forwardRecordSid
            if (record !== "") {
                tab.forwardRecordSid = ""
                tab.contentState = "messages"
                tab.showAccount(account)
                if (tab.openView)
                    tab.openView.messages.sendRecord(account, record)
                return
            }
            const messages = tab.forwardSource
            tab.showAccount(account)
            if (messages) {
                messages.startForwarding(account)
                // A person's chat found by the list is the one shown.
                tab.showAccount(messages.conversationAccount)
            }
        }
        onCancelForwarding: {
            // A record is only forgotten.
            if (tab.forwardRecordSid !== "")
                tab.forwardRecordSid = ""
            else if (tab.forwardSource)
                tab.forwardSource.cancelForwarding()
        }
    }

    Client {
        id: supportClient

        environment: typeof ApiEnvironment !== "undefined" ? ApiEnvironment : null
    }

    // The support row's date and unread count; the tickets themselves show in the support
    // page.
    // qmllint disable
    BpmTicketModel {
        id: supportTickets

        allowInit: true
        client: supportClient
        onLastUpdateDateChanged: tab.reportSupportState()
        onUnreadCountChanged: tab.reportSupportState()
    }
    // qmllint enable

    ConversationContextMenu {
        id: menu

        property string contactNumber

        onCall: tab.conversationModel.makeCall(menu.identifier)
        onVideoCall: tab.conversationModel.makeVideoCall(menu.identifier)
        onCallback: tab.makeCallback(menu.contactNumber)
        onSendSms: number => interactions.sendSms(number)
        onSendFax: number => interactions.sendFax(number)
        onShowContact: tab.conversationModel.showContactInfo(menu.identifier)
        onNewContact: tab.conversationModel.showContactInfo(menu.identifier)
        onSetPinned: on => tab.conversationModel.setPinnedConversation(menu.identifier, on)
        onSetMuted: on => tab.conversationModel.setMutedConversation(menu.identifier, on)
        onShowOldMessages: period => tab.conversationModel.showOldMessages(menu.identifier, period)
        onLeaveChat: tab.conversationModel.leaveConversation(menu.identifier)
        onLeaveChannel: tab.conversationModel.leaveConversation(menu.identifier)
        onReturnToChat: tab.conversationModel.returnToConversation(menu.identifier)
        onDeleteAndLeave: tab.conversationModel.deleteAndLeaveConversation(menu.identifier)
        onDeleteChannel: tab.conversationModel.deleteAndLeaveConversation(menu.identifier)
        onDeleteHistory: tab.conversationModel.deleteHistory(menu.identifier)
        onAddSubscribers: tab.conversationModel.addToConversation(menu.identifier)
        onShowSharedFilesAndLinks: tab.showSharedFiles(menu.identifier)
    }

    SharedFilesAndLinksDialog {
        id: sharedFilesDialog
    }

    // Over the message found, in the list's content so that it scrolls along.
    Rectangle {
        id: foundMark

        // The message's bubble: the mark says what it says, once its words are laid out too.
        property Item source: null
        // The message list it lies on.
        property Item view: null

        function fadeNow() {
            foundFade.stop()
            foundMark.opacity = 0
        }

        objectName: "chatFoundMessageMark"
        parent: null
        z: 1
        opacity: 0
        visible: opacity > 0
        color: Theme.colors.searchMatchBackground
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Найденное сообщение")
        Accessible.description: foundMark.source ? foundMark.source.Accessible.name : ""

        SequentialAnimation {
            id: foundFade

            PropertyAction {
                target: foundMark
                property: "opacity"
                value: 0.5
            }
            // Long enough to be found by eye, also by a screen reader walking the window.
            PauseAnimation {
                duration: 10000
            }
            NumberAnimation {
                target: foundMark
                property: "opacity"
                to: 0
                duration: 600
            }
        }

        // Scrolling away lets it go at once.
        Connections {
            target: foundMark.view
            ignoreUnknownSignals: true

            function onMovementStarted() {
                if (foundFade.running)
                    foundMark.fadeNow()
            }
        }
    }

    Timer {
        id: laterTimer

        interval: 0
        onTriggered: {
            const work = tab.laterWork
            tab.laterWork = []
            for (const step of work)
                step()
        }
    }

    ChatConfirmDialog {
        id: groupCallDialog

        property string account

        objectName: "groupCallLimitDialog"
        title: qsTr("Групповой звонок")
        acceptButtonText: qsTr("Позвонить")
        onAccepted: tab.conversationModel.makeCall(groupCallDialog.account)
    }

    // Sends SMS and faxes for the chat menu.
    Interactions {
        id: interactions
    }

    // The open chat of a list that hands out none: never listed.
    OpenChat {
        id: noChat
    }

    Binding {
        target: tab.chat
        property: "account"
        value: tab.accountId
    }

    function showSharedFiles(account: string) {
        if (account === "")
            return
        sharedFilesDialog.accountId = account
        sharedFilesDialog.open()
    }

    Menu {
        id: newChatMenu

        objectName: "newChatMenu"

        MenuItem {
            objectName: "newChatItem"
            text: qsTr("Новый чат")
            Accessible.name: text
            onTriggered: tab.newChat()
        }
        MenuItem {
            objectName: "newChannelItem"
            text: qsTr("Новый канал")
            Accessible.name: text
            onTriggered: tab.newChannel()
        }
    }

    sidebarToolButtons: [
        IconButton {
            id: createButton

            objectName: "createChatButton"
            icon.name: "icons/edit"
            toolTip: qsTr("Создать чат")
            Accessible.name: toolTip
            shortcut: "Ctrl+N"
            onClicked: newChatMenu.popup(createButton, 0, createButton.height)
        }
    ]

    pageToolButtons: [
        IconButton {
            objectName: "chatSearchInChatButton"
            visible: tab.contentState === "messages" && tab.accountId !== "" && tab.openView !== null
                && !tab.selectingMessages && !tab.chat.isSystem && !tab.chat.isJoinAvailable
            icon.name: "icons/search"
            toolTip: qsTr("Поиск")
            Accessible.name: toolTip
            shortcut: "Ctrl+F"
            onClicked: tab.openView.openSearch()
        },
        IconButton {
            objectName: "chatSharedFilesButton"
            visible: tab.contentState === "messages" && tab.accountId !== ""
                && tab.chat.sharedFilesAndLinksAvailable && !tab.selectingMessages
            icon.name: "icons/attach"
            toolTip: qsTr("Общие файлы и ссылки")
            Accessible.name: toolTip
            onClicked: tab.showSharedFiles(tab.accountId)
        },
        IconButton {
            objectName: "chatVideoCallButton"
            visible: tab.contentState === "messages" && tab.chat.videoCallAvailable
                && !tab.chat.vcsActive && !tab.selectingMessages
            icon.name: "icons/video-cam"
            toolTip: qsTr("Видеозвонок")
            Accessible.name: toolTip
            onClicked: tab.makeVideoCall()
        },
        Button {
            // The chat's meeting is on: the button takes the user into it.
            objectName: "chatJoinMeetingButton"
            visible: tab.contentState === "messages" && tab.chat.vcsActive
                && !tab.selectingMessages && tab.openView !== null
            text: qsTr("Присоединиться")
            Accessible.name: text
            onClicked: tab.openView.messages.openChatVcs()
        },
        IconButton {
            objectName: "chatCallButton"
            visible: tab.contentState === "messages" && tab.chat.callAvailable
                && !tab.selectingMessages
            icon.name: "icons/call"
            toolTip: qsTr("Позвонить")
            Accessible.name: toolTip
            onClicked: tab.makeCall()
        },
        IconButton {
            id: headerMenuButton

            objectName: "chatMenuButton"
            visible: tab.contentState === "messages" && tab.accountId !== ""
                && !tab.chat.isJoinAvailable && !tab.selectingMessages
            icon.name: "icons/burger"
            toolTip: qsTr("Меню")
            Accessible.name: toolTip
            onClicked: tab.openChatMenu(headerMenuButton)
        },
        IconButton {
            // The information page goes back to the messages, the editing page to the
            // information (the header's own back button carries no name).
            objectName: "chatBackButton"
            visible: tab.contentState === "info" || tab.contentState === "edit"
            icon.name: "icons/back"
            toolTip: qsTr("Назад")
            Accessible.name: toolTip
            onClicked: tab.contentState = tab.contentState === "edit" ? "info" : "messages"
        },
        IconButton {
            objectName: "chatEditButton"
            visible: tab.contentState === "info" && tab.chat.editAvailable
            icon.name: "icons/edit"
            toolTip: qsTr("Редактировать")
            Accessible.name: toolTip
            onClicked: tab.contentState = "edit"
        },
        IconButton {
            objectName: "chatClearSelectionButton"
            visible: tab.contentState === "messages" && tab.selectingMessages
            icon.name: "icons/clear"
            toolTip: qsTr("Отменить выделение")
            Accessible.name: toolTip
            onClicked: tab.openView.messages.clearSelection()
        }
    ]

    sidebarContentItem: [
        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            SearchField {
                id: search

                objectName: "chatSearch"
                Layout.fillWidth: true
                textField.objectName: "chatSearchField"
                textField.Accessible.name: qsTr("Поиск")
            }

            Loader {
                objectName: "chatSearchResults"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: active
                active: tab.searchResults !== null && search.text.trim() !== ""
                sourceComponent: tab.searchResults
            }

            FolderTabs {
                objectName: "chatFolderTabs"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                visible: tab.folderTabsShown && !(tab.searchResults !== null
                                                  && search.text.trim() !== "")
                folders: ChatsFoldersVM.folders
                currentIndex: ChatsFoldersVM ? ChatsFoldersVM.currentFolderIndex : 0
                onTabClicked: index => ChatsFoldersVM.currentFolderIndex = index
            }

            ChatList {
                id: list

                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !(tab.searchResults !== null && search.text.trim() !== "")
                model: tab.conversationModel
                // Folders share the main list's chats, so its loading stands for them all.
                loading: tab.mainModel ? tab.mainModel.loading : false
                onRowClicked: row => tab.selectRow(row)
                onRowRightClicked: (row, identifier, item) => tab.openMenu(row, item, false)
                onCreateRequested: button => newChatMenu.popup(button, 0, button.height)
            }
        }
    ]

    StackLayout {
        anchors.fill: parent
        currentIndex: tab.contentState === "info" ? 1 : tab.contentState === "edit" ? 2
                    : tab.contentState === "create" ? 3 : tab.contentState === "techsupport" ? 4 : 0

        ColumnLayout {
            objectName: "chatMessagesArea"
            spacing: 0

            Item {
                objectName: "chatMessageView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: tab.accountId !== "" && tab.messageView !== null

                // One view while a chat is open; it follows accountId from chat to chat.
                Repeater {
                    model: tab.accountId !== "" && tab.messageView !== null ? 1 : 0
                    delegate: tab.messageView
                }
            }

            Item {
                // Until the message view lands, the open chat is named above the input; with
                // no chat open, the hint says where to choose one.
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: tab.messageView === null || tab.accountId === ""

                Label {
                    objectName: "chatOpenTitle"
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.largeSpacing
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: Theme.colors.secondaryText
                    text: tab.accountId !== "" ? tab.chat.topic
                                               : qsTr("Выберите чат слева")
                }
            }

            RowLayout {
                objectName: "chatReturnBar"
                Layout.fillWidth: true
                Layout.margins: Theme.spacing
                visible: tab.barShown

                Button {
                    objectName: "chatReturnButton"
                    Layout.fillWidth: true
                    flat: true
                    visible: tab.chat.returnAvailable && !tab.chat.isJoinAvailable
                    text: qsTr("ВЕРНУТЬСЯ В ЧАТ")
                    Accessible.name: text
                    onClicked: tab.conversationModel.returnToConversation(tab.accountId)
                }
                Button {
                    objectName: "chatDeleteButton"
                    Layout.fillWidth: true
                    flat: true
                    visible: tab.chat.deleteAvailable && !tab.chat.isJoinAvailable
                    text: qsTr("УДАЛИТЬ")
                    Accessible.name: text
                    onClicked: tab.deleteOpenChat()
                }
                Button {
                    objectName: "chatJoinButton"
                    Layout.fillWidth: true
                    flat: true
                    visible: tab.chat.isJoinAvailable
                    text: tab.chat.isChannel ? qsTr("Подписаться") : qsTr("Присоединиться")
                    Accessible.name: text
                    onClicked: tab.conversationModel.joinPublicConversation(tab.accountId)
                }
            }

            ChatInput {
                id: chatInput

                objectName: "chatInput"
                Layout.fillWidth: true
                // The message view brings its own composer.
                visible: tab.accountId !== "" && tab.chat.chatAvailable && tab.messageView === null
                onSendRequested: (text, attributes) => {
                    tab.sendRequested(tab.accountId, text, attributes)
                    // Until the message view sends, the main list's own plain sending does.
                    if (tab.messageView === null && text.trim() !== "" && tab.mainModel) {
                        tab.mainModel.sendMessage(tab.accountId, text)
                        chatInput.input.clear()
                    }
                }
            }
        }

        Loader {
            id: infoLoader

            objectName: "chatInfoLoader"
            active: tab.contentState === "info" && tab.infoPage !== null
            sourceComponent: tab.infoPage
        }

        Loader {
            objectName: "chatEditLoader"
            active: tab.contentState === "edit" && tab.editPage !== null
            sourceComponent: tab.editPage
        }

        Loader {
            objectName: "chatCreateLoader"
            active: tab.contentState === "create" && tab.creationPage !== null
            sourceComponent: tab.creationPage
        }

        // The support row's tickets: the list, a ticket's conversation and a new ticket.
        Loader {
            objectName: "chatSupportLoader"
            active: tab.contentState === "techsupport"
            // By its address: the settings pages import the main window, which holds this tab.
            source: "qrc:/qml/Solvek/Settings/Pages/SupportTicketsSettingsPage.qml"
            onLoaded: item.signedIn = true
        }
    }

    // The pages below are made by loaders; they reach the tab by its id.
    // qmllint disable unqualified
    Component {
        id: conversationComponent

        ConversationView {
            id: openView

            anchors.fill: parent
            chat: tab.chat
            showsComposer: tab.chat.chatAvailable && !tab.barShown
            smsDestination: tab.destinationNumber
            // The list sends this chat's next SMS to the number chosen in the composer.
            onNumberSelected: number => tab.conversationModel?.selectNumber(number)
            onSendRequested: (text, attributes) => tab.sendRequested(tab.accountId, text, attributes)
            onForwardRequested: tab.openForwardDialog(openView.messages)
            Component.onCompleted: tab.openView = openView
            onConversationRequested: account => tab.showAccount(account)
            onOpenCallLog: (sid, day) => tab.openCallLog(sid, day)
            // The page centres a message the list was asked to show, and marks it.
            positionsFoundMessages: false
            onFoundMessageShown: index => tab.showFoundMessage(index)
        }
    }

    Component {
        id: searchComponent

        ChatSearchView {
            id: results

            model: ChatSearchListProxyModel {
                id: searchProxy

                conversationModel: tab.mainModel.sourceModel
            }
            Component.onCompleted: searchProxy.setFilter(tab.searchText.trim())
            onConversationChosen: (account, chatType, isPublic, row) => {
                // A chat of the company not joined yet is shown from its record first.
                if (isPublic)
                    tab.conversationModel.createPublicChatLocally(account, searchProxy.getJson(row))
                tab.openFound(account)
            }
            onContactChatChosen: (contactId, account) => {
                tab.conversationModel.createChatWithContact(contactId)
                tab.openFound(account)
            }
            onContactChosen: contactId => tab.conversationModel.showContact(contactId)
            onMessageChosen: (account, messageId, messageDate) => tab.openFoundMessage(account,
                messageId, messageDate)

            Connections {
                target: tab

                function onSearchTextChanged() {
                    searchProxy.setFilter(tab.searchText.trim())
                    results.view.positionViewAtBeginning()
                }
            }
        }
    }

    Component {
        id: infoComponent

        ChatInfo {
            id: info

            chat: tab.chat
            onEditConversation: tab.contentState = "edit"
            onShowConversation: contactId => {
                tab.contentState = "messages"
                tab.createSingleChat(contactId)
            }
            onShowContact: contactId => tab.conversationModel.showContact(contactId)
            Component.onCompleted: {
                if (tab.addMembersPending) {
                    tab.addMembersPending = false
                    info.showAddMembersDialog()
                }
            }
            onCreateChatJoinLink: revoke => tab.conversationModel.createChatJoinLink(
                tab.accountId, revoke)
            onCopyChatJoinLinkToClipboard: tab.conversationModel.copyChatJoinLinkToClipboard(
                tab.accountId)

            Connections {
                target: tab.mainModel
                ignoreUnknownSignals: true

                function onCreateJoinLinkFailed() {
                    info.onCreateJoinLinkFailed()
                }
            }
        }
    }

    Component {
        id: editComponent

        ChatEdit {
            chat: tab.chat
            onEditTopic: topic => tab.conversationModel.setTopic(tab.accountId, topic)
            onEditDescription: description => tab.conversationModel.setDescription(
                tab.accountId, description)
            onEditAvatar: path => {
                if (path === "")
                    tab.conversationModel.removeAvatar(tab.accountId)
                else
                    tab.conversationModel.setAvatar(tab.accountId, path)
            }
            onEditChannelType: isOpen => tab.conversationModel.setChannelType(tab.accountId, isOpen)
            onEditIsPublic: isPublic => tab.conversationModel.setIsPublic(tab.accountId, isPublic)
        }
    }

    // A chat: its members, then (for a group) its settings; a channel: its settings, then its
    // subscribers. One chosen person makes a one-to-one chat at once.
    Component {
        id: creationComponent

        StackView {
            id: wizard

            objectName: "chatWizard"
            Component.onCompleted: wizard.push(tab.creatingChannel ? settingsPage : membersPage)

            Component {
                id: membersPage

                AddEmployees {
                    id: picker

                    isChannel: tab.creatingChannel
                    onBack: {
                        if (wizard.depth > 1)
                            wizard.pop()
                        else
                            tab.contentState = "messages"
                    }
                    onNext: {
                        const contacts = picker.selectedContacts
                        if (tab.creatingChannel) {
                            const settings = wizard.get(0)
                            tab.createChannel(contacts, settings.topic, settings.description,
                                settings.avatarPath, settings.isChannelOpen, settings.isPublic)
                            tab.finishCreation(settings.topic)
                        } else if (contacts.length === 1) {
                            tab.contentState = "messages"
                            tab.createSingleChat(contacts[0])
                        } else {
                            wizard.push(settingsPage, { contacts: contacts })
                        }
                    }
                }
            }

            Component {
                id: settingsPage

                CreateChat {
                    id: settings

                    isChannel: tab.creatingChannel
                    onBack: {
                        if (wizard.depth > 1)
                            wizard.pop()
                        else
                            tab.contentState = "messages"
                    }
                    onNext: {
                        if (tab.creatingChannel) {
                            wizard.push(membersPage)
                            return
                        }
                        tab.createGroupChat(settings.contacts, settings.topic,
                            settings.description, settings.avatarPath, settings.isPublic)
                        tab.finishCreation(settings.topic)
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
