import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The day captions of the history list. Qt 6.4 cannot create a section delegate that is
// bound to its file's context (pragma ComponentBehavior: Bound), so the page takes it from
// here, a file without that pragma.
QtObject {
    property Component delegate: Label {
        required property string section

        objectName: "callLogSection"
        width: parent ? parent.width : 0
        leftPadding: Theme.largeSpacing
        topPadding: Theme.spacing
        bottomPadding: Theme.smallSpacing
        text: {
            switch (Number(section)) {
            case 0: return qsTr("Сегодня")
            case 1: return qsTr("Вчера")
            case 2: return qsTr("На этой неделе")
            case 3: return qsTr("На прошлой неделе")
            case 4: return qsTr("2 недели назад")
            case 5: return qsTr("В этом месяце")
            case 6: return qsTr("В прошлом месяце")
            default: return qsTr("Давно")
            }
        }
        font: Theme.fonts.prettySmallMediumText
        color: Theme.colors.secondaryText
        background: Rectangle { color: Theme.colors.listSectionSurface }
    }
}
