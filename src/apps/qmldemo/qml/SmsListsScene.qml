import QtQuick
import QtQuick.Window
import Demo.SmsLists
import Kavro.Theme
import Solvek.Client
import Solvek.SmsLists.Pages

// The SMS mailing lists in one scene: "welcome" (no list yet, no service), "wizard" (the
// wizard's numbers page with three numbers, one of them wrong), "messages" (three lists from a
// stand-in web API, the first open with its two messages) and "results" (the newest message's
// delivery: two delivered, one lost).
Window {
    id: window

    property string scene: "welcome"
    readonly property bool served: window.scene === "messages" || window.scene === "results"

    width: 1000
    height: 700
    color: Theme.colors.background

    DemoSmsEnvironment {
        id: environment
    }

    Client {
        id: demoClient

        environment: window.served ? environment : null
    }

    MailingLists {
        id: lists

        anchors.fill: parent
        visible: window.scene === "welcome" || window.served
        client: window.served ? demoClient : null
    }

    // The results open on the message with a lost number once the list's messages are in.
    Connections {
        target: lists.messageModel
        enabled: window.scene === "results"

        function onCountChanged() {
            const rows = lists.messageModel
            for (let row = 0; row < rows.count; ++row) {
                if (rows.data(rows.get(row), "failedCount") > 0)
                    lists.showProgress(rows.data(rows.get(row), "message"))
            }
        }
    }

    Wizard {
        id: wizard

        anchors.fill: parent
        visible: window.scene === "wizard"
    }

    Component.onCompleted: {
        if (window.scene === "wizard")
            wizard.currentItem.setPhoneNumbers(["+7 916 123-45-67", "8 903 111 22 33", "12-34"])
    }
}
