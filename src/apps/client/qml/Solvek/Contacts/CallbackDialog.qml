import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Orders a call-back: the operator first rings the user's own number, then connects it to
// the other party's.
Popup {
    id: dialog

    property alias phoneNumber: ownField.text
    property alias abonentPhoneNumber: otherField.text

    signal callback(string phoneNumber, string abonentPhoneNumber)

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
            Layout.fillWidth: true
            text: qsTr("Заказать обратный звонок")
            font: Theme.fonts.title
            color: Theme.colors.text
            wrapMode: Text.Wrap
        }

        TextField {
            id: ownField

            objectName: "callbackOwnNumber"
            Layout.fillWidth: true
            placeholderText: qsTr("Ваш номер")
            Accessible.name: placeholderText
        }

        TextField {
            id: otherField

            objectName: "callbackOtherNumber"
            Layout.fillWidth: true
            placeholderText: qsTr("Номер абонента")
            Accessible.name: placeholderText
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
                text: qsTr("Заказать")
                enabled: ownField.text.trim() !== "" && otherField.text.trim() !== ""
                Accessible.name: text
                onClicked: {
                    dialog.close()
                    dialog.callback(ownField.text.trim(), otherField.text.trim())
                }
            }
        }
    }
}
