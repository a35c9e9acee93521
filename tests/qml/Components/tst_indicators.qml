import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components
import Kavro.Theme
import Kavro.Utils

// Indicators: what they show follows the state they are given.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: statusComponent
        DeliveryStatusIcon {}
    }
    Component {
        id: lazyComponent
        LazyBusyIndicator { interval: 200 }
    }
    Component {
        id: typingComponent
        TypingIndicator {}
    }
    Component {
        id: returnComponent
        ReturnButton {}
    }
    Component {
        id: chatAvatarComponent
        ChatAvatar { width: 40; height: 40 }
    }

    TestCase {
        name: "Indicators"
        when: windowShown

        function findAll(item, test, found) {
            if (test(item))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], test, found)
            return found
        }

        function test_deliveryStatus_data() {
            return [
                { tag: "sending", status: Utils.Sending, icon: "icons/time", color: Theme.colors.darkGrey },
                { tag: "sent", status: Utils.Sent, icon: "icons/check", color: Theme.colors.darkGrey },
                { tag: "delivered", status: Utils.Delivered, icon: "icons/checked", color: Theme.colors.darkGrey },
                { tag: "read", status: Utils.Read, icon: "icons/checked", color: Theme.colors.accent },
                { tag: "failed", status: Utils.Failed, icon: "icons/warning", color: Theme.colors.accentNegative },
            ]
        }

        function test_deliveryStatus(data) {
            const icon = createTemporaryObject(statusComponent, root, { status: data.status })
            compare(icon.name, data.icon)
            verify(Qt.colorEqual(icon.color, data.color), icon.color)
        }

        // Short work shows no spinner; longer work shows it until it ends.
        function test_lazyBusyIndicatorWaitsBeforeShowing() {
            const lazy = createTemporaryObject(lazyComponent, root)
            const spinners = findAll(lazy, item => item instanceof BusyIndicator, [])
            compare(spinners.length, 1)
            const spinner = spinners[0]
            lazy.running = true
            verify(!spinner.running)
            tryCompare(spinner, "running", true)
            lazy.visible = false
            compare(spinner.running, false)
        }

        // Each of the three dots pulses while the indicator runs.
        function test_typingIndicatorPulses() {
            const typing = createTemporaryObject(typingComponent, root)
            const dots = findAll(typing, item => item.pulse !== undefined, [])
            compare(dots.length, 3)
            for (const dot of dots)
                tryVerify(() => dot.pulse > 0.5)
        }

        function test_returnButtonShowsOnlyWhenActive() {
            const button = createTemporaryObject(returnComponent, root)
            compare(button.visible, false)
            button.active = true
            tryCompare(button, "opacity", 1)
            verify(button.visible)
            compare(button.icon.name, "icons/dropup")
            button.up = false
            compare(button.icon.name, "icons/dropdown")
        }

        // Without a picture: initials or the chat's kind on a disc, else the default face.
        function test_chatAvatarFace_data() {
            return [
                { tag: "initials", props: { initials: "AS" }, face: 1, initials: true },
                { tag: "group", props: { initials: "AS", type: Utils.Group }, face: 1, initials: false },
                { tag: "favourite", props: { initials: "AS", isFavorite: true }, face: 1, initials: false },
                { tag: "known contact", props: { contactId: "c1" }, face: 2, initials: false },
                { tag: "contact, no default face", props: { contactId: "c1", showDefaultContactAvatar: false }, face: 3, initials: false },
                { tag: "nothing", props: {}, face: 3, initials: false },
            ]
        }

        function test_chatAvatarFace(data) {
            const avatar = createTemporaryObject(chatAvatarComponent, root, data.props)
            compare(avatar.face, data.face)
            compare(avatar.showsInitials, data.initials)
            const shown = findAll(avatar, item => item instanceof Text && item.visible, [])
            compare(shown.length > 0 && shown[0].text === "AS", data.initials)
        }
    }
}
