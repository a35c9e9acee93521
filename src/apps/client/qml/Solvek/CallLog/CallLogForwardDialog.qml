pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Conversations

// Picks the colleague whose chat gets the call's record.
Popup {
    id: dialog

    signal chosen(string account)

    objectName: "callLogForwardDialog"
    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(360)
    height: Theme.scale(420)
    padding: Theme.largeSpacing

    onOpened: {
        search.text = ""
        search.forceActiveFocus()
    }

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    EmployeeListProxyModel {
        id: employees
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Label {
            Layout.fillWidth: true
            text: qsTr("Переслать запись")
            font: Theme.fonts.title
            color: Theme.colors.text
        }
        TextField {
            id: search

            objectName: "callLogForwardSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Поиск")
            Accessible.name: placeholderText
            onTextChanged: employees.setFilter(text)
        }
        ListView {
            id: list

            objectName: "callLogForwardList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: employees
            Accessible.name: qsTr("Кому переслать")
            Accessible.role: Accessible.List

            delegate: ItemDelegate {
                id: person

                required property string name
                required property string initials
                required property string account

                objectName: "callLogForwardPerson"
                width: ListView.view.width
                enabled: person.account !== ""
                text: person.name
                Accessible.name: person.name
                onClicked: {
                    dialog.close()
                    dialog.chosen(person.account)
                }

                contentItem: RowLayout {
                    spacing: Theme.spacing

                    Avatar {
                        Layout.preferredWidth: Theme.scale(32)
                        Layout.preferredHeight: Theme.scale(32)
                        text: person.initials
                    }
                    Label {
                        Layout.fillWidth: true
                        text: person.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.colors.text
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: list.count === 0
            text: qsTr("Никого не найдено")
            horizontalAlignment: Text.AlignHCenter
            color: Theme.colors.secondaryText
        }
        Button {
            objectName: "callLogForwardCancel"
            Layout.alignment: Qt.AlignRight
            text: qsTr("Отмена")
            flat: true
            Accessible.name: text
            onClicked: dialog.close()
        }
    }
}
