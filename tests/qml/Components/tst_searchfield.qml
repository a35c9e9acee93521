import QtQuick
import QtTest
import Kavro.Components

// The list search box: its clear button is named for a screen reader and empties the field.
TestCase {
    id: testCase

    name: "SearchField"
    when: windowShown
    width: 400
    height: 100
    visible: true

    Component {
        id: fieldComponent

        SearchField {
            width: 300
        }
    }

    function test_theClearButtonIsNamedAndClears() {
        const field = createTemporaryObject(fieldComponent, testCase)
        const clear = findChild(field, "searchClear")
        verify(clear)
        verify(!clear.visible)
        field.text = "Борис"
        verify(clear.visible)
        compare(clear.Accessible.name, "Очистить поиск")
        mouseClick(clear)
        compare(field.text, "")
    }
}
