import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A switch of a settings page with an optional explanation below it.
ColumnLayout {
    id: row

    property alias text: control.text
    property alias checked: control.checked
    property string description
    property alias switchObjectName: control.objectName

    signal toggled(bool on)

    Layout.fillWidth: true
    spacing: 0

    Switch {
        id: control

        Layout.fillWidth: true
        leftPadding: 0
        Accessible.name: control.text
        onToggled: row.toggled(control.checked)
    }
    Label {
        Layout.fillWidth: true
        visible: row.description !== ""
        text: row.description
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.fonts.description
        color: Theme.colors.secondaryText
    }
}
