pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Chat.Components
import Solvek.Conversations

// Picks the colleagues of a new chat or channel: a search field with a chip per chosen
// person above the matching colleagues. The host goes on with `selectedContacts` (`next`)
// or one page back (`back`).
Page {
    id: page

    property bool isChannel: false
    // Filled when the user goes on.
    property var selectedContacts: []
    readonly property alias employees: employees
    readonly property int chosenCount: chips.count

    signal back
    signal next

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

    objectName: "addEmployeesPage"
    Accessible.name: title
    title: isChannel ? qsTr("Добавить подписчиков") : qsTr("Добавить участников")

    background: Rectangle {
        color: Theme.colors.primarySurface
    }

    EmployeeListProxyModel {
        id: employees

        // The user is a member of what he makes: he is not offered among the people to add.
        Component.onCompleted: setFilterContactIds([], true)
        onContactChatUnavailable: contactId => page.toggle(contactId, "", false)
    }

    ListModel {
        id: chips
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 36
        anchors.bottomMargin: 36
        width: Math.min(500, page.width - 2 * Theme.largeSpacing)
        spacing: 20

        RowLayout {
            Layout.fillWidth: true

            Button {
                objectName: "addEmployeesBack"
                flat: true
                text: qsTr("Назад")
                Accessible.name: text
                onClicked: page.back()
            }

            Label {
                Layout.fillWidth: true
                // A narrow window must not push the title over the buttons: it takes two lines.
                wrapMode: Text.WordWrap
                text: page.title
                font: Theme.fonts.wizardHeader
                color: Theme.colors.text
            }

            Button {
                objectName: "addEmployeesNext"
                Layout.preferredWidth: 114
                enabled: page.chosenCount > 0
                highlighted: true
                text: page.isChannel ? qsTr("Создать") : qsTr("Далее")
                Accessible.name: text
                onClicked: {
                    page.selectedContacts = employees.getSelectedContacts()
                    page.next()
                }
            }
        }

        Flow {
            objectName: "addEmployeesChips"
            Layout.fillWidth: true
            Layout.maximumHeight: 150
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
                    onClicked: page.toggle(chip.contactId, chip.name, false)
                }
            }
        }

        TextField {
            id: search

            objectName: "addEmployeesSearch"
            Layout.fillWidth: true
            focus: true
            placeholderText: qsTr("Поиск")
            Accessible.name: placeholderText
            onTextChanged: employees.setFilter(text.trim())
        }

        EmployeePickerList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: employees
            onToggled: (identifier, name, on) => {
                page.toggle(identifier, name, on)
                search.text = ""
            }
        }
    }
}
