pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.Core

// Which of the account's SIP lines this computer uses. The service may ask at any sign-in,
// the automatic one at start too, so the window asks over whatever page it shows.
Dialog {
    id: dialog

    // The SIP identities the service listed; none is said as such.
    property var lines: []

    function offer(sipIds: var) {
        dialog.lines = sipIds
        dialog.open()
    }

    objectName: "sipLineDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    title: qsTr("Выбор SIP-линии")

    ColumnLayout {
        width: Theme.scale(360)
        spacing: Theme.smallSpacing

        Label {
            objectName: "sipLineHint"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: dialog.lines.length > 0
                  ? qsTr("К учётной записи подключено несколько SIP-линий. Выберите, какую использовать на этом компьютере")
                  : qsTr("К учётной записи не подключено ни одной SIP-линии. Обратитесь к администратору")
            Accessible.name: text
        }

        Repeater {
            model: dialog.lines

            delegate: Button {
                required property string modelData

                objectName: "sipLine"
                Layout.fillWidth: true
                // A SIP identity from the service, never markup.
                text: modelData
                Accessible.name: modelData
                onClicked: {
                    dialog.close()
                    LoginForm.selectSipLine(modelData)
                }
            }
        }
    }

    footer: RowLayout {
        spacing: Theme.smallSpacing

        Item { Layout.fillWidth: true }
        Button {
            objectName: "sipLineCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: {
                dialog.close()
                LoginForm.cancel()
            }
        }
    }
}
