import QtQuick
import QtQuick.Layouts

// An item whose children are laid out in a row and whose implicit size is the row's.
Item {
    default property alias children: layout.children
    property alias spacing: layout.spacing
    property alias layoutDirection: layout.layoutDirection

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    RowLayout {
        id: layout

        anchors.fill: parent
    }
}
