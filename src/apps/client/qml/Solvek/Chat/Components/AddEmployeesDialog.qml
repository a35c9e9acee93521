pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Conversations

// Adds colleagues to a group or channel: the chat's members are not offered, a chip per
// chosen person above the search field, and "Добавить" hands the chosen contacts on.
Popup {
    id: dialog

    property bool isChannel: false
    // The chat's current members, hidden from the picker.
    property var memberIds: []
    readonly property alias employees: employees
    readonly property int chosenCount: chips.count

    signal addContacts(var contactIds)

    function toggle(contactId: string, name: string, on: bool) {
        employees.selectId(contactId, on)
        for (let i = 0; i < chips.count; ++i) {
            if (chips.get(i).contactId === contactId) {
                if (!on)
                    chips.remove(i)
                return
            }
        }
        if (on)
            chips.append({ contactId: contactId, name: name })
    }

    objectName: "addEmployeesDialog"
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(464)
    height: Theme.scale(520)
    padding: Theme.largeSpacing
    onMemberIdsChanged: employees.setFilterContactIds(dialog.memberIds, true)
    onOpened: search.forceActiveFocus()
    onClosed: {
        employees.clearSelection()
        chips.clear()
        search.text = ""
    }

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    EmployeeListProxyModel {
        id: employees

        Component.onCompleted: setFilterContactIds(dialog.memberIds, true)
        onContactChatUnavailable: contactId => dialog.toggle(contactId, "", false)
    }

    ListModel {
        id: chips
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "addEmployeesTitle"
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: dialog.isChannel ? qsTr("Добавить подписчиков") : qsTr("Добавить участников")
                font: Theme.fonts.title
                color: Theme.colors.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            ToolButton {
                objectName: "addEmployeesClose"
                text: "✕"
                Accessible.name: qsTr("Закрыть")
                onClicked: dialog.close()
            }
        }

        Flow {
            objectName: "addEmployeesChips"
            Layout.fillWidth: true
            Layout.maximumHeight: 96
            clip: true
            spacing: Theme.smallSpacing

            Repeater {
                model: chips

                delegate: Button {
                    id: chip

                    required property string contactId
                    required property string name

                    objectName: "addEmployeesChip_" + contactId
                    flat: true
                    text: name + "  ✕"
                    Accessible.name: qsTr("Убрать") + " " + name
                    onClicked: dialog.toggle(chip.contactId, chip.name, false)
                }
            }
        }

        TextField {
            id: search

            objectName: "addEmployeesSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Поиск")
            Accessible.name: placeholderText
            onTextChanged: employees.setFilter(text.trim())
        }

        ListView {
            objectName: "addEmployeesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: employees
            boundsBehavior: Flickable.StopAtBounds
            Accessible.name: qsTr("Сотрудники")
            Accessible.role: Accessible.List
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: person

                required property string identifier
                required property string name
                required property string initials
                required property string avatarId
                required property string statusDescription
                required property int status
                required property bool selected

                objectName: "addEmployeesPerson_" + identifier
                width: ListView.view.width
                height: Theme.implicitDelegateHeight
                text: name
                Accessible.name: name
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: {
                    dialog.toggle(person.identifier, person.name, !person.selected)
                    search.text = ""
                }

                contentItem: RowLayout {
                    spacing: Theme.spacing

                    ChatAvatar {
                        contactId: person.identifier
                        avatarId: person.avatarId
                        initials: person.initials
                        status: person.status
                        showStatus: true
                    }

                    Column {
                        Layout.fillWidth: true

                        Label {
                            width: parent.width
                            text: person.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.fonts.text
                            color: Theme.colors.text
                        }

                        Label {
                            width: parent.width
                            visible: text !== ""
                            text: person.statusDescription
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.fonts.smallText
                            color: Theme.colors.secondaryText
                        }
                    }

                    CheckBox {
                        checked: person.selected
                        enabled: false
                        Accessible.ignored: true
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            Item {
                Layout.fillWidth: true
            }

            Button {
                objectName: "addEmployeesCancel"
                flat: true
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: dialog.close()
            }

            Button {
                objectName: "addEmployeesAdd"
                enabled: dialog.chosenCount > 0
                highlighted: true
                text: qsTr("Добавить")
                Accessible.name: text
                onClicked: {
                    dialog.addContacts(employees.getSelectedContacts())
                    dialog.close()
                }
            }
        }
    }
}
