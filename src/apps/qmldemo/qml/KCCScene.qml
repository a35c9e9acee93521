import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.KCC.Pages
import Demo.Inquiries

// The customer inquiries tab over Olga's inquiries on the simulated chat service: "incoming"
// shows the incoming inquiries with the first one open and its take-over button, "inwork" the
// sub-list in work with the input, "search" the search's sections for "заказ".
Window {
    id: window

    property string scene: "incoming"

    width: 1000
    height: 620
    color: Theme.colors.background

    Component.onCompleted: {
        DemoInquiries.bind(tab.conversationModel)
        tab.subListIndex = window.scene === "inwork" ? 1 : 0
        tab.setConversationByAccount(window.scene === "inwork" ? "t-9" : "t-1")
        if (window.scene === "search")
            tab.searchText = "заказ"
    }

    KCCTab {
        id: tab

        anchors.fill: parent
    }
}
