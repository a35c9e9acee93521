import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Kavro.Style as Style

// A time of day, "hh:mm".
TextField {
    id: field

    property var regExp: /^([01][0-9]|2[0-3]):[0-5][0-9]$/
    readonly property bool valid: regExp === undefined || regExp === null || regExp.test(text)

    implicitWidth: 67
    implicitHeight: 32
    inputMask: "99:99"
    topPadding: 0
    bottomPadding: 0
    rightPadding: Theme.spacing
    verticalAlignment: TextInput.AlignVCenter
    validator: RegularExpressionValidator {
        regularExpression: /^([0-1\s]?[0-9\s]|2[0-3\s]):([0-5\s][0-9\s])$/
    }

    background: Style.InputBorder {
        inputEnabled: field.enabled
        border.color: field.valid ? Theme.colors.border : Theme.colors.accentNegative

        Behavior on border.color {
            ColorAnimation {
                duration: 150
            }
        }
    }
}
