import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// The account's balance and its top-up button, as the access rights allow.
RowLayout {
    id: item

    property BalanceManager balance

    spacing: Theme.spacing
    visible: item.balance !== null && item.balance.balanceViewAvailable

    Label {
        objectName: "balanceText"
        text: item.balance ? item.balance.balance + " " + item.balance.currency : ""
        textFormat: Text.PlainText
        font: Theme.fonts.smallText
        color: Theme.colors.secondaryText
    }

    Button {
        objectName: "topUpButton"
        text: qsTr("Пополнить")
        Accessible.name: text
        flat: true
        visible: item.balance ? item.balance.balanceReplenishAvailable : false
        onClicked: item.balance.replenishAccount()
    }
}
