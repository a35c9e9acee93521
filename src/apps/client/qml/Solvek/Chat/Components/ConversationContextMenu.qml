pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings

// The menu of one chat of the chat list. It holds no chat logic: the page fills its
// properties from the chat's row before it opens and turns its signals into the chat list's
// actions with the chat's identifier. Leaving and deleting ask first.
Menu {
    id: menu

    property alias callAvailable: callItem.visible
    property alias videoCallAvailable: videoItem.visible
    property alias callbackAvailable: callbackItem.visible
    property alias addContactAvailable: newContactItem.visible
    property alias showContactAvailable: showContactItem.visible
    property alias pinAvailable: pinItem.visible
    property alias sharedFilesAndLinksAvailable: sharedItem.visible
    property alias leaveAvailable: leaveItem.visible
    property alias returnAvailable: returnItem.visible
    property alias deleteAndLeaveAvailable: deleteAndLeaveItem.visible
    property alias deleteHistoryAvailable: deleteHistoryItem.visible
    property alias leaveChannelAvailable: leaveChannelItem.visible
    property alias channelAddSubscribers: subscribersItem.visible
    property bool deleteChannelAvailable: false
    property bool deleteAndLeaveChannelAvailable: false
    property string deleteHistoryContactName
    property bool isChannel: false
    property string copyNumber
    property bool isPinned: false
    property bool isMuted: false
    property string identifier
    property var smsNumbers: []
    property var faxNumbers: []
    property var smsNumberTypes: []
    property var faxNumberTypes: []
    property var oldMessagesRange: []
    property real windowHeight: -1
    property real windowWidth: -1
    // Asks before leaving; off when the user ticked "Больше не спрашивать" once.
    readonly property bool askBeforeLeaving: ProfileSettings.Dialogs.LeaveConversation

    signal call
    signal videoCall
    signal callback
    signal sendSms(string number)
    signal sendFax(string number)
    signal showContact
    signal newContact
    signal setPinned(bool on)
    signal setMuted(bool on)
    signal showSharedFilesAndLinks
    signal showOldMessages(int period)
    signal leaveChat
    signal returnToChat
    signal deleteAndLeave
    signal deleteHistory
    signal leaveChannel
    signal deleteChannel
    signal addSubscribers

    // Asks the history question as if its entry had been chosen.
    function deleteConversationHistory() {
        menu.confirm("deleteHistory")
    }

    function confirm(kind: string) {
        const dialog = confirmation
        dialog.kind = kind
        dialog.checkBoxTitle = ""
        if (kind === "leave") {
            dialog.title = qsTr("Покидание чата")
            dialog.question = qsTr("Покинув чат, вы не будете получать новые сообщения от участников. Вы сможете присоединиться к чату в любой момент.")
            dialog.acceptButtonText = qsTr("Покинуть")
            dialog.checkBoxTitle = qsTr("Больше не спрашивать")
        } else if (kind === "deleteAndLeave") {
            dialog.title = qsTr("Удаление чата")
            dialog.question = qsTr("Удалить чат без возможности восстановления?")
            dialog.acceptButtonText = qsTr("Удалить и выйти")
        } else if (kind === "deleteHistory") {
            dialog.title = qsTr("Удаление истории")
            dialog.question = menu.deleteHistoryContactName !== ""
                ? qsTr("Удалить историю общения c «%1»?").arg(menu.deleteHistoryContactName)
                : qsTr("Удалить историю общения?")
            dialog.acceptButtonText = qsTr("Удалить")
        } else if (kind === "leaveChannel") {
            dialog.title = qsTr("Покидание канала")
            dialog.question = qsTr("Покинув канал, вы не будете получать новые сообщения.")
            dialog.acceptButtonText = qsTr("Покинуть")
        } else {
            dialog.title = qsTr("Удаление канала")
            dialog.question = qsTr("Удалить канал без возможности восстановления?")
            dialog.acceptButtonText = qsTr("Удалить и выйти")
        }
        dialog.open()
    }

    function act(kind: string, checked: bool) {
        if (kind === "leave") {
            if (checked) {
                ProfileSettings.Dialogs.setLeaveConversation(false)
                ProfileSettings.commitSection(2 /* Dialogs */)
            }
            menu.leaveChat()
        } else if (kind === "deleteAndLeave" || kind === "deleteChannel") {
            menu.deleteAndLeave()
        } else if (kind === "deleteHistory") {
            menu.deleteHistory()
        } else if (kind === "leaveChannel") {
            menu.leaveChannel()
        }
    }

    // The entries of a submenu of numbers: none for a single number, which has its own entry.
    function numberEntries(numbers: var, kinds: var): var {
        if (!numbers || numbers.length < 2)
            return []
        const entries = []
        for (let i = 0; i < numbers.length; ++i)
            entries.push({ number: String(numbers[i]), kind: kinds && kinds[i] ? String(kinds[i]) : "" })
        return entries
    }

    // A submenu without entries shows no entry of its own either.
    function fitSubMenus() {
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (!item || !item.subMenu)
                continue
            const shown = item.subMenu === smsMenu ? menu.smsNumbers.length > 1
                : item.subMenu === faxMenu ? menu.faxNumbers.length > 1
                : item.subMenu === oldMessages ? menu.oldMessagesRange.length > 0 : true
            item.visible = shown
            item.height = shown ? item.implicitHeight : 0
        }
    }

    objectName: "conversationContextMenu"
    onAboutToShow: fitSubMenus()

    MenuItem {
        id: callItem

        objectName: "chatMenuCall"
        text: qsTr("Позвонить")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.call()
    }
    MenuItem {
        id: videoItem

        objectName: "chatMenuVideoCall"
        text: qsTr("Позвонить с видео")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.videoCall()
    }
    MenuItem {
        id: callbackItem

        objectName: "chatMenuCallback"
        text: qsTr("Заказать обратный звонок")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.callback()
    }
    // Several numbers: one entry each, the number and its kind; a single number has its own
    // entry below.
    Menu {
        id: smsMenu

        // An entry's own "menu" is this submenu, so the choice goes out from here.
        signal numberChosen(string number)

        objectName: "chatMenuSmsNumbers"
        title: qsTr("Отправить SMS")
        onNumberChosen: number => menu.sendSms(number)

        Repeater {
            model: menu.numberEntries(menu.smsNumbers, menu.smsNumberTypes)

            NumberMenuItem {
                id: smsItem

                onTriggered: smsMenu.numberChosen(smsItem.number)
            }
        }
    }
    Menu {
        id: faxMenu

        signal numberChosen(string number)

        objectName: "chatMenuFaxNumbers"
        title: qsTr("Отправить FAX")
        onNumberChosen: number => menu.sendFax(number)

        Repeater {
            model: menu.numberEntries(menu.faxNumbers, menu.faxNumberTypes)

            NumberMenuItem {
                id: faxItem

                onTriggered: faxMenu.numberChosen(faxItem.number)
            }
        }
    }
    MenuItem {
        objectName: "chatMenuSendSms"
        text: qsTr("Отправить SMS")
        Accessible.name: text
        visible: menu.smsNumbers.length === 1
        height: visible ? implicitHeight : 0
        onTriggered: menu.sendSms(menu.smsNumbers[0])
    }
    MenuItem {
        objectName: "chatMenuSendFax"
        text: qsTr("Отправить FAX")
        Accessible.name: text
        visible: menu.faxNumbers.length === 1
        height: visible ? implicitHeight : 0
        onTriggered: menu.sendFax(menu.faxNumbers[0])
    }
    MenuItem {
        id: newContactItem

        objectName: "chatMenuNewContact"
        text: qsTr("Создать новый контакт")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.newContact()
    }
    MenuItem {
        id: showContactItem

        objectName: "chatMenuShowContact"
        text: qsTr("Посмотреть карточку")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.showContact()
    }
    MenuItem {
        id: pinItem

        objectName: "chatMenuPin"
        text: menu.isPinned ? qsTr("Открепить") : qsTr("Закрепить")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.setPinned(!menu.isPinned)
    }
    MenuItem {
        objectName: "chatMenuMute"
        text: menu.isMuted ? qsTr("Включить уведомления") : qsTr("Отключить уведомления")
        Accessible.name: text
        onTriggered: menu.setMuted(!menu.isMuted)
    }
    MenuItem {
        id: sharedItem

        objectName: "chatMenuShared"
        text: qsTr("Общие файлы и ссылки")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.showSharedFilesAndLinks()
    }
    MenuItem {
        objectName: "chatMenuCopyNumber"
        text: qsTr("Скопировать номер")
        Accessible.name: text
        visible: menu.copyNumber !== ""
        height: visible ? implicitHeight : 0
        onTriggered: Utils.copyToClipboard(menu.copyNumber)
    }
    Menu {
        id: oldMessages

        signal periodChosen(int period)

        title: qsTr("Посмотреть старые сообщения")
        onPeriodChosen: period => menu.showOldMessages(period)

        Repeater {
            model: menu.oldMessagesRange

            MenuItem {
                required property var modelData

                text: modelData.text
                Accessible.name: text
                onTriggered: oldMessages.periodChosen(modelData.period)
            }
        }
    }
    MenuItem {
        id: leaveItem

        objectName: "chatMenuLeave"
        text: qsTr("Покинуть")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: {
            if (menu.askBeforeLeaving)
                menu.confirm("leave")
            else
                menu.leaveChat()
        }
    }
    MenuItem {
        id: returnItem

        objectName: "chatMenuReturn"
        text: qsTr("Вернуться")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.returnToChat()
    }
    MenuItem {
        id: deleteAndLeaveItem

        objectName: "chatMenuDeleteAndLeave"
        text: qsTr("Удалить и выйти")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.confirm("deleteAndLeave")
    }
    MenuItem {
        id: deleteHistoryItem

        objectName: "chatMenuDeleteHistory"
        text: qsTr("Удалить историю общения")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.confirm("deleteHistory")
    }
    MenuItem {
        id: subscribersItem

        objectName: "chatMenuAddSubscribers"
        text: qsTr("Добавить подписчиков")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: menu.addSubscribers()
    }
    MenuItem {
        id: leaveChannelItem

        objectName: "chatMenuLeaveChannel"
        text: qsTr("Покинуть канал")
        Accessible.name: text
        height: visible ? implicitHeight : 0
        onTriggered: {
            if (menu.askBeforeLeaving)
                menu.confirm("leaveChannel")
            else
                menu.leaveChannel()
        }
    }
    MenuItem {
        objectName: "chatMenuDeleteChannel"
        text: menu.deleteAndLeaveChannelAvailable ? qsTr("Покинуть и удалить канал")
                                                  : qsTr("Удалить канал")
        Accessible.name: text
        visible: menu.deleteChannelAvailable || menu.deleteAndLeaveChannelAvailable
        height: visible ? implicitHeight : 0
        onTriggered: menu.confirm("deleteChannel")
    }

    component NumberMenuItem: MenuItem {
        id: numberItem

        required property var modelData
        required property int index
        readonly property string number: numberItem.modelData.number
        readonly property string kind: numberItem.modelData.kind
        readonly property string formatted: Utils.formatPhoneNumber(numberItem.number)

        objectName: "chatMenuNumber_" + numberItem.index
        text: numberItem.kind !== "" ? numberItem.formatted + " (" + numberItem.kind + ")"
                                     : numberItem.formatted
        Accessible.name: text
        contentItem: Row {
            spacing: Theme.smallSpacing

            Label {
                text: numberItem.formatted
                font: numberItem.font
                textFormat: Text.PlainText
            }
            Label {
                visible: numberItem.kind !== ""
                text: "(" + numberItem.kind + ")"
                font: numberItem.font
                color: Theme.colors.darkGrey
                textFormat: Text.PlainText
            }
        }
    }

    // The question lives beside the menu: the menu closes when an entry is chosen.
    property ChatConfirmDialog confirmation: ChatConfirmDialog {
        property string kind

        parent: menu.parent
        onAccepted: checked => menu.act(kind, checked)
    }
}
