import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.SmsLists.Pages

// The SMS mailing lists without a service, in one scene: "welcome" (no list yet) and "wizard"
// (the wizard's numbers page with three numbers, one of them wrong).
Window {
    id: window

    property string scene: "welcome"

    width: 1000
    height: 700
    color: Theme.colors.background

    MailingLists {
        anchors.fill: parent
        visible: window.scene === "welcome"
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
