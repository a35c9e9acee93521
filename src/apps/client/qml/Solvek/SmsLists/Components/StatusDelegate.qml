import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.SmsLists

// One recipient's delivery: the number, the state and, for a failed one, a resend link.
ItemDelegate {
    id: root

    property string number: ""
    property string formattedNumber: number
    property int resultState: SmsResultModel.Unknown
    readonly property bool failed: root.resultState !== SmsResultModel.Created
        && root.resultState !== SmsResultModel.Sent && root.resultState !== SmsResultModel.Delivered
    readonly property string stateText: {
        switch (root.resultState) {
        case SmsResultModel.Created: return qsTr("Отправляется")
        case SmsResultModel.Sent: return qsTr("Отправлено")
        case SmsResultModel.Delivered: return qsTr("Доставлено")
        case SmsResultModel.Lost: return qsTr("Не доставлено")
        case SmsResultModel.Declined: return qsTr("Отклонено")
        case SmsResultModel.Canceled: return qsTr("Отменено")
        default: return qsTr("Неизвестно")
        }
    }

    signal resend(string number)

    objectName: "smsResult_" + root.number
    hoverEnabled: true
    Accessible.name: root.formattedNumber + " " + root.stateText
    contentItem: RowLayout {
        Label {
            Layout.fillWidth: true
            text: root.formattedNumber
            color: Theme.colors.text
        }

        Label {
            objectName: "smsResultState"
            text: root.stateText
            color: root.resultState === SmsResultModel.Delivered ? Theme.colors.accent
                : root.failed ? Theme.colors.accentNegative : Theme.colors.darkGrey
        }

        Button {
            objectName: "smsResendLink"
            flat: true
            // Shown under the pointer, and to the keyboard and screen readers on the row.
            visible: root.failed && (root.hovered || root.activeFocus || hovered)
            text: qsTr("Повторить")
            Accessible.name: text
            onClicked: root.resend(root.number)
        }
    }
}
