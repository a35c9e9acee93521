import QtQuick
import QtQuick.Controls
import Kavro.Utils

// The right-click menu of text controls: undo, clipboard, formatting, spelling.
MouseArea {
    id: area

    // The text input or text edit the menu works on (their text methods share names only).
    property var control
    property Item contextArea: control
    property var spellcheckHandler: null
    property bool externalHandling: false
    property bool textFormattingEnabled: false
    readonly property var spellcheckSuggestions: spellcheckHandler
        ? spellcheckHandler.spellcheckSuggestions : []
    readonly property bool hasSelection: control && control.selectionStart !== control.selectionEnd
    readonly property bool editable: control && !control.readOnly

    signal copy
    signal cut
    signal paste
    signal formatBold
    signal formatItalic
    signal formatUnderline
    signal formatStrikethrough
    signal clearFormatting

    parent: contextArea
    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    cursorShape: Qt.IBeamCursor

    onPressed: mouse => {
        if (spellcheckHandler) {
            const p = mapToItem(control, mouse.x, mouse.y)
            const inside = p.x >= 0 && p.y >= 0 && p.x <= control.width && p.y <= control.height
            spellcheckHandler.UpdateSpellcheckSuggestions(!editable || !inside ? -1
                : control.positionAt(p.x, p.y))
        }
        if (externalHandling)
            pasteItem.enabled = Utils.canPasteImageOrText()
        else
            pasteItem.enabled = Qt.binding(() => area.control && area.control.canPaste)
        // At the click itself: where the system reports the cursor may be elsewhere (Wayland,
        // the offscreen platform), and the menu is then moved and cut short.
        menu.popup(mouse.x, mouse.y)
    }

    Menu {
        id: menu

        MenuItem {
            objectName: "contextMenuUndo"
            text: qsTr("Отменить действие")
            Accessible.name: text
            enabled: area.control && area.control.canUndo
            onTriggered: area.control.undo()
        }

        MenuItem {
            objectName: "contextMenuRedo"
            text: qsTr("Повторить действие")
            Accessible.name: text
            enabled: area.control && area.control.canRedo
            onTriggered: area.control.redo()
        }

        MenuSeparator {}

        MenuItem {
            objectName: "contextMenuCut"
            text: qsTr("Вырезать")
            Accessible.name: text
            enabled: area.hasSelection && area.editable
            onTriggered: area.externalHandling ? area.cut() : area.control.cut()
        }

        MenuItem {
            objectName: "contextMenuCopy"
            text: qsTr("Копировать")
            Accessible.name: text
            enabled: area.hasSelection
            onTriggered: area.externalHandling ? area.copy() : area.control.copy()
        }

        MenuItem {
            id: pasteItem

            objectName: "contextMenuPaste"
            text: qsTr("Вставить")
            Accessible.name: text
            onTriggered: area.externalHandling ? area.paste() : area.control.paste()
        }

        MenuSeparator {}

        MenuItem {
            objectName: "contextMenuSelectAll"
            text: qsTr("Выбрать все")
            Accessible.name: text
            enabled: area.control && area.control.length > 0
            onTriggered: area.control.selectAll()
        }

        MenuSeparator {
            visible: area.textFormattingEnabled
            height: visible ? implicitHeight : 0
        }

        Menu {
            id: formatting

            objectName: "contextMenuFormatting"
            // Its entry in the menu above is named by the title.
            title: qsTr("Форматирование")
            enabled: area.textFormattingEnabled && area.hasSelection && area.editable
            onOpened: Tracker.sendEvent("msg", "click_formatting_button")

            MenuItem {
                objectName: "contextMenuBold"
                text: qsTr("Жирный") + "\tCtrl+B"
                Accessible.name: text.split("\t")[0]
                onTriggered: {
                    Tracker.sendEvent("msg", "click_bold")
                    area.formatBold()
                }
            }

            MenuItem {
                objectName: "contextMenuItalic"
                text: qsTr("Курсив") + "\tCtrl+I"
                Accessible.name: text.split("\t")[0]
                onTriggered: {
                    Tracker.sendEvent("msg", "click_italic")
                    area.formatItalic()
                }
            }

            MenuItem {
                objectName: "contextMenuUnderline"
                text: qsTr("Подчеркнутый") + "\tCtrl+U"
                Accessible.name: text.split("\t")[0]
                onTriggered: {
                    Tracker.sendEvent("msg", "click_underline")
                    area.formatUnderline()
                }
            }

            MenuItem {
                objectName: "contextMenuStrikethrough"
                text: qsTr("Зачеркнутый") + "\tCtrl+Shift+X"
                Accessible.name: text.split("\t")[0]
                onTriggered: {
                    Tracker.sendEvent("msg", "click_strikethrough")
                    area.formatStrikethrough()
                }
            }

            MenuSeparator {}

            MenuItem {
                objectName: "contextMenuClearFormatting"
                text: qsTr("Очистить форматирование") + "\tCtrl+Shift+N"
                Accessible.name: text.split("\t")[0]
                onTriggered: {
                    Tracker.sendEvent("msg", "click_clear_formatting")
                    area.clearFormatting()
                }
            }
        }

        MenuSeparator {
            visible: area.spellcheckSuggestions.length > 0
        }

        Instantiator {
            model: area.spellcheckSuggestions

            MenuItem {
                required property string modelData
                required property int index

                objectName: "spellSuggestion_" + index
                text: modelData
                Accessible.name: text
                // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
                enabled: area.editable // qmllint disable unqualified
                onTriggered: area.spellcheckHandler.ApplySpellcheckSuggestion(modelData) // qmllint disable unqualified
            }

            onObjectAdded: (index, object) => menu.insertItem(menu.count, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
