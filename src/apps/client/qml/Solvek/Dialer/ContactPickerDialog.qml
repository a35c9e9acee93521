import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// Picks whom to transfer the call to (one number) or whom to add to it (several): the
// numbers of the employees or of the personal contacts, searched by any detail, without the
// contact already on the call.
Dialog {
    id: dialog

    // A ContactPhoneFilterProxyModel, or what stands in for it in tests.
    property var numbers
    // "transfer" or "conference".
    property string mode: "transfer"
    // The contact of the call at hand, left out of the list.
    property string excludeContactId: ""
    property bool employeeTab: true

    // Picked: one number to transfer to, or the numbers to add.
    signal picked(var numbers)

    function chosenNumbers() {
        const chosen = []
        const all = dialog.numbers.selectedNumbers.concat(dialog.numbers.selectedNumbersByHand)
        for (let i = 0; i < all.length; ++i) {
            if (chosen.indexOf(all[i]) < 0)
                chosen.push(all[i])
        }
        return chosen
    }

    function toggle(contactId, number, selected) {
        dialog.numbers.selectId(dialog.numbers.makeId(contactId, number), !selected)
    }

    function showTab(employees) {
        dialog.employeeTab = employees
        if (employees)
            dialog.numbers.showEmployees()
        else
            dialog.numbers.showPersonal()
    }

    objectName: "contactPickerDialog"
    title: dialog.mode === "transfer" ? qsTr("Перевести вызов") : qsTr("Добавить участника")
    modal: true
    width: Theme.scale(400)
    height: Theme.scale(480)
    onAboutToShow: {
        dialog.numbers.singleSelection = dialog.mode === "transfer"
        dialog.numbers.setFilterExcludeId(dialog.excludeContactId)
        search.text = ""
        dialog.showTab(true)
    }
    onClosed: {
        dialog.numbers.clearSelection()
        dialog.numbers.setFilter("")
        dialog.numbers.selectedNumbersByHand = []
        search.text = ""
    }
    onAccepted: dialog.picked(dialog.chosenNumbers())

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.smallSpacing

        TabBar {
            Layout.fillWidth: true

            TabButton {
                objectName: "pickerEmployeesTab"
                text: qsTr("Сотрудники")
                Accessible.name: text
                checked: dialog.employeeTab
                onClicked: dialog.showTab(true)
            }
            TabButton {
                objectName: "pickerPersonalTab"
                text: qsTr("Личные контакты")
                Accessible.name: text
                checked: !dialog.employeeTab
                onClicked: dialog.showTab(false)
            }
        }

        TextField {
            id: search

            objectName: "pickerSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Поиск")
            Accessible.name: placeholderText
            onTextChanged: dialog.numbers.setFilter(search.text.trim())
        }

        ListView {
            id: list

            objectName: "pickerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialog.numbers
            Accessible.role: Accessible.List
            Accessible.name: dialog.title

            delegate: ItemDelegate {
                id: row

                required property int index
                required property string identifier
                required property string name
                required property string initials
                required property string number
                required property string statusDescription
                required property bool selected

                objectName: "pickerRow_" + row.index
                width: ListView.view.width
                checkable: true
                checked: row.selected
                Accessible.name: row.name + " " + row.number
                onClicked: dialog.toggle(row.identifier, row.number, row.selected) // qmllint disable unqualified

                contentItem: RowLayout {
                    spacing: Theme.spacing

                    CheckBox {
                        checked: row.selected
                        enabled: false
                    }

                    Avatar {
                        Layout.preferredWidth: Theme.avatarSize
                        Layout.preferredHeight: Theme.avatarSize
                        radius: width / 2
                        text: row.initials
                        placeholderIcon: "icons/contacts"
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: row.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.fonts.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.statusDescription
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.fonts.smallText
                            color: Theme.colors.secondaryText
                        }
                    }
                }
            }
        }
    }

    footer: RowLayout {
        spacing: Theme.smallSpacing

        Item { Layout.fillWidth: true }
        Button {
            objectName: "pickerCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Button {
            objectName: "pickerConfirm"
            text: dialog.mode === "transfer" ? qsTr("Выбрать") : qsTr("Добавить")
            Accessible.name: text
            highlighted: true
            enabled: dialog.numbers.selectedNumbers.length > 0
                     || dialog.numbers.selectedNumbersByHand.length > 0
            onClicked: dialog.accept()
        }
    }
}
