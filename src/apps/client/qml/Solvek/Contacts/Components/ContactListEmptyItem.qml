import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// What an empty address book shows: "Не найдено" for a search, otherwise the hint that no
// book is chosen in the filter, with a button that chooses them all.
ColumnLayout {
    id: empty

    property bool searchMode: false

    signal selectAll

    spacing: Theme.spacing

    Image {
        Layout.alignment: Qt.AlignHCenter
        visible: !empty.searchMode
        source: "icons/contacts-empty.svg"
        sourceSize.width: Theme.scale(120)
        sourceSize.height: Theme.scale(120)
    }

    Label {
        objectName: "contactListEmptyTitle"
        Layout.alignment: Qt.AlignHCenter
        text: empty.searchMode ? qsTr("Не найдено") : qsTr("Нет контактов")
        font: empty.searchMode ? Theme.fonts.text : Theme.fonts.title
        color: empty.searchMode ? Theme.colors.secondaryText : Theme.colors.text
    }

    Label {
        Layout.alignment: Qt.AlignHCenter
        visible: !empty.searchMode
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Не выбрана ни одна адресная\nкнига в меню «Фильтр»")
        font: Theme.fonts.smallText
        color: Theme.colors.secondaryText
    }

    Button {
        objectName: "contactListSelectAll"
        Layout.alignment: Qt.AlignHCenter
        visible: !empty.searchMode
        implicitHeight: Theme.scale(40)
        text: qsTr("Выбрать все")
        Accessible.name: text
        onClicked: empty.selectAll()
    }
}
