import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// "Обратный звонок": the service calls the user's phone first and then the other party, and
// joins the two calls. The answer of the service shows in a second dialog.
Dialog {
    id: dialog

    /// Opens with the numbers filled in (either may be empty).
    function openWith(ownNumber: string, otherNumber: string) {
        ownField.text = ownNumber
        otherField.text = otherNumber
        dialog.open()
    }

    objectName: "callLogCallbackDialog"
    modal: true
    title: qsTr("Обратный звонок")

    ColumnLayout {
        spacing: Theme.spacing

        Label {
            text: qsTr("Ваш телефон")
        }
        TextField {
            id: ownField

            objectName: "callLogCallbackOwn"
            Layout.preferredWidth: Theme.scale(280)
            Accessible.name: qsTr("Ваш телефон")
            validator: RegularExpressionValidator {
                regularExpression: /\+?[0-9 ()\-,]*/
            }
        }
        Label {
            text: qsTr("Абонент")
        }
        TextField {
            id: otherField

            objectName: "callLogCallbackOther"
            Layout.preferredWidth: Theme.scale(280)
            Accessible.name: qsTr("Абонент")
        }
        Label {
            Layout.preferredWidth: Theme.scale(280)
            wrapMode: Text.WordWrap
            text: qsTr("Сервис позвонит на ваш телефон, затем абоненту и соединит два вызова.")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "callLogCallbackCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Button {
            objectName: "callLogCallbackOrder"
            text: qsTr("Заказать звонок")
            Accessible.name: text
            enabled: ownField.text.trim() !== "" && otherField.text.trim() !== ""
            onClicked: {
                CallUtils.makeCallback(ownField.text.trim(), otherField.text.trim())
                dialog.accept()
            }
        }
    }

    Connections {
        target: CallUtils

        function onCallbackOrdered(from: string, to: string) {
            result.text = qsTr("Вы заказали обратный звонок на номер ") + from
                + qsTr(". Подождите, скоро вызов поступит на указанный номер, после чего автоматически произойдет дозвон абоненту на ")
                + to + "."
            result.open()
        }
        function onCallbackFailed(code: int) {
            result.text = qsTr("Ошибка заказа обратного звонка ") + code
            result.open()
        }
    }

    Dialog {
        id: result

        property alias text: resultText.text

        objectName: "callLogCallbackResult"
        parent: dialog.parent
        anchors.centerIn: parent
        modal: true

        Label {
            id: resultText

            objectName: "callLogCallbackResultText"
            width: Theme.scale(320)
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }

        footer: DialogButtonBox {
            Button {
                objectName: "callLogCallbackResultOk"
                text: qsTr("OK")
                Accessible.name: text
                onClicked: result.accept()
            }
        }
    }
}
