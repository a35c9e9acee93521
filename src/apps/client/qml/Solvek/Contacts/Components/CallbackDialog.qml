import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// Orders a call-back: the operator first rings the user's own number, then connects it to
// the other party's. The contact card and the call history share it; the one that sent an
// order shows the service's answer.
Popup {
    id: dialog

    property alias phoneNumber: ownField.text
    property alias abonentPhoneNumber: otherField.text
    // Set by this dialog's own order, so that another open dialog keeps quiet.
    property bool awaitingAnswer: false

    signal callback(string phoneNumber, string abonentPhoneNumber)

    /// Opens with the numbers filled in (either may be empty).
    function openWith(ownNumber: string, otherNumber: string) {
        dialog.phoneNumber = ownNumber
        dialog.abonentPhoneNumber = otherNumber
        dialog.open()
    }

    objectName: "callbackDialog"
    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(360)
    padding: Theme.largeSpacing

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Label {
            objectName: "callbackTitle"
            Layout.fillWidth: true
            text: qsTr("Обратный звонок")
            font: Theme.fonts.title
            color: Theme.colors.text
            wrapMode: Text.Wrap
        }

        Label {
            text: qsTr("Ваш телефон")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }

        TextField {
            id: ownField

            objectName: "callbackOwnNumber"
            Layout.fillWidth: true
            Accessible.name: qsTr("Ваш телефон")
            validator: RegularExpressionValidator {
                regularExpression: /\+?[0-9 ()\-,]*/
            }
        }

        Label {
            text: qsTr("Абонент")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }

        // A phone number or a SIP address; anything else cannot be ordered.
        TextField {
            id: otherField

            objectName: "callbackOtherNumber"
            Layout.fillWidth: true
            Accessible.name: qsTr("Абонент")
            validator: PhoneOrSipValidator {}
        }

        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Сервис позвонит на ваш телефон, затем абоненту и соединит два вызова.")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing

            Button {
                objectName: "callbackCancel"
                text: qsTr("Отмена")
                flat: true
                Accessible.name: text
                onClicked: dialog.close()
            }

            Button {
                objectName: "callbackAccept"
                text: qsTr("Заказать звонок")
                enabled: ownField.text.trim() !== "" && otherField.text.trim() !== ""
                    && ownField.acceptableInput && otherField.acceptableInput
                Accessible.name: text
                onClicked: {
                    dialog.close()
                    dialog.awaitingAnswer = true
                    dialog.callback(ownField.text.trim(), otherField.text.trim())
                }
            }
        }
    }

    Connections {
        target: CallUtils
        enabled: dialog.awaitingAnswer

        function onCallbackOrdered(from: string, to: string) {
            dialog.awaitingAnswer = false
            result.text = qsTr("Вы заказали обратный звонок на номер ") + from
                + qsTr(". Подождите, скоро вызов поступит на указанный номер, после чего автоматически произойдет дозвон абоненту на ")
                + to + "."
            result.open()
        }
        function onCallbackFailed(code: int) {
            dialog.awaitingAnswer = false
            result.text = qsTr("Ошибка заказа обратного звонка ") + code
            result.open()
        }
    }

    Dialog {
        id: result

        property alias text: resultText.text

        objectName: "callbackResult"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true

        Label {
            id: resultText

            objectName: "callbackResultText"
            width: Theme.scale(320)
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }

        footer: DialogButtonBox {
            Button {
                objectName: "callbackResultOk"
                text: qsTr("OK")
                Accessible.name: text
                onClicked: result.accept()
            }
        }
    }
}
