import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components

// Right-click menus: the text controls' edit menu and the list rows' right click.
Item {
    id: root

    width: 600
    height: 500

    Component {
        id: fieldComponent
        IconTextField { x: 10; y: 10; width: 300; text: "hello world" }
    }
    Component {
        id: blockComponent
        TextBlock { x: 10; y: 10; width: 300; text: "hello world" }
    }
    Component {
        id: externalComponent
        TextField {
            id: field
            property alias menu: menu
            x: 10
            y: 10
            width: 300
            text: "hello world"
            ContextMenu {
                id: menu
                control: field
                externalHandling: true
                textFormattingEnabled: true
            }
        }
    }
    Component {
        id: spellingComponent
        TextField {
            id: spellField
            property var handler: null
            x: 10
            y: 10
            width: 300
            text: "helo world"
            ContextMenu {
                control: spellField
                spellcheckHandler: spellField.handler
            }
        }
    }
    Component {
        id: conversationComponent
        ConversationDelegate { width: 400; text: "Anna"; initials: "A" }
    }

    SignalSpy {
        id: spy
    }

    TestCase {
        name: "Menus"
        when: windowShown

        readonly property var editItems: ["Отменить действие", "Повторить действие", "Вырезать",
            "Копировать", "Вставить", "Выбрать все"]

        function init() {
            spy.clear()
            spy.target = null
            spy.signalName = ""
        }

        function findAll(item, test, found) {
            if (test(item))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], test, found)
            return found
        }

        function contextMenuOf(control) {
            const area = findAll(control, item => item instanceof ContextMenu, [])[0]
            for (let i = 0; i < area.data.length; ++i) {
                if (area.data[i] instanceof Menu)
                    return area.data[i]
            }
            return null
        }

        // The menu opens whole at the click.
        function openMenu(control) {
            mouseClick(control, 20, control.height / 2, Qt.RightButton)
            const menu = contextMenuOf(control)
            tryCompare(menu, "opened", true)
            const at = menu.contentItem.mapToItem(control, 0, 0)
            fuzzyCompare(at.y, control.height / 2, menu.topPadding + 1)
            compare(menu.height, menu.implicitHeight)
            return menu
        }

        function menuItem(menu, text) {
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.text === text)
                    return item
            }
            return null
        }

        function enabledItems(menu) {
            return editItems.filter(text => menuItem(menu, text).enabled)
        }

        // What the menu offers follows the selection and whether the text can change; the
        // clipboard holds text throughout.
        function test_editMenuOffers_data() {
            return [
                { tag: "field, nothing selected", component: fieldComponent, text: "hello",
                    select: false, offers: ["Вставить", "Выбрать все"] },
                { tag: "field, selected", component: fieldComponent, text: "hello", select: true,
                    offers: ["Вырезать", "Копировать", "Вставить", "Выбрать все"] },
                { tag: "empty field", component: fieldComponent, text: "", select: false,
                    offers: ["Вставить"] },
                { tag: "read-only block, selected", component: blockComponent, text: "hello",
                    select: true, offers: ["Копировать", "Выбрать все"] },
            ]
        }

        function test_editMenuOffers(data) {
            const source = createTemporaryObject(fieldComponent, root, { y: 100, text: "pasted" })
            source.selectAll()
            source.copy()
            const control = createTemporaryObject(data.component, root, { text: data.text })
            if (data.select)
                control.selectAll()
            const menu = openMenu(control)
            compare(enabledItems(menu), data.offers)
            menu.close()
        }

        // The menu's commands act on the control: select all, copy, then paste elsewhere.
        function test_editMenuCopiesAndPastes() {
            const from = createTemporaryObject(blockComponent, root)
            let menu = openMenu(from)
            mouseClick(menuItem(menu, "Выбрать все"))
            tryCompare(menu, "visible", false)
            compare(from.selectedText, "hello world")
            menu = openMenu(from)
            mouseClick(menuItem(menu, "Копировать"))
            tryCompare(menu, "visible", false)

            const to = createTemporaryObject(fieldComponent, root, { y: 100, text: "" })
            menu = openMenu(to)
            mouseClick(menuItem(menu, "Вставить"))
            tryCompare(menu, "visible", false)
            compare(to.text, "hello world")
            menu = openMenu(to)
            verify(menuItem(menu, "Отменить действие").enabled)
            mouseClick(menuItem(menu, "Отменить действие"))
            tryCompare(to, "text", "")
        }

        // With external handling the clipboard commands are the page's to carry out; formatting
        // needs an editable selection.
        function test_editMenuHandsCommandsOut_data() {
            return [
                { tag: "copy", item: "Копировать", signalName: "copy" },
                { tag: "cut", item: "Вырезать", signalName: "cut" },
            ]
        }

        function test_editMenuHandsCommandsOut(data) {
            const control = createTemporaryObject(externalComponent, root)
            const menu = openMenu(control)
            const formatting = () => {
                for (let i = 0; i < menu.count; ++i) {
                    const item = menu.itemAt(i)
                    if (item.subMenu)
                        return item
                }
                return null
            }
            verify(!formatting().enabled)
            menu.close()
            tryCompare(menu, "visible", false)
            control.selectAll()
            openMenu(control)
            verify(formatting().enabled)
            spy.target = control.menu
            spy.signalName = data.signalName
            mouseClick(menuItem(menu, data.item))
            compare(spy.count, 1)
            compare(control.text, "hello world")
        }

        // The spell checker is asked about the clicked position (none in read-only text); its
        // suggestions follow the edit commands, and one picked is applied.
        function test_editMenuOffersSpellings_data() {
            return [
                { tag: "editable", readOnly: false },
                { tag: "read-only", readOnly: true },
            ]
        }

        function test_editMenuOffersSpellings(data) {
            // Stands in for the spell checker, which is a native object.
            const asked = []
            const applied = []
            const checker = {
                spellcheckSuggestions: ["hello", "halo"],
                UpdateSpellcheckSuggestions: position => asked.push(position),
                ApplySpellcheckSuggestion: word => applied.push(word),
            }
            const control = createTemporaryObject(spellingComponent, root, { readOnly: data.readOnly })
            control.handler = checker
            const menu = openMenu(control)
            compare(asked.length, 1)
            compare(asked[0] >= 0, !data.readOnly)
            const texts = []
            for (let i = 0; i < menu.count; ++i)
                texts.push(menu.itemAt(i).text)
            compare(texts.slice(-2), ["hello", "halo"])
            compare(menuItem(menu, "halo").enabled, !data.readOnly)
            if (!data.readOnly) {
                mouseClick(menuItem(menu, "halo"))
                compare(applied, ["halo"])
            }
            menu.close()
        }

        // A list row tells its page about a right click (to show the row's menu) apart from a
        // left click.
        function test_rowRightClick_data() {
            return [
                { tag: "conversation, right", component: conversationComponent,
                    button: Qt.RightButton, right: 1, left: 0 },
                { tag: "conversation, left", component: conversationComponent,
                    button: Qt.LeftButton, right: 0, left: 1 },
            ]
        }

        function test_rowRightClick(data) {
            const row = createTemporaryObject(data.component, root)
            const rightClicks = []
            const clicks = []
            row.rightClicked.connect(() => rightClicks.push(1))
            row.clicked.connect(() => clicks.push(1))
            mouseClick(row, row.width / 2, row.height / 2, data.button)
            compare(rightClicks.length, data.right)
            compare(clicks.length, data.left)
        }
    }
}
