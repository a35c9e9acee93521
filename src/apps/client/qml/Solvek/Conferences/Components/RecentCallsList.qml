pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.Conferences

// "История вызовов": the calls with a contact or room, newest first, with a play button for
// a recorded one. Shown while there are calls.
Column {
    id: history

    // The contact or room whose calls are shown (an address-book contact object).
    property var contact: null

    objectName: "recentCalls"
    visible: recent.count > 0
    spacing: Theme.smallSpacing

    function describe(type: int, status: int): string {
        if (status === RecentCallsModel.CallStatus.Missed)
            return qsTr("Пропущенный")
        if (status === RecentCallsModel.CallStatus.Canceled)
            return qsTr("Отменённый")
        if (status === RecentCallsModel.CallStatus.Active)
            return qsTr("Идёт разговор")
        return type === RecentCallsModel.CallType.Incoming ? qsTr("Входящий") : qsTr("Исходящий")
    }

    RecentCallsModel {
        id: recent

        contact: history.contact // qmllint disable
    }

    Label {
        text: qsTr("История вызовов")
        color: Theme.colors.secondaryText
    }
    Repeater {
        model: recent

        delegate: RowLayout {
            id: entry

            required property int index
            required property var model

            readonly property string summary: history.describe(entry.model.type, entry.model.status)
                + ", " + Qt.formatDateTime(entry.model.datetime, "dd.MM.yyyy hh:mm")
                + (entry.model.duration > 0 ? ", " + entry.model.durationText : "")

            objectName: "recentCall_" + index
            width: history.width
            spacing: Theme.spacing
            Accessible.name: entry.summary
            Accessible.role: Accessible.ListItem

            Label {
                Layout.fillWidth: true
                text: entry.summary
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "recentCallPlay_" + entry.index
                visible: entry.model.record && entry.model.recordDownloadable
                icon.name: "icons/voice-play"
                text: qsTr("Прослушать запись")
                display: AbstractButton.IconOnly
                ToolTip.visible: hovered
                ToolTip.text: text
                Accessible.name: text
                onClicked: recent.downloadAndPlayRecord(entry.index)
            }
        }
    }
}
