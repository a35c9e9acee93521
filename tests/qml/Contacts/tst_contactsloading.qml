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

    // A large company's book, bound before the page is made, as at a first visit after the
    // start has loaded it.
    AddressBookProxyModel {
        id: crowd
    }

    Component {
        id: crowdTabComponent

        ContactTab {
            width: testCase.width
            height: testCase.height
            contacts: crowd
        }
    }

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
        DemoContacts.bindCrowd(crowd, 3000)
        tryVerify(() => crowd.rowCount() >= 3000, 5000, "rows: " + crowd.rowCount())
        const tab = createTemporaryObject(crowdTabComponent, testCase)
        const list = child(tab, "contactList")
        // Counted as the page is made, before a layout could let go of rows made too many.
        verify(list.contentItem.children.length < 80, "rows made: " + list.contentItem.children.length)
        tryVerify(() => list.itemAtIndex(0) !== null)
        verify(list.itemAtIndex(2000) === null)
    }
}
