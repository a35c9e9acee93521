import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// A number edited as text (an empty field is a value of its own); the upper bound is kept
// here, the rest of the rules by the page's handler.
TextField {
    id: field

    property int lowest: 0
    property int highest: 65535
    property bool invalid: false

    // Written on every edit, so that the handler sees what is typed.
    signal edited(string value)

    implicitWidth: Theme.implicitFieldWidth / 3
    // In a row it gives way down to what five digits need, so a narrow page keeps it whole.
    Layout.fillWidth: true
    Layout.maximumWidth: implicitWidth
    Layout.minimumWidth: Theme.implicitFieldWidth / 6
    selectByMouse: true
    inputMethodHints: Qt.ImhDigitsOnly
    // A number out of range cannot be typed at all; an empty field is the handler's to judge.
    validator: TextFieldIntValidator {
        bottom: field.lowest
        top: field.highest
        emptyAllowed: true
        spaceAllowed: false
    }
    color: field.invalid ? Theme.colors.accentNegative : Theme.colors.text
    Accessible.name: field.placeholderText
    onTextEdited: field.edited(field.text)
}
