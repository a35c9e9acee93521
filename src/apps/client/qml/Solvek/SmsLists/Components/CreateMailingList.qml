import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.SmsLists.Components

// The wizard's first page: the recipients, from a CSV file or typed.
Page {
    id: root

    property int maxPhoneNumbers: 100
    readonly property string numbersText: preview.text
    readonly property alias preview: preview

    signal canceled
    signal editNumbers
    signal next(var numbers)

    function setPhoneNumbers(lines: var) {
        preview.clear()
        preview.addNumbers(lines)
    }

    objectName: "smsCreateList"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.spacing

        WizardHeader {
            Layout.fillWidth: true
            title: qsTr("Новая SMS-рассылка")
            description: qsTr("Создайте список номеров для рассылки. Этот список будет сохранен и доступен для будущих рассылок")
        }

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: qsTr("Адресаты")
                color: Theme.colors.text
            }

            Button {
                objectName: "smsInvalidNumbers"
                flat: true
                visible: preview.invalidCount > 0
                text: "⚠ " + preview.invalidCount
                ToolTip.visible: hovered
                ToolTip.text: qsTr("%n неправильных номеров", "", preview.invalidCount)
                Accessible.name: ToolTip.text
                onClicked: preview.positionViewAtIndex(preview.firstInvalid(), ListView.Beginning)
            }

            Label {
                id: counter

                objectName: "smsValidCounter"
                readonly property bool over: preview.validCount > root.maxPhoneNumbers

                text: preview.validCount + "/" + root.maxPhoneNumbers
                color: over ? Theme.colors.accentWarning : Theme.colors.secondaryText
                ToolTip.visible: over && hoverArea.hovered
                ToolTip.text: qsTr("Будут добавлены первые %1 номеров").arg(root.maxPhoneNumbers)

                HoverHandler {
                    id: hoverArea
                }
            }
        }

        UploadCsv {
            id: upload

            Layout.fillWidth: true
            onNumbersRead: (numbers) => preview.addNumbers(numbers)
            onCleared: preview.clear()
        }

        PhonePreview {
            id: preview

            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: preview.entries.length > 0
        }

        Item {
            Layout.fillHeight: true
            visible: !preview.visible
        }

        Button {
            objectName: "smsTypeNumbers"
            flat: true
            text: preview.entries.length > 0 ? qsTr("+ Добавить и отредактировать номера")
                                             : qsTr("+ Добавить номера вручную")
            Accessible.name: text
            onClicked: {
                Tracker.sendEvent("group_sms", "create_write")
                root.editNumbers()
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "smsWizardCancel"
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: root.canceled()
            }

            Button {
                objectName: "smsWizardNext"
                text: qsTr("Далее")
                highlighted: true
                enabled: preview.validCount > 0
                Accessible.name: text
                onClicked: root.next(preview.phoneNumbers)
            }
        }
    }
}
