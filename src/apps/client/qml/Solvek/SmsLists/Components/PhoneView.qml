pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.Client
import Solvek.SmsLists

// The recipients of the open list: add, change and remove numbers; `save` sends them.
ColumnLayout {
    id: root

    property string account: ""
    property Client client: null
    property string topic: ""
    property int maxPhoneNumbers: 100
    readonly property var numberPattern: /^\+?[\- \(\)]?(\d[\- \(\)]*){6,16}$/

    function save() {
        root.phones.saveChanges(root.topic)
    }

    spacing: Theme.spacing

    readonly property SmsPhoneModel phones: SmsPhoneModel {
        client: root.client
        account: root.account
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing
        Layout.rightMargin: Theme.spacing

        Label {
            objectName: "smsRecipientCount"
            text: qsTr("%n адресатов", "", root.phones.count)
            color: Theme.colors.secondaryText
        }

        TextField {
            id: addField

            objectName: "smsAddNumberField"
            Layout.fillWidth: true
            enabled: !root.phones.busy && root.phones.count < root.maxPhoneNumbers
            placeholderText: root.phones.count < root.maxPhoneNumbers ? qsTr("Добавить номер")
                                                                 : qsTr("До %1 номеров").arg(root.maxPhoneNumbers)
            validator: RegularExpressionValidator {
                regularExpression: root.numberPattern
            }
            Accessible.name: qsTr("Добавить номер")
            onAccepted: root.addNumber()
        }

        Button {
            objectName: "smsAddNumberButton"
            text: qsTr("Добавить")
            enabled: addField.enabled && addField.acceptableInput
            Accessible.name: text
            onClicked: root.addNumber()
        }
    }

    function addNumber() {
        if (addField.text.length === 0)
            return
        root.phones.prependPhoneNumber(addField.text)
        addField.clear()
        addField.forceActiveFocus()
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        ListView {
            objectName: "smsRecipients"
            anchors.fill: parent
            clip: true
            model: root.phones
            delegate: Item {
                id: row

                required property int index
                required property string phoneNumber

                width: ListView.view.width
                implicitHeight: Theme.implicitButtonHeight
                Accessible.role: Accessible.ListItem
                Accessible.name: row.phoneNumber

                HoverHandler {
                    id: rowHover
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacing
                    anchors.rightMargin: Theme.spacing

                    TextField {
                        id: numberField

                        objectName: "smsNumberField_" + row.index
                        Layout.fillWidth: true
                        text: row.phoneNumber
                        validator: RegularExpressionValidator {
                            regularExpression: root.numberPattern
                        }
                        Accessible.name: row.phoneNumber
                        onEditingFinished: {
                            if (text !== row.phoneNumber)
                                root.phones.setData(row.index, text)
                        }
                    }

                    Button {
                        objectName: "smsRemoveNumber_" + row.index
                        flat: true
                        text: "✕"
                        visible: rowHover.hovered && !numberField.activeFocus && root.phones.count > 1
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Удалить")
                        Accessible.name: ToolTip.text
                        onClicked: root.phones.removePhoneNumber(row.index)
                    }
                }
            }
        }

        BusyIndicator {
            anchors.centerIn: parent
            running: root.phones.busy && root.phones.count === 0
            visible: running
        }
    }
}
