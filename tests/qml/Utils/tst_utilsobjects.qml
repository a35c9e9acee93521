import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Utils

// The interface utilities as the pages reach them: the Utils singleton, the numeric field
// validator in a text field and the CSV phone-list reader.
TestCase {
    name: "UtilsObjects"
    when: windowShown

    Component {
        id: fieldComponent
        TextField {
            validator: TextFieldIntValidator { bottom: 10; top: 99 }
        }
    }

    Component {
        id: parserComponent
        CsvPhoneParser { }
    }

    SignalSpy { id: parsedSpy; signalName: "parsed" }

    function test_utilsFromQml() {
        compare(Utils.formatPhoneNumber("8 999 111 22 33"), "+7 999 111-22-33")
        compare(Utils.formatNumber("a@b.c"), "a@b.c")
        verify(!Utils.validatePhoneNumber("12-34-5"))
        compare(Utils.formatVideoDuration(61000), "01:01")
        compare(Utils.getSiteNameFromUrl("https://www.example.org/x"), "Example")
        compare(Utils.toHtmlEscaped("<b>"), "&lt;b&gt;")
        compare(Utils.appName(), "Kavro Solvek")
    }

    function test_fieldTypesThroughItsRange() {
        const field = createTemporaryObject(fieldComponent, this)
        field.forceActiveFocus()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_5)
        compare(field.text, "15")
        verify(field.acceptableInput)
        keyClick(Qt.Key_5) // 155 is above the top: refused
        compare(field.text, "15")
    }

    function test_missingCsvFile() {
        const parser = createTemporaryObject(parserComponent, this)
        parsedSpy.target = parser
        parsedSpy.clear()
        parser.parse("file:///nonexistent/numbers.csv")
        compare(parsedSpy.count, 1)
        compare(parsedSpy.signalArguments[0][0].length, 0)
    }
}
