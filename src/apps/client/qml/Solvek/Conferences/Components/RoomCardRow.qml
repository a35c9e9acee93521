import QtQuick
import QtQuick.Controls
import Kavro.Theme

// One caption and value line of the room card; hidden without a value.
Column {
    id: row

    property string caption
    property string value

    visible: value !== ""
    spacing: Theme.smallSpacing

    Label {
        text: row.caption
        color: Theme.colors.secondaryText
    }
    Label {
        objectName: row.objectName + "Value"
        width: row.width
        text: row.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        Accessible.name: row.caption + ": " + row.value
    }
}
