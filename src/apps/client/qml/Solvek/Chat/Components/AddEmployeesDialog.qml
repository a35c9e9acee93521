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
    readonly property int chosenCount: search.count
    // The chosen contacts in the order of choosing, so that Backspace takes the last one.
    property var chosen: []

    signal addContacts(var contactIds)

    function forget(contactId: string) {
        dialog.chosen = dialog.chosen.filter(id => id !== contactId)
    }

    function toggle(contactId: string, name: string, on: bool) {
        employees.selectId(contactId, on)
        if (on && !search.hasItem(contactId)) {
            dialog.chosen = dialog.chosen.concat([contactId])
            search.addContact(contactId, name)
        } else if (!on) {
            dialog.forget(contactId)
            search.removeContact(contactId, false)
        }
    }

    objectName: "addEmployeesDialog"
    modal: true
    dim: true
    // Escape belongs to the search first: it clears the text, then the chips, then closes.
    closePolicy: Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(464)
    height: Theme.scale(520)
    padding: Theme.largeSpacing
    onMemberIdsChanged: employees.setFilterContactIds(dialog.memberIds, true)
    onOpened: search.setFocus()
    onClosed: {
        employees.clearSelection()
        search.clear()
        search.searchString = ""
        dialog.chosen = []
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

        SearchInput {
            id: search

            objectName: "addEmployeesSearch"
            Layout.fillWidth: true
            showSearchIcon: true
            onSearchStringChanged: employees.setFilter(search.searchString.trim())
            // A chip taken away by its own button, or all of them by Escape.
            onRemove: identifier => {
                employees.selectId(String(identifier), false)
                dialog.forget(String(identifier))
            }
            onBackspacePressed: {
                if (search.searchString === "" && dialog.chosen.length > 0) {
                    const last = dialog.chosen[dialog.chosen.length - 1]
                    search.removeContact(last, true)
                }
            }
            onClose: dialog.close()
        }

        EmployeePickerList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: employees
            onToggled: (identifier, name, on) => {
                dialog.toggle(identifier, name, on)
                search.searchString = ""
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
