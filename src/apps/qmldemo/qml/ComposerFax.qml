import QtQuick
import Kavro.Theme
import Solvek.Chat.Components

// The fax dialog open over an empty window with a chosen document, sent at a set time.
Window {
    width: 560
    height: 360
    title: qsTr("Отправка факса")
    color: Theme.colors.background

    SendFaxDialog {
        objectName: "sendFaxDialog"
        anchors.centerIn: parent
        fileName: "Договор поставки"
        weight: "1.2 Мб"
        canSend: true
        date: "25.12.2026"
        time: "10:30"
        sendImmediate: false
        // No dimming: its fade would make the picture depend on timing.
        modal: false
        dim: false
        Component.onCompleted: open()
    }
}
