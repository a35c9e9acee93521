pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The schedule's entries: the day set, its start and end time and a delete button.
ListView {
    id: view

    property bool delegateEnabled: true

    signal removeSchedule(int row)

    objectName: "scheduleEntries"
    clip: true
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Дни и время")

    delegate: RowLayout {
        id: entry

        required property int index
        required property string name
        required property string startTime
        required property string endTime
        required property var model

        width: ListView.view.width
        enabled: view.delegateEnabled
        Accessible.name: entry.name

        Label {
            Layout.fillWidth: true
            text: entry.name
        }
        TextField {
            objectName: "scheduleStart" + entry.index
            Layout.preferredWidth: Theme.scale(72)
            text: entry.startTime
            Accessible.name: qsTr("Начало ") + entry.name
            onTextEdited: entry.model.startTime = text
        }
        Label {
            text: "—"
        }
        TextField {
            objectName: "scheduleEnd" + entry.index
            Layout.preferredWidth: Theme.scale(72)
            text: entry.endTime
            Accessible.name: qsTr("Конец ") + entry.name
            onTextEdited: entry.model.endTime = text
        }
        ToolButton {
            objectName: "scheduleRemove" + entry.index
            text: "✕"
            ToolTip.text: qsTr("Удалить элемент")
            ToolTip.visible: hovered
            Accessible.name: qsTr("Удалить элемент")
            onClicked: view.removeSchedule(entry.index)
        }
    }
}
