import QtQuick
import QtQuick.Controls

// The actions on one message: copy its text or picture, copy the link under the pointer, show
// its file in the folder and save it elsewhere. The row fills the flags from its roles and
// turns the signals into the message list's calls.
Menu {
    id: menu

    property string messageId
    // The link under the pointer when the menu opened; empty for none.
    property string hoveredLink
    property bool allowCopy: false
    property bool allowShowInFolder: false
    property bool allowSaveAs: false

    signal copyMessage()
    signal copyLink(string link)
    signal showInFolder()
    signal saveAs()

    objectName: "messageMenu_" + menu.messageId

    MenuItem {
        objectName: "messageMenuCopy"
        text: qsTr("Скопировать")
        Accessible.name: text
        visible: menu.allowCopy
        height: visible ? implicitHeight : 0
        onTriggered: menu.copyMessage()
    }
    MenuItem {
        objectName: "messageMenuCopyLink"
        text: qsTr("Копировать адрес ссылки")
        Accessible.name: text
        visible: menu.hoveredLink !== ""
        height: visible ? implicitHeight : 0
        onTriggered: menu.copyLink(menu.hoveredLink)
    }
    MenuItem {
        objectName: "messageMenuShowInFolder"
        text: qsTr("Показать в папке")
        Accessible.name: text
        visible: menu.allowShowInFolder
        height: visible ? implicitHeight : 0
        onTriggered: menu.showInFolder()
    }
    MenuItem {
        objectName: "messageMenuSaveAs"
        text: qsTr("Сохранить как")
        Accessible.name: text
        visible: menu.allowSaveAs
        height: visible ? implicitHeight : 0
        onTriggered: menu.saveAs()
    }
}
