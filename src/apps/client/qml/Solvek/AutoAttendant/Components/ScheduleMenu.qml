import QtQuick
import QtQuick.Controls
import Solvek.AutoAttendant

// What a schedule entry can cover: a day set, a given date or one weekday.
Menu {
    id: menu

    signal add(int type)
    signal addDate

    objectName: "scheduleMenu"

    MenuItem {
        text: qsTr("Все дни")
        onTriggered: menu.add(ScheduleRuleType.All)
    }
    MenuItem {
        text: qsTr("Рабочие дни")
        onTriggered: menu.add(ScheduleRuleType.Work)
    }
    MenuItem {
        text: qsTr("Нерабочие дни")
        onTriggered: menu.add(ScheduleRuleType.Off)
    }
    MenuItem {
        text: qsTr("Конкретная дата")
        onTriggered: menu.addDate()
    }
    MenuSeparator {}
    MenuItem {
        text: qsTr("Понедельник")
        onTriggered: menu.add(ScheduleRuleType.Mon)
    }
    MenuItem {
        text: qsTr("Вторник")
        onTriggered: menu.add(ScheduleRuleType.Tue)
    }
    MenuItem {
        text: qsTr("Среда")
        onTriggered: menu.add(ScheduleRuleType.Wed)
    }
    MenuItem {
        text: qsTr("Четверг")
        onTriggered: menu.add(ScheduleRuleType.Thu)
    }
    MenuItem {
        text: qsTr("Пятница")
        onTriggered: menu.add(ScheduleRuleType.Fri)
    }
    MenuItem {
        text: qsTr("Суббота")
        onTriggered: menu.add(ScheduleRuleType.Sat)
    }
    MenuItem {
        text: qsTr("Воскресенье")
        onTriggered: menu.add(ScheduleRuleType.Sun)
    }
}
