import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// What an empty address book shows: "Загрузка…" while the book has not answered, "Не найдено"
// for a search, otherwise the hint that no book is chosen in the filter, with a button that
// chooses them all.
ColumnLayout {
    id: empty

    property bool searchMode: false
    property bool loading: false
    // Nothing is known to be missing while the book loads.
    readonly property bool hintShown: !empty.searchMode && !empty.loading

    signal selectAll

    spacing: Theme.spacing

    BusyIndicator {
        objectName: "contactListLoading"
        Layout.alignment: Qt.AlignHCenter
        visible: empty.loading
        running: visible
    }

    Image {
        Layout.alignment: Qt.AlignHCenter
        visible: empty.hintShown
        source: "icons/contacts-empty.svg"
        sourceSize.width: Theme.scale(120)
        sourceSize.height: Theme.scale(120)
    }

    Label {
        objectName: "contactListEmptyTitle"
        Layout.alignment: Qt.AlignHCenter
        text: empty.loading ? qsTr("Загрузка…")
            : empty.searchMode ? qsTr("Не найдено") : qsTr("Нет контактов")
        font: empty.hintShown ? Theme.fonts.title : Theme.fonts.text
        color: empty.hintShown ? Theme.colors.text : Theme.colors.secondaryText
    }

    Label {
        Layout.alignment: Qt.AlignHCenter
        visible: empty.hintShown
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Не выбрана ни одна адресная\nкнига в меню «Фильтр»")
        font: Theme.fonts.smallText
        color: Theme.colors.secondaryText
    }

    Button {
        objectName: "contactListSelectAll"
        Layout.alignment: Qt.AlignHCenter
        visible: empty.hintShown
        implicitHeight: Theme.scale(40)
        text: qsTr("Выбрать все")
        Accessible.name: text
        onClicked: empty.selectAll()
    }
}
