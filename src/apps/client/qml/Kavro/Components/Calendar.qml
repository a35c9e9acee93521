pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A month view with month and year choosers; only days of the shown month within
// [minimumDate, maximumDate] can be clicked.
Item {
    id: root

    property var locale: Qt.locale()
    property date selectedDate: new Date()
    property date minimumDate: new Date()
    property date maximumDate: new Date()
    readonly property date realMinDate: new Date(minimumDate.getFullYear(), minimumDate.getMonth(),
        minimumDate.getDate(), 0, 0, 0, 0)
    readonly property date realMaxDate: new Date(maximumDate.getFullYear(), maximumDate.getMonth(),
        maximumDate.getDate(), 23, 59, 59, 999)
    property int shownMonth: new Date().getMonth()
    property int shownYear: new Date().getFullYear()

    signal clicked(date date)

    implicitWidth: 300
    implicitHeight: header.height + weekRow.height + grid.implicitHeight

    function showPreviousMonth() {
        if (shownMonth === 0) {
            shownMonth = 11
            shownYear -= 1
        } else {
            shownMonth -= 1
        }
    }

    function showNextMonth() {
        if (shownMonth === 11) {
            shownMonth = 0
            shownYear += 1
        } else {
            shownMonth += 1
        }
    }

    function acceptable(day: date, month: int): bool {
        // As numbers: compiled ahead of time, dates do not order with >= and <=.
        const time = day.getTime()
        return month === shownMonth && time >= realMinDate.getTime() && time <= realMaxDate.getTime()
    }

    function years(): var {
        const list = []
        for (let y = minimumDate.getFullYear(); y <= maximumDate.getFullYear(); ++y)
            list.push(y)
        return list
    }

    function months(): var {
        const list = []
        for (let m = 0; m < 12; ++m)
            list.push(locale.standaloneMonthName(m, Locale.LongFormat))
        return list
    }

    Rectangle {
        id: header

        width: parent.width
        height: 44
        color: Theme.colors.inputSurface

        Line {
            position: Qt.BottomEdge
        }

        RowLayout {
            anchors.fill: parent
            anchors.margins: Theme.smallSpacing
            spacing: Theme.smallSpacing

            IconButton {
                objectName: "calendarPreviousMonth"
                name: "icons/arrow-left"
                toolTip: qsTr("Предыдущий месяц")
                onClicked: root.showPreviousMonth()
            }

            ComboBox {
                objectName: "calendarMonth"
                Accessible.name: qsTr("Месяц")
                Layout.fillWidth: true
                model: root.months()
                currentIndex: root.shownMonth
                onActivated: index => root.shownMonth = index
            }

            ComboBox {
                id: yearBox

                objectName: "calendarYear"
                Accessible.name: qsTr("Год")
                Layout.preferredWidth: 70
                model: root.years()
                currentIndex: model.indexOf(root.shownYear)
                onActivated: index => root.shownYear = model[index]
            }

            IconButton {
                objectName: "calendarNextMonth"
                name: "icons/arrow-right"
                toolTip: qsTr("Следующий месяц")
                onClicked: root.showNextMonth()
            }
        }
    }

    DayOfWeekRow {
        id: weekRow

        anchors.top: header.bottom
        width: parent.width
        height: 32
        // Qt 6.4's type information has no type for the locale; the engine has.
        locale: root.locale // qmllint disable type

        background: Rectangle {
            color: Theme.colors.secondarySurface
        }

        delegate: Text {
            required property int day
            required property string shortName

            text: shortName
            font: Theme.fonts.verySmallBoldText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: day === Qt.Saturday || day === Qt.Sunday ? Theme.colors.accentNegative
                                                            : Theme.colors.disabledContent
        }
    }

    // Six weeks from the week before the month's first day, as the controls' month grid
    // shows them. Made here: that grid writes a context property into every cell, which a
    // cell with required properties refuses with a warning per cell.
    Grid {
        id: grid

        anchors.top: weekRow.bottom
        width: parent.width
        columns: 7

        Repeater {
            model: 42

            delegate: Item {
                id: cell

                required property int index
                readonly property date date: {
                    const first = new Date(root.shownYear, root.shownMonth, 1)
                    let lead = (first.getDay() - root.locale.firstDayOfWeek + 7) % 7
                    if (lead === 0)
                        lead = 7
                    return new Date(root.shownYear, root.shownMonth, 1 - lead + index)
                }
                readonly property var model: ({
                    date: date,
                    day: date.getDate(),
                    month: date.getMonth(),
                    year: date.getFullYear(),
                    today: date.toDateString() === new Date().toDateString()
                })
                readonly property bool inMonth: model.month === root.shownMonth
                readonly property bool selected: inMonth && model.year === root.selectedDate.getFullYear()
                    && model.month === root.selectedDate.getMonth()
                    && model.day === root.selectedDate.getDate()

                function choose() {
                    if (!root.acceptable(cell.date, cell.model.month))
                        return
                    root.selectedDate = cell.date
                    root.clicked(cell.date)
                }

                width: grid.width / 7
                height: 36
                Accessible.role: Accessible.Button
                Accessible.name: cell.date.toLocaleDateString(root.locale, Locale.LongFormat)
                Accessible.selected: cell.selected
                Accessible.onPressAction: cell.choose()

                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height)
                    height: width
                    radius: width / 2
                    visible: cell.selected
                    color: Theme.colors.accent
                }

                Text {
                    anchors.centerIn: parent
                    text: cell.model.day
                    font: Theme.fonts.smallText
                    color: cell.selected ? "white"
                        : root.acceptable(cell.date, cell.model.month) ? Theme.colors.text
                        : Theme.colors.disabledContent
                }

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: parent.height * 0.75
                    width: 5
                    height: 5
                    radius: 2.5
                    visible: cell.model.today
                    color: cell.selected ? "white" : Theme.colors.accent
                }

                TapHandler {
                    onTapped: cell.choose()
                }
            }
        }
    }
}
