import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components as Components

// Sending the chosen document as a fax: now, or at a date and time of the service's zone.
// The fax sender behind it holds the document and the choices; the dialog only shows them.
Dialog {
    id: root

    property string fileName
    property string weight
    property bool canSend: false
    // "dd.MM.yyyy" and "hh:mm", as the fax sender holds them.
    property string date
    property string time
    property bool sendImmediate: true
    // The language of the calendar.
    property bool isRus: true

    // 1: at once, 2: at the chosen time (the fax sender's types).
    signal sendTypeChanged(int type)
    signal dateSelected(date date)
    signal timeEdited(string time)
    signal sendFax

    objectName: "sendFaxDialog"
    title: qsTr("Отправка факса")
    modal: true
    // Never wider than the chat it stands over.
    width: Math.min(Theme.scale(484), parent ? parent.width - 2 * Theme.largeSpacing : Theme.scale(484))

    ButtonGroup {
        id: sendType
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            Components.Icon {
                name: "icons/fax"
                color: Theme.colors.accent
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "faxFileName"
                    Layout.fillWidth: true
                    text: root.fileName
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font: Theme.fonts.text
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Label {
                    objectName: "faxFileWeight"
                    text: root.weight
                    textFormat: Text.PlainText
                    color: Theme.colors.secondaryText
                    font: Theme.fonts.smallText
                }
            }
        }

        RadioButton {
            objectName: "faxSendNow"
            text: qsTr("Отправить немедленно")
            checked: root.sendImmediate
            ButtonGroup.group: sendType
            Accessible.name: text
            onClicked: root.sendTypeChanged(1)
        }

        RowLayout {
            spacing: Theme.spacing

            RadioButton {
                id: byTime

                objectName: "faxSendByTime"
                text: qsTr("Время отправки")
                checked: !root.sendImmediate
                ButtonGroup.group: sendType
                Accessible.name: text
                onClicked: root.sendTypeChanged(2)
            }

            Components.DateHandler {
                id: dateField

                objectName: "faxDate"
                enabled: byTime.checked
                text: root.date
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Дата отправки")
                onCalendarClicked: {
                    const parts = root.date.split(".")
                    if (parts.length === 3)
                        calendar.showDate(new Date(Number(parts[2]), Number(parts[1]) - 1,
                            Number(parts[0])))
                    calendar.open()
                }
            }

            Components.TimeField {
                objectName: "faxTime"
                enabled: byTime.checked
                text: root.time
                Accessible.name: qsTr("Время")
                onTextEdited: root.timeEdited(text)
            }

            Label {
                text: "(UTC+03:00)"
                color: Theme.colors.secondaryText
                font: Theme.fonts.smallText
            }
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing

            Button {
                objectName: "faxCancel"
                text: qsTr("Отмена")
                flat: true
                Accessible.name: text
                onClicked: root.close()
            }

            Button {
                objectName: "faxSend"
                text: qsTr("Отправить")
                enabled: root.canSend
                highlighted: true
                Accessible.name: text
                onClicked: {
                    root.sendFax()
                    root.close()
                }
            }
        }
    }

    // From today to the same day five years on.
    Components.CalendarPopUp {
        id: calendar

        readonly property date today: new Date()

        parent: dateField
        y: dateField.height
        isRus: root.isRus
        minimumDate: new Date(today.getFullYear(), today.getMonth(), today.getDate())
        maximumDate: new Date(today.getFullYear() + 5, today.getMonth(), today.getDate())
        onDateInCalendarClicked: day => {
            root.dateSelected(day)
            calendar.close()
        }
    }
}
