import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Style

// A check box with a field shown while it is checked, and the field's error below.
ColumnLayout {
    id: row

    property string text
    property bool checked: false
    property string value
    property string placeholderText
    property int maximumLength: 32767
    property bool error: false
    property string errorText

    signal checkChanged(bool checked)
    signal secondTextValueChanged(string value)

    spacing: Theme.smallSpacing

    RowLayout {
        Layout.fillWidth: true

        ColoredCheckBox {
            objectName: row.objectName + "Check"
            text: row.text
            checked: row.checked
            Accessible.name: text
            onToggled: row.checkChanged(checked)
        }
        TextField {
            id: field

            objectName: row.objectName + "Field"
            Layout.fillWidth: true
            visible: row.checked
            text: row.value
            placeholderText: row.placeholderText
            maximumLength: row.maximumLength
            Accessible.name: row.placeholderText
            onTextEdited: row.secondTextValueChanged(text)

            // The field in error is framed in red, as its text below says.
            background: InputBorder {
                inputEnabled: field.enabled
                border.color: row.checked && row.error ? Theme.colors.accentNegative
                                                       : Theme.colors.border
            }
        }
    }
    Label {
        visible: row.checked && row.error
        text: row.errorText
        color: Theme.colors.accentNegative
    }
}
