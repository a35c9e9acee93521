import QtQuick
import QtTest
import Solvek.Contacts.Components
import Solvek.Contacts.Pages
import Solvek.Demo

// The address book says it loads until the book answers, and only then that it is empty; rows
// listed while it still loads do not hide that it does.
TestCase {
    id: testCase

    name: "ContactsLoading"
    when: windowShown
    width: 900
    height: 700
    visible: true

    Component {
        id: tabComponent

        ContactTab {
            width: testCase.width
            height: testCase.height
        }
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function test_loadingThenEmpty() {
        const tab = createTemporaryObject(tabComponent, testCase, { loading: true })
        const empty = child(tab, "contactListEmpty")
        verify(empty.visible)
        compare(child(tab, "contactListEmptyTitle").text, "Загрузка…")
        verify(child(tab, "contactListLoading").visible)
        // Nothing is offered to fix while nothing is known to be missing.
        verify(!child(tab, "contactListSelectAll").visible)
        tab.loading = false
        compare(child(tab, "contactListEmptyTitle").text, "Нет контактов")
        verify(!child(tab, "contactListLoading").visible)
        verify(child(tab, "contactListSelectAll").visible)
    }

    function test_rowsListedWhileLoading() {
        const tab = createTemporaryObject(tabComponent, testCase, { loading: true })
        const list = child(tab, "contactList")
        const more = child(tab, "contactListLoadingMore")
        verify(!more.visible)
        DemoContacts.bind(tab.contacts)
        tryVerify(() => list.count > 0)
        // The first rows are shown at once, under the sign that more are coming.
        verify(!child(tab, "contactListEmpty").visible)
        verify(more.visible)
        compare(more.Accessible.name, "Загрузка…")
        tab.loading = false
        verify(!more.visible)
    }

    // The page makes the rows it shows, not one for every contact of the book.
    function test_rowsMadeForTheScreenOnly() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const list = child(tab, "contactList")
        // The most rows alive at any moment, so that a layout letting go of rows made too
        // many later hides nothing.
        let most = 0
        const count = () => { most = Math.max(most, list.contentItem.children.length) }
        list.contentItem.childrenChanged.connect(count)
        // A large company's book arrives at once.
        DemoContacts.bindCrowd(tab.contacts, 3000)
        tryVerify(() => tab.contacts.rowCount() >= 3000, 5000, "rows: " + tab.contacts.rowCount())
        tryVerify(() => list.itemAtIndex(0) !== null)
        list.contentItem.childrenChanged.disconnect(count)
        verify(most > 0 && most < 80, "rows made: " + most)
        verify(list.itemAtIndex(2000) === null)
    }
}
