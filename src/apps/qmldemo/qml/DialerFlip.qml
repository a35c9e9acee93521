import QtQuick
import QtQuick.Controls
import Solvek.Dialer

// The call card with its flip dialog open: the user's other device and own numbers.
DialerScene {
    scene: "connected"

    FlipDialog {
        anchors.centerIn: parent
        targets: ListModel {
            function update() {
                clear()
                append({ number: "На другое устройство", description: "Текущий SIP ID",
                    section: "", identifier: "sip:1001@demo.kavro.net" })
                append({ number: "На другое устройство", description: "1001-2@demo.kavro.net",
                    section: "", identifier: "sip:1001-2@demo.kavro.net" })
                append({ number: "+7 916 123-45-67", description: "", section: "На мой телефон",
                    identifier: "+79161234567" })
            }
            function flipCall(target) {}
        }
        Component.onCompleted: open()
    }
}
