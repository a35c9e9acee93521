import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.AutoAttendant
import Solvek.Settings

// The telephony page: how incoming calls spread over the user's lines, each line's wait,
// and the outgoing line. A line's own settings open in a second view.
Item {
    id: page

    readonly property PhoneLinesModel lines: ownLines
    readonly property OutgoingLinesModel outgoing: ownOutgoing
    property bool signedIn: false
    readonly property bool hasErrors: false

    function back() {
        pages.currentIndex = 0
    }

    function showErrorDialog() {
    }

    function schemeName(scheme: int): string {
        switch (scheme) {
        case SchemeType.All: return qsTr("На все номера одновременно")
        case SchemeType.Line: return qsTr("На все номера по очереди")
        default: return qsTr("Только на основной номер")
        }
    }

    // The row at a height of the lines' column; -1 below or above them.
    function lineRowAt(y: real): int {
        for (let row = 0; row < lineRows.count; ++row) {
            const item = lineRows.itemAt(row)
            if (item && y >= item.y && y < item.y + item.height)
                return row
        }
        return -1
    }

    function refresh() {
        page.lines.populate()
        page.outgoing.populate()
    }

    onSignedInChanged: {
        if (page.signedIn)
            page.refresh()
    }
    Component.onCompleted: {
        if (page.signedIn)
            page.refresh()
    }

    PhoneLinesModel {
        id: ownLines
    }

    OutgoingLinesModel {
        id: ownOutgoing
    }

    SettingsScheduleListModel {
        id: lineSchedule

        scheduleData: page.lines.currentSchedule
    }

    ScheduleDialog {
        id: scheduleDialog

        parent: Overlay.overlay
        scheduleModel: lineSchedule
        periodVisible: false
        clearSinceVisible: true
        clearTillVisible: true
        editingEnabled: page.lines.schemeTypeEnabled
        onSave: data => page.lines.currentSchedule = data
    }

    StackLayout {
        id: pages

        anchors.fill: parent

        ScrollView {
            id: scroll

            objectName: "sipScroll"
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scroll.availableWidth - 2 * Theme.largeSpacing
                x: Theme.largeSpacing
                spacing: Theme.largeSpacing

                Item {
                    Layout.preferredHeight: Theme.spacing
                }
                Label {
                    text: qsTr("Средства приема звонков")
                    font: Theme.fonts.title
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Принимать звонки")
                    }
                    ComboBox {
                        objectName: "schemeTypeCombo"
                        visible: page.lines.schemeTypeEnabled
                        Layout.fillWidth: true
                        Layout.maximumWidth: Theme.implicitFieldWidth
                        model: [page.schemeName(SchemeType.Main), page.schemeName(SchemeType.All),
                            page.schemeName(SchemeType.Line)]
                        currentIndex: page.lines.schemeType
                        Accessible.name: qsTr("Принимать звонки")
                        onActivated: index => page.lines.schemeType = index
                        onPressedChanged: {
                            if (pressed)
                                Tracker.sendEvent("incoming_call_handling")
                        }
                    }
                    Label {
                        visible: !page.lines.schemeTypeEnabled
                        text: page.schemeName(page.lines.schemeType)
                    }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: Theme.fonts.description
                    color: Theme.colors.secondaryText
                    text: qsTr("Выберите на какие средства приема звонков будут поступать входящие вызовы, пришедшие на ваш внутренний номер")
                }
                // The rows reach the page by its id.
                // qmllint disable unqualified
                Repeater {
                    id: lineRows

                    model: page.lines

                    delegate: Item {
                        id: lineRow

                        required property int index
                        required property string name
                        required property int order
                        required property int waitTime
                        required property bool active
                        required property string scheduleString
                        required property string scheduleItemsString
                        readonly property bool showsOrder: lineRow.active
                            && page.lines.schemeType === SchemeType.Line

                        objectName: "phoneLine_" + lineRow.index
                        Layout.fillWidth: true
                        implicitHeight: rowBody.implicitHeight
                        enabled: page.lines.schemeTypeEnabled
                        z: handleArea.drag.active ? 1 : 0
                        Accessible.role: Accessible.ListItem
                        Accessible.name: lineRow.name

                        RowLayout {
                            id: rowBody

                            width: parent.width
                            spacing: Theme.spacing

                            Label {
                                objectName: "phoneLineDrag_" + lineRow.index
                                Layout.preferredWidth: 24
                                horizontalAlignment: Text.AlignHCenter
                                text: lineRow.showsOrder ? String(lineRow.order) : "⋮⋮"
                                color: Theme.colors.secondaryText
                                Accessible.name: qsTr("Перетащить ") + lineRow.name

                                // Dropped onto another row, the line takes that row's place.
                                MouseArea {
                                    id: handleArea

                                    anchors.fill: parent
                                    enabled: !lineRow.showsOrder
                                    cursorShape: Qt.SizeVerCursor
                                    drag.target: rowBody
                                    drag.axis: Drag.YAxis
                                    onReleased: {
                                        const dropY = lineRow.y + rowBody.y + rowBody.height / 2
                                        rowBody.y = 0
                                        const to = page.lineRowAt(dropY)
                                        if (to >= 0 && to !== lineRow.index)
                                            page.lines.move(lineRow.index, to)
                                    }
                                }
                            }
                            CheckBox {
                                objectName: "phoneLineActive_" + lineRow.index
                                checked: lineRow.active
                                enabled: page.lines.schemeTypeEnabled
                                         && (page.lines.activeEnabled || !lineRow.active)
                                Accessible.name: lineRow.name
                                onToggled: page.lines.setActive(lineRow.index, checked)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: lineRow.name
                                    elide: Text.ElideRight
                                    textFormat: Text.PlainText
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    wrapMode: Text.WordWrap
                                    text: lineRow.scheduleString
                                    font: Theme.fonts.description
                                    color: Theme.colors.secondaryText
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    wrapMode: Text.WordWrap
                                    text: lineRow.scheduleItemsString
                                    font: Theme.fonts.description
                                    color: Theme.colors.secondaryText
                                }
                            }
                            Button {
                                objectName: "phoneLineWait_" + lineRow.index
                                flat: true
                                text: lineRow.waitTime + " " + qsTr("сек") + "  ›"
                                Accessible.name: qsTr("Ждать ответ") + " " + lineRow.name
                                onClicked: {
                                    Tracker.sendEvent("call_timeout_setting")
                                    page.lines.currentIndex = lineRow.index
                                    lineTitle.text = lineRow.name
                                    pages.currentIndex = 1
                                }
                            }
                        }
                    }
                }
                // qmllint enable unqualified
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: Theme.fonts.description
                    color: Theme.colors.secondaryText
                    text: qsTr("Ваши телефоны и SIP для приема входящих звонков и их порядок")
                }

                Label {
                    text: qsTr("Исходящий номер")
                    font: Theme.fonts.title
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing

                    Label {
                        objectName: "currentOutgoingLine"
                        Layout.preferredWidth: parent.width / 3
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: page.outgoing.currentOutgoingLine
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: !outgoingCombo.visible
                        horizontalAlignment: Text.AlignRight
                        textFormat: Text.PlainText
                        text: page.outgoing.currentOutgoingLineComment
                    }
                    SearchComboBox {
                        id: outgoingCombo

                        objectName: "outgoingLineCombo"
                        Layout.fillWidth: true
                        visible: page.outgoing.linesEnabled
                        enabled: !page.outgoing.outgoingLineChangePending
                        model: page.outgoing
                        text: page.outgoing.currentOutgoingLineDisplayText
                        currentIndex: page.outgoing.currentIndex
                        Accessible.role: Accessible.ComboBox
                        Accessible.name: qsTr("Исходящий номер")
                        onSearchTextChanged: text => page.outgoing.SetFilter(text)
                        onItemClicked: itemId => page.outgoing.SetCurrentIdentifier(itemId)
                        onPopupOpened: Tracker.sendEvent("outbound_number")
                    }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: Theme.fonts.description
                    color: Theme.colors.secondaryText
                    text: qsTr("Отображается на определителе номера у человека, которому вы звоните")
                }
                Item {
                    Layout.preferredHeight: Theme.largeSpacing
                }
            }
        }

        // One line: its wait and its schedule.
        ColumnLayout {
            objectName: "phoneLinePage"
            spacing: Theme.largeSpacing

            RowLayout {
                Layout.leftMargin: Theme.largeSpacing
                Layout.topMargin: Theme.spacing

                Button {
                    objectName: "phoneLineBack"
                    flat: true
                    text: "‹"
                    Accessible.name: qsTr("Назад")
                    onClicked: pages.currentIndex = 0
                }
                Label {
                    id: lineTitle

                    font: Theme.fonts.title
                    textFormat: Text.PlainText
                }
            }
            Label {
                Layout.leftMargin: Theme.largeSpacing
                text: qsTr("Ждать ответ")
            }
            RowLayout {
                Layout.leftMargin: Theme.largeSpacing
                spacing: Theme.spacing

                Label {
                    text: qsTr("Секунды")
                }
                TextField {
                    objectName: "phoneLineWaitField"
                    Layout.preferredWidth: 80
                    maximumLength: 3
                    enabled: page.lines.schemeTypeEnabled
                    text: String(page.lines.currentWaitTime)
                    validator: TextFieldIntValidator {
                        bottom: 1
                        top: 120
                        spaceAllowed: false
                    }
                    Accessible.name: qsTr("Секунды")
                    onTextEdited: {
                        Tracker.sendEvent("call_timeout")
                        page.lines.currentWaitTime = text === "" ? 0 : parseInt(text)
                    }
                }
            }
            Label {
                Layout.leftMargin: Theme.largeSpacing
                font: Theme.fonts.description
                color: Theme.colors.secondaryText
                text: qsTr("Максимальное время дозвона по контакту — 120 сек")
            }
            RowLayout {
                Layout.leftMargin: Theme.largeSpacing
                spacing: Theme.spacing

                Label {
                    text: qsTr("Расписание")
                }
                Button {
                    objectName: "phoneLineSchedule"
                    flat: true
                    text: "›"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Изменить расписание")
                    Accessible.name: qsTr("Изменить расписание")
                    onClicked: {
                        Tracker.sendEvent("schedule_settings_open")
                        scheduleDialog.open()
                    }
                }
            }
            Label {
                Layout.leftMargin: Theme.largeSpacing
                visible: text !== ""
                text: page.lines.currentScheduleString
            }
            Label {
                Layout.leftMargin: Theme.largeSpacing
                visible: text !== ""
                text: page.lines.currentScheduleItemsString
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
