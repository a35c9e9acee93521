import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// The wizard's last page: the list's name and its first message, both optional.
Page {
    id: root

    signal back
    signal canceled
    signal done(string name, string text)

    objectName: "smsListName"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.spacing

        WizardHeader {
            Layout.fillWidth: true
            title: qsTr("Почти все готово")
            description: qsTr("Для удобства добавьте название рассылки")
            showBackButton: true
            onBackButtonClicked: root.back()
        }

        Label {
            text: qsTr("Название рассылки")
            color: Theme.colors.text
        }

        TextField {
            id: nameField

            objectName: "smsListNameField"
            Layout.fillWidth: true
            placeholderText: qsTr("Новости о продукте")
            Accessible.name: qsTr("Название рассылки")
        }

        Label {
            text: qsTr("Текст сообщения")
            color: Theme.colors.text
        }

        TextArea {
            id: textField

            objectName: "smsFirstMessageField"
            Layout.fillWidth: true
            Layout.preferredHeight: 120
            placeholderText: qsTr("Текст SMS можно ввести после создания рассылки")
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            Accessible.name: qsTr("Текст сообщения")
            // At most 280 characters: a longer paste is cut.
            onTextChanged: {
                if (length > 280)
                    remove(280, length)
            }
        }

        RowLayout {
            SmsLengthHint {
                id: hint

                message: textField.text
            }

            Label {
                objectName: "smsPartCount"
                text: qsTr("SMS: %1").arg(hint.messageCount)
                color: Theme.colors.secondaryText
            }
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "smsNameCancel"
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: root.canceled()
            }

            Button {
                objectName: "smsWizardDone"
                text: qsTr("Готово")
                highlighted: true
                Accessible.name: text
                onClicked: root.done(nameField.text, textField.text)
            }
        }
    }
}
