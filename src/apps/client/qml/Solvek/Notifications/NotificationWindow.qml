import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Notifications

// One pop-up notice: a frameless window that stays on top and never takes focus.
Window {
    id: window

    required property NotificationBackend backend
    required property int notificationId
    required property string notificationType
    required property string notificationTitle
    required property string notificationText
    required property string image
    required property bool hasImage
    required property bool clickable
    required property int maximumToastHeight

    property bool closingRequested: false
    property bool toastShown: false
    readonly property int maxToastHeight: maximumToastHeight > 0 ? maximumToastHeight
        : Screen.desktopAvailableHeight > 0 ? Screen.desktopAvailableHeight / 4 : 0

    width: Theme.scale(410)
    height: maxToastHeight > 0 ? Math.min(toast.implicitHeight, maxToastHeight) : toast.implicitHeight
    title: notificationTitle
    color: "transparent"
    flags: Qt.FramelessWindowHint | Qt.CustomizeWindowHint | Qt.WindowStaysOnTopHint
        | Qt.WindowDoesNotAcceptFocus | Qt.NoDropShadowWindowHint
        | (Qt.platform.os === "osx" || Qt.platform.os === "windows" || Qt.platform.os === "winrt"
            ? Qt.Tool : Qt.Window)

    onVisibleChanged: {
        if (visible)
            toastShown = true
    }

    NotificationToast {
        id: toast

        anchors.fill: parent
        notificationId: window.notificationId
        notificationType: window.notificationType
        title: window.notificationTitle
        text: window.notificationText
        image: window.image
        hasImage: window.hasImage
        closing: window.closingRequested
        clickable: window.clickable
        shown: window.toastShown
        maxHeight: window.maxToastHeight
        backend: window.backend
    }
}
