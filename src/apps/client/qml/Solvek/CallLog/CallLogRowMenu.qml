import QtQuick
import QtQuick.Controls
import Kavro.Utils

// The context menu of a history row: what the row's call and its contact allow. The page sets
// the row's values before it opens the menu and carries out the requests.
Menu {
    id: menu

    property string callId
    property bool callAvailable: false
    property var callNumbers: []
    property bool callbackAvailable: false
    property string smsNumber
    property string faxNumber
    property bool addContactAvailable: false
    property bool showContactAvailable: false
    property bool editContactAvailable: false
    property bool favorite: false
    property bool isVcsCall: false

    signal callRequested(var numbers)
    signal callbackRequested(string number)
    signal smsRequested(string number)
    signal faxRequested(string number)
    signal addContactRequested
    signal showContactRequested
    signal editContactRequested
    signal favoriteRequested(bool on)
    signal removeContactRequested
    signal removeCallRequested

    /// Takes the values of the row the menu is opened for; a meeting offers only its removal.
    function showFor(row, isVcsCall) {
        menu.callId = row.identifier
        menu.isVcsCall = isVcsCall
        menu.callNumbers = row.menuCallNumbers
        menu.callAvailable = !isVcsCall && row.isCallVisible && row.menuCallNumbers.length > 0
        menu.callbackAvailable = !isVcsCall && row.isCallBackVisible
        menu.smsNumber = isVcsCall ? "" : row.menuSmsNumber
        menu.faxNumber = isVcsCall ? "" : row.menuFaxNumber
        menu.addContactAvailable = !isVcsCall && row.menuAddContactAvailable
        menu.showContactAvailable = !isVcsCall && row.menuShowContactAvailable
        menu.editContactAvailable = !isVcsCall && row.menuEditContactAvailable
        menu.favorite = row.isFavorite
    }

    MenuItem {
        objectName: "callLogMenuCall"
        text: qsTr("Позвонить")
        Accessible.name: text
        visible: menu.callAvailable
        height: visible ? implicitHeight : 0
        onTriggered: menu.callRequested(menu.callNumbers)
    }
    MenuItem {
        objectName: "callLogMenuCallback"
        text: qsTr("Заказать обратный звонок")
        Accessible.name: text
        visible: menu.callbackAvailable
        height: visible ? implicitHeight : 0
        onTriggered: menu.callbackRequested(menu.callNumbers.length > 0 ? menu.callNumbers[0] : "")
    }
    MenuItem {
        objectName: "callLogMenuCopyNumber"
        text: qsTr("Скопировать номер")
        Accessible.name: text
        visible: !menu.isVcsCall && menu.callNumbers.length === 1
        height: visible ? implicitHeight : 0
        onTriggered: Utils.copyToClipboard(menu.callNumbers[0])
    }
    MenuItem {
        objectName: "callLogMenuSms"
        text: qsTr("Отправить SMS")
        Accessible.name: text
        visible: menu.smsNumber !== ""
        height: visible ? implicitHeight : 0
        onTriggered: menu.smsRequested(menu.smsNumber)
    }
    MenuItem {
        objectName: "callLogMenuFax"
        text: qsTr("Отправить FAX")
        Accessible.name: text
        visible: menu.faxNumber !== ""
        height: visible ? implicitHeight : 0
        onTriggered: menu.faxRequested(menu.faxNumber)
    }
    MenuItem {
        objectName: "callLogMenuNewContact"
        text: qsTr("Создать новый контакт")
        Accessible.name: text
        visible: menu.addContactAvailable
        height: visible ? implicitHeight : 0
        onTriggered: menu.addContactRequested()
    }
    MenuItem {
        objectName: "callLogMenuShowContact"
        text: qsTr("Посмотреть карточку")
        Accessible.name: text
        visible: menu.showContactAvailable
        height: visible ? implicitHeight : 0
        onTriggered: menu.showContactRequested()
    }
    MenuItem {
        objectName: "callLogMenuEditContact"
        text: qsTr("Редактировать карточку")
        Accessible.name: text
        visible: menu.editContactAvailable
        height: visible ? implicitHeight : 0
        onTriggered: menu.editContactRequested()
    }
    MenuItem {
        objectName: "callLogMenuFavorite"
        text: menu.favorite ? qsTr("Удалить из избранного") : qsTr("Добавить в избранное")
        Accessible.name: text
        visible: menu.editContactAvailable
        height: visible ? implicitHeight : 0
        onTriggered: menu.favoriteRequested(!menu.favorite)
    }
    MenuItem {
        objectName: "callLogMenuRemoveContact"
        text: qsTr("Удалить из адресной книги")
        Accessible.name: text
        visible: menu.editContactAvailable
        height: visible ? implicitHeight : 0
        onTriggered: menu.removeContactRequested()
    }
    MenuItem {
        objectName: "callLogMenuRemove"
        text: qsTr("Удалить вызов")
        Accessible.name: text
        onTriggered: menu.removeCallRequested()
    }
}
