import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// One sent message: its text and how far its delivery has come.
ColumnLayout {
    id: root

    required property int index
    // The row of the message model (roles by name).
    required property var model
    readonly property string text: root.model.text
    readonly property int totalCount: root.model.totalCount
    readonly property int sentCount: root.model.sentCount
    readonly property int deliveredCount: root.model.deliveredCount
    readonly property int failedCount: root.model.failedCount
    readonly property int sendState: root.model.state

    // The first rule that holds names the mailing's progress.
    readonly property string stateText: {
        const processed = root.sentCount + root.failedCount + root.deliveredCount
        if (root.totalCount === 0)
            return qsTr("Отправляется")
        if (root.failedCount >= root.totalCount)
            return qsTr("Не отправлено")
        if (root.deliveredCount >= root.totalCount)
            return qsTr("Всё доставлено")
        if (processed >= root.totalCount)
            return qsTr("Всё отправлено")
        return qsTr("Отправлено %1").arg(processed + "/" + root.totalCount)
    }

    signal showProgress(var message)

    objectName: "smsMessage_" + root.index
    spacing: Theme.tinySpacing

    Label {
        objectName: "smsMessageText"
        Layout.fillWidth: true
        // In line with the status link's text below.
        Layout.leftMargin: Theme.largeSpacing
        Layout.rightMargin: Theme.largeSpacing
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.colors.text
        Accessible.name: root.text
    }

    // The status line takes a second line in a narrow window rather than cut its words.
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing

        Button {
            id: statusLink

            objectName: "smsStatusLink"
            flat: true
            visible: root.sendState !== 0
            text: qsTr("Посмотреть статус")
            Accessible.name: text
            onClicked: root.showProgress(root.model.message)
        }

        Label {
            height: statusLink.height
            verticalAlignment: Text.AlignVCenter
            objectName: "smsStateText"
            visible: root.sendState !== 0
            text: root.stateText
            color: Theme.colors.secondaryText
            Accessible.name: text
        }

        Label {
            height: statusLink.height
            verticalAlignment: Text.AlignVCenter
            objectName: "smsDelivered"
            visible: root.sendState !== 0 && root.deliveredCount > 0 && root.deliveredCount !== root.totalCount
            text: qsTr("Доставлено: %1").arg(root.deliveredCount)
            color: Theme.colors.secondaryText
        }

        Label {
            height: statusLink.height
            verticalAlignment: Text.AlignVCenter
            objectName: "smsFailed"
            visible: root.sendState !== 0 && root.failedCount > 0 && root.failedCount !== root.totalCount
            text: qsTr("Ошибки: %1").arg(root.failedCount)
            color: Theme.colors.accentNegative
        }

        Label {
            height: statusLink.height
            verticalAlignment: Text.AlignVCenter
            text: Utils.formatDateTime(root.model.createdAt)
            color: Theme.colors.secondaryText
        }
    }
}
