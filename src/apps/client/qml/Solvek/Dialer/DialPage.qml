import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Number entry: the number field, the pad and the call button. An empty field takes the
// last number called instead of calling.
Item {
    id: page

    // An Interactions gateway, or what stands in for it in tests.
    property var interactions
    property var balance
    property alias number: numberField.text

    function call() {
        const typed = numberField.text.trim()
        if (typed === "") {
            numberField.text = page.interactions.getLastCallNumber()
            return
        }
        page.interactions.makeCall(typed, false, false)
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.largeSpacing, Theme.scale(320))
        spacing: Theme.largeSpacing

        TextField {
            id: numberField

            objectName: "numberField"
            Layout.fillWidth: true
            placeholderText: qsTr("Номер или SIP-адрес")
            Accessible.name: placeholderText
            font: Theme.fonts.title
            horizontalAlignment: TextInput.AlignHCenter
            onAccepted: page.call()
        }

        DtmfPad {
            Layout.alignment: Qt.AlignHCenter
            keyPrefix: "dialKey"
            onDigit: value => numberField.insert(numberField.cursorPosition, value)
        }

        Button {
            objectName: "callButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Theme.scale(176)
            text: qsTr("Позвонить")
            Accessible.name: text
            icon.name: "icons/call"
            highlighted: true
            onClicked: page.call()
        }

        BalanceItem {
            Layout.alignment: Qt.AlignHCenter
            balance: page.balance
        }
    }
}
