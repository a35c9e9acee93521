import QtQuick
import QtTest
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
}
