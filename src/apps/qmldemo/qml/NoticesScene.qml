import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Notifications

// The chat's notices as they pop up: a group message and a one-to-one message.
Window {
    id: window

    width: 440
    height: column.implicitHeight
    color: Theme.colors.background

    // What the pop-ups call back: a back end that shows none of its own, so their calls for
    // notices it does not hold do nothing.
    NotificationBackend {
        id: stillBackend
    }

    Column {
        id: column

        width: parent.width

        NotificationToast {
            width: parent.width
            notificationId: 1
            notificationType: "message"
            title: "Team"
            text: "Alice Archer: Bob, the release is out"
            image: ""
            hasImage: false
            closing: false
            clickable: true
            shown: true
            maxHeight: 0
            backend: stillBackend
        }

        NotificationToast {
            width: parent.width
            notificationId: 2
            notificationType: "message"
            title: "Alice Archer"
            text: "Bob, are you there? The build is green and the notes are on the wiki."
            image: ""
            hasImage: false
            closing: false
            clickable: true
            shown: true
            maxHeight: 0
            backend: stillBackend
        }
    }
}
