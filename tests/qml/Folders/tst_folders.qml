import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.Folders
import Solvek.Settings
import Solvek.Settings.Pages
import Demo.Folders

// The folder tabs, and the folder settings list, the folder page and the add-chats dialog over
// their own view models on Dana's folders of the simulated chat service.
TestCase {
    id: testCase

    name: "Folders"
    when: windowShown
    width: 900
    height: 700
    visible: true

    Component {
        id: tabsComponent

        FolderTabs {
            width: 400
            height: 40
        }
    }

    Component {
        id: settingsComponent

        FoldersSettingsPage {
            anchors.fill: parent
        }
    }

    Component {
        id: editingComponent

        FolderEditingPage {
            anchors.fill: parent
        }
    }

    SignalSpy {
        id: spy
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, "no " + name)
        return found
    }

    // A badge for each folder but All with unread chats; a click names the tab's index. Her
    // tabs: "Все", "Работа" (two of its three chats unread here), then the built-in ones.
    function test_tabsShowBadgesAndReportClicks() {
        verify(DemoFolders.receive(["c-sales", "p-dana~archer"], "u-archer"))
        const tabs = createTemporaryObject(tabsComponent, testCase,
                                           { folders: DemoFolders.tabs() })
        waitForRendering(tabs)
        compare(child(tabs, "folderTab_0").text, "Все")
        verify(!child(tabs, "folderBadge_0").visible)
        compare(child(tabs, "folderTab_1").text, "Работа")
        verify(child(tabs, "folderBadge_1").visible)
        compare(child(tabs, "folderBadge_1").text, "2")
        compare(child(tabs, "folderTab_1").Accessible.name, "Работа 2")
        compare(child(tabs, "folderTab_6").text, "Каналы")
        verify(!child(tabs, "folderBadge_6").visible)
        compare(child(tabs, "folderTab_6").Accessible.name, "Каналы")
        spy.clear()
        spy.target = tabs
        spy.signalName = "tabClicked"
        mouseClick(child(tabs, "folderTab_1"))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 1)
    }

    // Tabs that do not fit stay reachable: the arrow shows while any are out of sight, steps
    // forward through them and at the end leads back to the first.
    function test_tabsThatDoNotFitAreReachedByTheArrow() {
        // Her seven tabs in less than half their width.
        const tabs = createTemporaryObject(tabsComponent, testCase,
                                           { width: 300, folders: DemoFolders.tabs() })
        waitForRendering(tabs)
        verify(tabs.scrollable)
        const arrow = child(tabs, "folderTabsScroll")
        const flick = arrow.parent.children[0]
        verify(arrow.visible)
        compare(arrow.Accessible.name, "Вперёд")
        let steps = 0
        while (arrow.Accessible.name === "Вперёд" && steps < 20) {
            const before = flick.contentX
            const target = Math.min(arrow.lastX, before + flick.width * 0.8)
            mouseClick(arrow)
            // Each step ends where it aims, before the next click.
            tryVerify(() => Math.abs(flick.contentX - target) < 0.5)
            // Also between the ends the arrow is there to go on.
            verify(arrow.visible)
            ++steps
        }
        verify(steps >= 2, "steps " + steps)
        compare(arrow.Accessible.name, "Назад")
        mouseClick(arrow)
        tryCompare(flick, "contentX", 0)
    }

    function test_settingsListFollowsTheSwitchAndTheLimit_data() {
        return [
            { tag: "under the limit", exceeded: false, dialog: false, created: 1 },
            { tag: "at the limit", exceeded: true, dialog: true, created: 0 },
        ]
    }

    function initTestCase() {
        verify(DemoFolders.start())
    }

    // A new editor of her folder of that name; a creator without a name.
    function composer(name) {
        const settings = DemoFolders.makeSettings()
        verify(settings)
        if (name === "")
            return settings.MakeFolderCreator()
        if (!DemoFolders.folder(name))
            verify(DemoFolders.addFolder(name))
        return settings.MakeFolderEditor(DemoFolders.folder(name))
    }

    function test_settingsListFollowsTheSwitchAndTheLimit(data) {
        const profile = ProfileSettings
        profile.FoldersEnabled = true
        // Her six folders, then up to ten.
        for (let i = 0; data.exceeded && DemoFolders.makeSettings().folders.rowCount() < 10; ++i)
            verify(DemoFolders.addFolder("Лимит " + i))
        const vm = DemoFolders.makeSettings()
        compare(vm.isFoldersLimitExceeded, data.exceeded)
        const page = createTemporaryObject(settingsComponent, testCase)
        page.viewModel = vm
        waitForRendering(page)
        verify(child(page, "folderSettingsList").visible)
        tryVerify(() => findChild(page, "folderOpenButton_Работа") !== null)
        verify(!child(page, "folderOpenButton_Непрочитанные").visible)
        verify(child(page, "folderOpenButton_Работа").visible)

        spy.clear()
        spy.target = page
        spy.signalName = "createFolder"
        mouseClick(child(page, "createFolderButton"))
        compare(spy.count, data.created)
        const dialog = child(page, "folderLimitDialog")
        tryCompare(dialog, "visible", data.dialog)
        if (data.dialog) {
            mouseClick(child(dialog, "folderLimitDialogOk"))
            tryCompare(dialog, "visible", false)
        }

        profile.FoldersEnabled = false
        verify(!child(page, "folderSettingsList").visible)
        verify(!child(page, "createFolderButton").visible)
        profile.FoldersEnabled = true
    }

    function test_folderPageChecksTheNameAndSaves_data() {
        return [
            { tag: "two letters and blanks", name: "ab   ", saved: 0 },
            { tag: "three letters and blanks", name: "abc  ", saved: 1 },
        ]
    }

    function test_folderPageChecksTheNameAndSaves(data) {
        const composer = testCase.composer("")
        DemoFolders.takeRequests()
        const page = createTemporaryObject(editingComponent, testCase, { editing: false })
        page.composer = composer
        waitForRendering(page)
        verify(!child(page, "deleteFolderButton").visible)
        const field = child(page, "folderNameField")
        field.forceActiveFocus()
        for (const letter of data.name)
            keyClick(letter)
        spy.clear()
        spy.target = page
        spy.signalName = "finished"
        mouseClick(child(page, "saveFolderButton"))
        compare(DemoFolders.takeRequests(), data.saved ? ["CreateFolder " + data.name] : [])
        compare(spy.count, data.saved)
        compare(child(page, "folderNameError").visible, data.saved === 0)
        // The service made it: the folder is in her list, named as typed.
        if (data.saved)
            tryVerify(() => DemoFolders.folder(data.name) !== null)
    }

    function test_deletingAskFirst() {
        const composer = testCase.composer("Дом")
        DemoFolders.takeRequests()
        const page = createTemporaryObject(editingComponent, testCase, { editing: true })
        page.composer = composer
        waitForRendering(page)
        compare(child(page, "folderNameField").text, "Дом")
        mouseClick(child(page, "deleteFolderButton"))
        const dialog = child(page, "deleteFolderDialog")
        tryCompare(dialog, "opened", true)
        compare(DemoFolders.takeRequests(), [])
        mouseClick(child(dialog, "deleteFolderDialogConfirm"))
        compare(DemoFolders.takeRequests(), ["DeleteFolders 1"])
        tryVerify(() => DemoFolders.folder("Дом") === null)
    }

    function chatsOf(model) {
        const topics = []
        for (let row = 0; row < model.rowCount(); ++row)
            topics.push(model.data(model.index(row, 0), Qt.DisplayRole))
        return topics.sort()
    }

    // "Готово" adds the picked chats to the folder, and only those; a second click unpicks.
    function test_addChatsDialogAddsThePickedChats() {
        const composer = testCase.composer("")
        const page = createTemporaryObject(editingComponent, testCase, { editing: false })
        page.composer = composer
        waitForRendering(page)
        mouseClick(child(page, "addChatsButton"))
        const dialog = child(page, "addChatsDialog")
        tryCompare(dialog, "opened", true)
        const done = child(dialog, "addChatsDone")
        verify(!done.enabled)
        // The rows are the list's visual children.
        const offer = child(dialog, "addChatsList")
        tryVerify(() => findChild(offer, "addChatsRow_Кэрол Кинг") !== null)
        compare(composer.sortedChats.rowCount(), 0)
        mouseClick(child(offer, "addChatsRow_Кэрол Кинг"))
        mouseClick(child(offer, "addChatsRow_Новости"))
        mouseClick(child(offer, "addChatsRow_Новости"))
        mouseClick(child(offer, "addChatsRow_Проект"))
        mouseClick(child(offer, "addChatsRow_Проект"))
        mouseClick(child(offer, "addChatsRow_Проект"))
        verify(done.enabled)
        mouseClick(done)
        compare(chatsOf(composer.sortedChats), ["Кэрол Кинг", "Проект"])
        tryCompare(dialog, "visible", false)
        // On the folder page, and no longer offered.
        tryVerify(() => findChild(page, "folderChat_Проект") !== null)
        compare(chatsOf(composer.availableChatsForSearch).indexOf("Проект"), -1)
    }
}
