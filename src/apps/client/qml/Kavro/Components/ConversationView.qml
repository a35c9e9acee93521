import QtQuick
import Kavro.Utils

// A sidebar list grouped by the date section of each row.
SidebarListView {
    id: root

    function sectionText(section: int): string {
        switch (section) {
        case Utils.Today:
            return qsTr("Сегодня")
        case Utils.Yesterday:
            return qsTr("Вчера")
        case Utils.ThisWeek:
            return qsTr("На этой неделе")
        case Utils.LastWeek:
            return qsTr("На прошлой неделе")
        case Utils.TwoWeeksAgo:
            return qsTr("2 недели назад")
        case Utils.ThisMonth:
            return qsTr("В этом месяце")
        case Utils.LastMonth:
            return qsTr("В прошлом месяце")
        case Utils.LongTimeAgo:
            return qsTr("Давно")
        case Utils.Pinned:
            return qsTr("Закреплённые")
        }
        return ""
    }

    view.section.property: "section"
    view.section.criteria: ViewSection.FullString
    view.section.delegate: ConversationSection {
        required property string section

        width: ListView.view ? ListView.view.width : implicitWidth
        // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
        text: root.sectionText(parseInt(section)) // qmllint disable unqualified
    }
}
