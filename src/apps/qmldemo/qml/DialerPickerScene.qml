import QtQuick
import Demo.Calls

// The dialer tab over the demo's suggestions, lines and picker numbers, with one control
// acted on once shown: a number typed, the line popup or the contact picker opened.
DialerScene {
    id: window

    // The objectNames of the controls to act on, in order ("a,b"), and the text to type
    // into the last when it is a field.
    property string actOn
    property string typed
    // The picker's number marked once the picker lists it, as "contact id|number".
    property string marked

    function findItem(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = window.findItem(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    suggestions: DemoNumberSearch {}
    outgoingLines: DemoOutgoingDialLines {}
    pickerNumbers: DemoContactPhones {
        // The rows are listed once the open picker's list asks for them.
        onModelReset: {
            if (window.marked !== "")
                window.pickerNumbers.selectId(window.marked, true)
        }
    }

    Component.onCompleted: {
        for (const name of window.actOn.split(",")) {
            const control = window.findItem(window.contentItem, name)
            if (window.typed !== "") {
                // Typed as a person does: into the field that has the keyboard.
                control.forceActiveFocus()
                control.text = window.typed
            }
            else
                control.clicked()
        }
    }
}
