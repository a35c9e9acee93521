import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// A choice with a searchable list of its own, shown while the choice is taken.
ColumnLayout {
    id: row

    property string text
    property bool checked: false
    property var model
    property string currentText
    property string currentItemId
    property string pickerName

    signal toggled(bool checked)
    signal itemClicked(string itemId)
    signal searchTextChanged(string text)

    spacing: Theme.smallSpacing

    RadioButton {
        objectName: row.objectName + "Radio"
        text: row.text
        checked: row.checked
        Accessible.name: text
        onToggled: row.toggled(checked)
    }
    SearchComboBox {
        objectName: row.objectName + "Picker"
        Layout.fillWidth: true
        visible: row.checked
        model: row.model
        text: row.currentText
        currentItemId: row.currentItemId
        Accessible.name: row.pickerName !== "" ? row.pickerName : row.text
        onItemClicked: itemId => row.itemClicked(itemId)
        onSearchTextChanged: filter => row.searchTextChanged(filter)
    }
}
