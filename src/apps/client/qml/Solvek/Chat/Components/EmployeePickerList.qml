pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// The colleagues a picker offers, over an employee list model: each with the avatar, the
// status and a check mark of being chosen; a click asks for the choice to change.
ListView {
    id: list

    // A person's row was clicked: they are to be chosen (on) or given up.
    signal toggled(string identifier, string name, bool on)

    objectName: "addEmployeesList"
    clip: true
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
        onClicked: list.toggled(person.identifier, person.name, !person.selected)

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
