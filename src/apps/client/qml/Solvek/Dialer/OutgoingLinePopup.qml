import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Dialer

// Picks the number outgoing calls show: the profile's lines by region, "SIP" and "8-800",
// searched by number, name or comment. Nothing can be picked while a switch is running.
Popup {
    id: popup

    property OutgoingDialLinesModel lines
    readonly property bool pending: !!popup.lines && popup.lines.outgoingLineChangePending

    function pick(number) {
        popup.lines.outgoingNumber = number
        popup.close()
    }

    objectName: "outgoingLinePopup"
    width: Theme.scale(360)
    height: Theme.scale(420)
    modal: true
    padding: Theme.spacing
    onAboutToShow: search.text = ""
    onClosed: search.text = ""

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.smallSpacing

        Label {
            text: qsTr("Исходящий номер")
            font: Theme.fonts.title
        }

        TextField {
            id: search

            objectName: "outgoingLineSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Поиск")
            Accessible.name: placeholderText
            enabled: !popup.pending
            onTextChanged: {
                if (popup.lines)
                    popup.lines.setFilter(search.text)
            }
        }

        ListView {
            id: list

            objectName: "outgoingLineList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            enabled: !popup.pending
            model: popup.lines ? popup.lines : null
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Исходящий номер")
            section.property: "region"
            section.delegate: Label {
                required property string section

                width: ListView.view.width
                topPadding: Theme.smallSpacing
                text: section
                textFormat: Text.PlainText
                font: Theme.fonts.smallText
                color: Theme.colors.secondaryText
            }

            delegate: ItemDelegate {
                id: line

                required property string number
                required property string comment

                objectName: "outgoingLine_" + line.number
                width: ListView.view.width
                checkable: true
                checked: !!popup.lines && popup.lines.outgoingNumber === line.number // qmllint disable unqualified
                // Shown formatted; picked and compared as stored.
                readonly property string shownNumber: Utils.formatNumber(line.number)

                text: line.comment !== "" ? line.shownNumber + "\n" + line.comment : line.shownNumber
                Accessible.name: line.comment !== "" ? line.shownNumber + " " + line.comment
                                                     : line.shownNumber
                onClicked: popup.pick(line.number) // qmllint disable unqualified
            }
        }

        ItemDelegate {
            objectName: "noOutgoingLine"
            Layout.fillWidth: true
            visible: search.text.trim() === ""
            enabled: !popup.pending
            text: qsTr("Не указан номер - Нет исходящей связи")
            Accessible.name: text
            onClicked: popup.pick("")
        }
    }

    BusyIndicator {
        objectName: "outgoingLineBusy"
        anchors.centerIn: parent
        running: popup.pending
        visible: running
    }
}
