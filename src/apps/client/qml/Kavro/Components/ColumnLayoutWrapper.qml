import QtQuick
import QtQuick.Layouts

// An item whose children are laid out in a column and whose implicit size is the column's.
Item {
    default property alias children: layout.children
    property alias spacing: layout.spacing
    property alias layoutDirection: layout.layoutDirection

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout

        anchors.fill: parent
    }
}
