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
        objectName: "scheduleAll"
        text: qsTr("Все дни")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.All)
    }
    MenuItem {
        objectName: "scheduleWork"
        text: qsTr("Рабочие дни")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.Work)
    }
    MenuItem {
        objectName: "scheduleOff"
        text: qsTr("Нерабочие дни")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.Off)
    }
    MenuItem {
        objectName: "scheduleDate"
        text: qsTr("Конкретная дата")
        Accessible.name: text
        onTriggered: menu.addDate()
    }
    MenuSeparator {}
    MenuItem {
        objectName: "scheduleMon"
        text: qsTr("Понедельник")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.Mon)
    }
    MenuItem {
        objectName: "scheduleTue"
        text: qsTr("Вторник")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.Tue)
    }
    MenuItem {
        objectName: "scheduleWed"
        text: qsTr("Среда")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.Wed)
    }
    MenuItem {
        objectName: "scheduleThu"
        text: qsTr("Четверг")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.Thu)
    }
    MenuItem {
        objectName: "scheduleFri"
        text: qsTr("Пятница")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.Fri)
    }
    MenuItem {
        objectName: "scheduleSat"
        text: qsTr("Суббота")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.Sat)
    }
    MenuItem {
        objectName: "scheduleSun"
        text: qsTr("Воскресенье")
        Accessible.name: text
        onTriggered: menu.add(ScheduleRuleType.Sun)
    }
}
