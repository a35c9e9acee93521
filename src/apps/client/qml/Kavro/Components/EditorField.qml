import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Kavro.Style as Style

// A text field that marks its frame red while its text does not match regExp.
TextField {
    id: field

    property var regExp
    readonly property bool valid: regExp === undefined || regExp === null || regExp.test(text)

    selectByMouse: true

    background: Style.InputBorder {
        inputEnabled: field.enabled
        border.color: field.valid ? Theme.colors.border : Theme.colors.accentNegative

        Behavior on border.color {
            ColorAnimation {
                duration: 150
            }
        }
    }

    ContextMenu {
        control: field
    }
}
