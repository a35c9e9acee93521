import QtQuick
import QtQuick.Controls

// The actions on one message: answer it, copy its text or picture or the link under the
// pointer, select messages, pin, forward, edit or delete it, show its file in the folder and
// save it elsewhere. The row fills the flags from its roles and turns the signals into the
// message list's calls and the view's dialogs.
Menu {
    id: menu

    property string messageId
    // The link under the pointer when the menu opened; empty for none.
    property string hoveredLink
    property bool allowCopy: false
    property bool allowShowInFolder: false
    property bool allowSaveAs: false
    property bool allowReply: false
    property bool allowSelect: false
    property bool allowPin: false
    property bool pinned: false
    property bool allowForward: false
    property bool allowEdit: false
    property bool allowDelete: false

    signal copyMessage()
    signal copyLink(string link)
    signal showInFolder()
    signal saveAs()
    signal reply()
    signal selectMessage()
    signal pinMessage()
    signal forward()
    signal edit()
    signal del()

    objectName: "messageMenu_" + menu.messageId
    // Kept inside the window: a bubble at its edge would cut the menu off.
    margins: 0

    MenuItem {
        objectName: "messageMenuReply"
        text: qsTr("Ответить")
        Accessible.name: text
        visible: menu.allowReply
        height: visible ? implicitHeight : 0
        onTriggered: menu.reply()
    }
    MenuSeparator {
        visible: menu.allowReply
        height: visible ? implicitHeight : 0
    }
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
    MenuSeparator {
        visible: menu.allowCopy && menu.allowSelect
        height: visible ? implicitHeight : 0
    }
    MenuItem {
        objectName: "messageMenuSelect"
        text: qsTr("Выбрать сообщения")
        Accessible.name: text
        visible: menu.allowSelect
        height: visible ? implicitHeight : 0
        onTriggered: menu.selectMessage()
    }
    MenuSeparator {
        visible: menu.allowSelect
        height: visible ? implicitHeight : 0
    }
    MenuItem {
        objectName: "messageMenuPin"
        text: menu.pinned ? qsTr("Открепить") : qsTr("Закрепить")
        Accessible.name: text
        visible: menu.allowPin
        height: visible ? implicitHeight : 0
        onTriggered: menu.pinMessage()
    }
    MenuItem {
        objectName: "messageMenuForward"
        text: qsTr("Переслать")
        Accessible.name: text
        visible: menu.allowForward
        height: visible ? implicitHeight : 0
        onTriggered: menu.forward()
    }
    MenuItem {
        objectName: "messageMenuEdit"
        text: qsTr("Редактировать")
        Accessible.name: text
        visible: menu.allowEdit
        height: visible ? implicitHeight : 0
        onTriggered: menu.edit()
    }
    MenuItem {
        objectName: "messageMenuDelete"
        text: qsTr("Удалить")
        Accessible.name: text
        visible: menu.allowDelete
        height: visible ? implicitHeight : 0
        onTriggered: menu.del()
    }
    MenuSeparator {
        visible: menu.allowShowInFolder || menu.allowSaveAs
        height: visible ? implicitHeight : 0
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
