import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.Settings

// The codecs, highest priority first: a check box offers a codec, the handle drags it.
Column {
    id: codecList

    property CodecsModel codecs
    readonly property int rowHeight: Theme.implicitDelegateHeight

    Repeater {
        model: codecList.codecs

        delegate: Item {
            id: codecRow

            required property int index
            required property string name
            required property bool checked
            required property bool enabled

            // qmllint disable unqualified
            width: codecList.width
            height: codecList.rowHeight
            // qmllint enable unqualified
            z: handleArea.drag.active ? 1 : 0

            Rectangle {
                id: rowBody

                width: parent.width
                height: parent.height
                color: handleArea.drag.active ? Theme.colors.listSurface : "transparent"

                RowLayout {
                    anchors.fill: parent
                    spacing: Theme.spacing

                    CheckBox {
                        objectName: "codecCheck_" + codecRow.name
                        checked: codecRow.checked
                        enabled: codecRow.enabled
                        Accessible.name: codecRow.name
                        onToggled: codecList.codecs.checkItem(codecRow.index, checked) // qmllint disable unqualified
                    }
                    Label {
                        Layout.fillWidth: true
                        text: codecRow.name
                    }
                    // The drag handle.
                    Label {
                        objectName: "codecDrag_" + codecRow.name
                        text: "\u2261"
                        font.pixelSize: Theme.fonts.title.pixelSize
                        color: Theme.colors.secondaryText
                        Accessible.name: qsTr("Перетащить ") + codecRow.name

                        MouseArea {
                            id: handleArea

                            anchors.fill: parent
                            cursorShape: Qt.SizeVerCursor
                            drag.target: rowBody
                            drag.axis: Drag.YAxis
                            onReleased: {
                                const last = codecList.codecs.count - 1
                                const to = Math.max(0, Math.min(last, codecRow.index
                                    + Math.round(rowBody.y / codecList.rowHeight)))
                                rowBody.y = 0
                                if (to !== codecRow.index) {
                                    codecList.codecs.move(codecRow.index, to)
                                    codecList.codecs.recalculatePriority()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
