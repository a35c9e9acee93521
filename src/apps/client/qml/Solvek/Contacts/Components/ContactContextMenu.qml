import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Kavro.Utils

// The right-click menu of an address-book row. The page fills it from the row before it
// opens; entries without a number to act on stay hidden, and a choice among several numbers
// goes through a sub-menu.
Menu {
    id: menu

    property string contactId
    property var phoneNumbers: []
    property var smsNumbers: []
    property var faxNumbers: []
    property var historyNumbers: []
    // The chat account, empty when the contact cannot be written to.
    property string account
    property string internalNumber
    property bool editAvailable: false
    property bool deleteAvailable: false
    property bool isFavorite: false
    property bool favoriteAvailable: false
    property bool videoAvailable: false
    // The page's size, within which the menu keeps itself.
    property real windowWidth: 0
    property real windowHeight: 0

    signal call(string number)
    signal callback(string number)
    signal message(string account)
    signal sms(string number)
    signal fax(string number)
    signal showHistory(string number)
    signal edit
    signal changeFavorite(bool on)
    signal del

    function recalc() {
        MenuUtils.recalcSize(menu, Theme.iconSize)
        MenuUtils.fixPosition(menu, Theme.spacing)
    }

    objectName: "contactContextMenu"
    modal: true
    // Kept inside the window, however low the row it opens at.
    margins: Theme.spacing
    onAboutToShow: recalc()
    onVisibleChanged: recalc()
    onXChanged: MenuUtils.fixPosition(menu, Theme.spacing)
    onYChanged: MenuUtils.fixPosition(menu, Theme.spacing)
    onWindowWidthChanged: MenuUtils.fixPosition(menu, Theme.spacing)
    onWindowHeightChanged: MenuUtils.fixPosition(menu, Theme.spacing)

    MenuItem {
        readonly property bool isVisible: menu.phoneNumbers.length === 1

        objectName: "contactMenuCall"
        text: qsTr("Позвонить")
        icon.name: "icons/call"
        Accessible.name: text
        onTriggered: menu.call(menu.phoneNumbers[0].number)
    }
    ContactNumbersMenu {
        objectName: "contactMenuCallNumbers"
        title: qsTr("Позвонить")
        numbers: menu.phoneNumbers
        onChosen: number => menu.call(number)
    }
    MenuItem {
        readonly property bool isVisible: menu.phoneNumbers.length > 0

        objectName: "contactMenuCallback"
        text: qsTr("Заказать обратный звонок")
        icon.source: "icons/callback.svg"
        Accessible.name: text
        onTriggered: menu.callback(menu.phoneNumbers[0].number)
    }
    MenuItem {
        readonly property bool isVisible: menu.account !== ""

        objectName: "contactMenuMessage"
        text: qsTr("Написать")
        icon.name: "icons/chat"
        Accessible.name: text
        onTriggered: menu.message(menu.account)
    }
    MenuItem {
        readonly property bool isVisible: menu.smsNumbers.length === 1

        objectName: "contactMenuSms"
        text: qsTr("Отправить SMS")
        icon.name: "icons/sms"
        Accessible.name: text
        onTriggered: menu.sms(menu.smsNumbers[0].number)
    }
    ContactNumbersMenu {
        objectName: "contactMenuSmsNumbers"
        title: qsTr("Отправить SMS")
        numbers: menu.smsNumbers
        onChosen: number => menu.sms(number)
    }
    MenuItem {
        readonly property bool isVisible: menu.faxNumbers.length === 1

        objectName: "contactMenuFax"
        text: qsTr("Отправить FAX")
        icon.name: "icons/fax"
        Accessible.name: text
        onTriggered: menu.fax(menu.faxNumbers[0].number)
    }
    ContactNumbersMenu {
        objectName: "contactMenuFaxNumbers"
        title: qsTr("Отправить FAX")
        numbers: menu.faxNumbers
        onChosen: number => menu.fax(number)
    }
    MenuItem {
        readonly property bool isVisible: menu.historyNumbers.length === 1

        objectName: "contactMenuHistory"
        text: qsTr("Посмотреть историю общения")
        icon.name: "icons/recent"
        Accessible.name: text
        onTriggered: menu.showHistory(menu.historyNumbers[0].number)
    }
    ContactNumbersMenu {
        objectName: "contactMenuHistoryNumbers"
        title: qsTr("Посмотреть историю общения")
        numbers: menu.historyNumbers
        onChosen: number => menu.showHistory(number)
    }
    MenuItem {
        readonly property bool isVisible: menu.editAvailable

        objectName: "contactMenuEdit"
        text: qsTr("Редактировать карточку")
        icon.name: "icons/edit"
        Accessible.name: text
        onTriggered: menu.edit()
    }
    MenuItem {
        readonly property bool isVisible: menu.favoriteAvailable

        objectName: "contactMenuFavorite"
        text: menu.isFavorite ? qsTr("Удалить из избранного") : qsTr("Добавить в избранное")
        icon.source: "icons/star.svg"
        Accessible.name: text
        onTriggered: menu.changeFavorite(!menu.isFavorite)
    }
    MenuItem {
        readonly property bool isVisible: menu.deleteAvailable

        objectName: "contactMenuDelete"
        text: qsTr("Удалить из адресной книги")
        icon.source: "icons/delete.svg"
        Accessible.name: text
        onTriggered: menu.del()
    }
}
