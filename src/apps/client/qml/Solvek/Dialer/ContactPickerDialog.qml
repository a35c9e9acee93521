import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Dialer

// Picks whom to transfer the call to (one number) or whom to add to it (several): the
// numbers of the employees or of the personal contacts, searched by any detail, without the
// contact already on the call.
Dialog {
    id: dialog

    // The numbers of the employees and personal contacts, with the marked ones.
    property ContactPhoneFilterProxyModel numbers
    // "transfer" or "conference".
    property string mode: "transfer"
    // The contact of the call at hand, left out of the list.
    property string excludeContactId: ""
    property bool employeeTab: true

    // Picked: one number to transfer to, or the numbers to add.
    signal picked(var numbers)

    function chosenNumbers() {
        const chosen = []
        for (const numbers of [dialog.numbers.selectedNumbers,
                               dialog.numbers.selectedNumbersByHand]) {
            for (let i = 0; i < numbers.length; ++i) {
                if (chosen.indexOf(numbers[i]) < 0)
                    chosen.push(numbers[i])
            }
        }
        return chosen
    }

    function toggle(contactId, number, selected) {
        // A transfer goes to one number: a marked row replaces a typed one.
        if (dialog.mode === "transfer" && !selected)
            dialog.numbers.selectedNumbersByHand = []
        dialog.numbers.selectId(dialog.numbers.makeId(contactId, number), !selected)
    }

    // A number typed by hand joins the chosen ones; for a transfer it is the only one.
    function addTypedNumber() {
        const number = typedNumber.text.trim()
        if (number === "")
            return
        if (dialog.mode === "transfer") {
            dialog.numbers.clearSelection()
            dialog.numbers.selectedNumbersByHand = [number]
        } else if (dialog.numbers.selectedNumbersByHand.indexOf(number) < 0) {
            dialog.numbers.addSelectedNumberByHand(number)
        }
        typedNumber.text = ""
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
        typedNumber.text = ""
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

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.smallSpacing

            TextField {
                id: typedNumber

                objectName: "pickerTypedNumber"
                Layout.fillWidth: true
                placeholderText: qsTr("Номер вручную")
                Accessible.name: placeholderText
                inputMethodHints: Qt.ImhDialableCharactersOnly
                onAccepted: dialog.addTypedNumber()
            }
            Button {
                objectName: "pickerAddTypedNumber"
                text: qsTr("Добавить номер")
                Accessible.name: text
                enabled: typedNumber.text.trim() !== ""
                onClicked: dialog.addTypedNumber()
            }
        }

        // The numbers typed by hand, each with its removal.
        Flow {
            Layout.fillWidth: true
            spacing: Theme.tinySpacing
            visible: dialog.numbers.selectedNumbersByHand.length > 0

            Repeater {
                model: dialog.numbers.selectedNumbersByHand

                Button {
                    id: typed

                    required property int index
                    required property string modelData

                    objectName: "pickerTypedNumber_" + typed.index
                    flat: true
                    text: typed.modelData + "  ✕"
                    Accessible.name: qsTr("Убрать номер %1").arg(typed.modelData)
                    onClicked: dialog.numbers.removeSelectedNumberByHand(typed.modelData) // qmllint disable unqualified
                }
            }
        }

        ListView {
            id: list

            objectName: "pickerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Bound while shown only: a view asks the list for its rows, and the contacts'
            // numbers are listed only once somebody opens the picker.
            model: dialog.visible ? dialog.numbers : null
            Accessible.role: Accessible.List
            Accessible.name: dialog.title

            delegate: ItemDelegate {
                id: row

                required property int index
                required property string identifier
                required property string name
                required property string initials
                required property string avatarId
                required property int status
                required property string number
                required property string statusDescription
                required property string nameFilter
                required property string descriptionFilter
                required property bool selected

                objectName: "pickerRow_" + row.index
                width: ListView.view.width
                checkable: true
                checked: row.selected
                Accessible.name: row.name + " " + row.number
                onClicked: dialog.toggle(row.identifier, row.number, row.selected) // qmllint disable unqualified

                // As the address book's rows: the picture with presence, and the part that
                // matched the search marked in the (escaped) name and number.
                contentItem: RowLayout {
                    spacing: Theme.spacing

                    // Only the box: the style's check box reserves room for a label.
                    CheckBox {
                        Layout.preferredWidth: implicitIndicatorWidth + leftPadding + rightPadding
                        checked: row.selected
                        enabled: false
                    }

                    ChatAvatar {
                        objectName: "pickerAvatar"
                        Layout.preferredWidth: Theme.avatarSize
                        Layout.preferredHeight: Theme.avatarSize
                        contactId: row.identifier
                        avatarId: row.avatarId
                        initials: row.initials
                        status: row.status
                        showStatus: true
                        statusBorderColor: Theme.colors.primarySurface
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            objectName: "pickerName"
                            Layout.fillWidth: true
                            text: Utils.getHighlightedText(row.name, row.nameFilter,
                                Theme.fonts.text, Theme.colors.searchMatchBackground, width,
                                Theme.colors.white)
                            textFormat: Text.RichText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.fonts.text
                            Accessible.name: row.name
                        }
                        Label {
                            objectName: "pickerNumber"
                            Layout.fillWidth: true
                            text: Utils.getHighlightedText(row.statusDescription,
                                row.descriptionFilter, Theme.fonts.smallText,
                                Theme.colors.searchMatchBackground, width, Theme.colors.white)
                            textFormat: Text.RichText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.fonts.smallText
                            color: Theme.colors.secondaryText
                            Accessible.name: row.statusDescription
                        }
                    }
                }
            }
        }
    }

    // The buttons keep the dialog's margin from its edges.
    footer: Item {
        implicitHeight: buttons.implicitHeight + 2 * Theme.smallSpacing

        RowLayout {
            id: buttons

            anchors.fill: parent
            anchors.margins: Theme.smallSpacing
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
}
