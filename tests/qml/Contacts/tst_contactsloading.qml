import QtQuick
import QtTest
import Solvek.Contacts.Pages

// The address book says it loads until the book answers, and only then that it is empty.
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
}
