import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The buttons of the text attributes; each acts on the editor's selection.
Row {
    id: root

    signal toggle(string type)
    signal clear

    spacing: Theme.tinySpacing

    Repeater {
        model: [
            { type: "bold", label: "Ж", name: qsTr("Жирный") },
            { type: "italic", label: "К", name: qsTr("Курсив") },
            { type: "underline", label: "Ч", name: qsTr("Подчеркнутый") },
            { type: "strikethrough", label: "З", name: qsTr("Зачеркнутый") }
        ]

        ToolButton {
            required property var modelData

            objectName: "format_" + modelData.type
            text: modelData.label
            font.bold: modelData.type === "bold"
            font.italic: modelData.type === "italic"
            font.underline: modelData.type === "underline"
            font.strikeout: modelData.type === "strikethrough"
            focusPolicy: Qt.NoFocus
            Accessible.name: modelData.name
            ToolTip.visible: hovered
            ToolTip.text: modelData.name
            // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
            onClicked: root.toggle(modelData.type) // qmllint disable unqualified
        }
    }

    ToolButton {
        objectName: "format_clear"
        text: "⌫"
        focusPolicy: Qt.NoFocus
        Accessible.name: qsTr("Очистить форматирование")
        ToolTip.visible: hovered
        ToolTip.text: Accessible.name
        onClicked: root.clear()
    }
}
