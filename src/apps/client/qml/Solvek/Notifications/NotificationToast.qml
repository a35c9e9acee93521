import QtQuick
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Notifications

// The face of a pop-up notice: picture, title, body and a close button; fades in and out
// and closes itself after five seconds.
Item {
    id: toast

    required property int notificationId
    required property string notificationType
    required property string title
    required property string text
    required property string image
    required property bool hasImage
    required property bool closing
    required property bool clickable
    required property bool shown
    required property int maxHeight
    required property NotificationBackend backend

    property bool imageFailed: false
    readonly property int fadeDuration: 100
    readonly property int framePadding: Theme.smallSpacing + Theme.borderWidth
    readonly property int frameRadius: Theme.smallSpacing + Theme.borderWidth
    readonly property int contentSidePadding: Theme.largeSpacing - Theme.borderWidth
    readonly property int contentBottomPadding: Theme.spacing + Theme.tinySpacing
    readonly property int headerTopPadding: Theme.spacing + Theme.tinySpacing
    readonly property int headerRightPadding: Theme.spacing + Theme.tinySpacing
    readonly property int titleCloseSpacing: Theme.spacing + Theme.tinySpacing
    readonly property int headerTextTopPadding: Theme.tinySpacing + Theme.borderWidth
    readonly property int bodyTopPadding: Theme.tinySpacing + Theme.borderWidth
    readonly property int bodyRightPadding: Theme.hugeSpacing + Theme.tinySpacing
    readonly property int textBaselineOffset: Theme.tinySpacing
    readonly property int notificationIconSize: Theme.avatarSize - Theme.smallSpacing
    readonly property int closeButtonSize: Theme.iconSize - Theme.smallSpacing
    readonly property int textStartX: 2 * contentSidePadding + notificationIconSize
    readonly property string displayImage: hasImage && !imageFailed ? image
        : notificationType === "error" ? "qrc:/common/dialogs/alert-red.svg"
        : notificationType === "info" ? "qrc:/common/dialogs/alert-green.svg" : ""

    implicitHeight: frame.y + frame.height + framePadding
    opacity: shown && !closing ? 1 : 0

    onImageChanged: imageFailed = false
    onHasImageChanged: imageFailed = false

    Behavior on opacity {
        NumberAnimation {
            duration: toast.fadeDuration
            easing.type: Easing.OutQuad
        }
    }

    // A pop-up given a newer notice shows it for the full time.
    onNotificationIdChanged: {
        if (lifeTimer.running)
            lifeTimer.restart()
    }

    Timer {
        id: lifeTimer

        interval: 5000
        running: toast.shown && !toast.closing
        onTriggered: toast.backend.requestClose(toast.notificationId)
    }

    Timer {
        interval: toast.fadeDuration
        running: toast.closing
        onTriggered: toast.backend.finishClose(toast.notificationId)
    }

    Rectangle {
        x: frame.x
        y: frame.y + Theme.scale(2)
        width: frame.width
        height: frame.height
        radius: toast.frameRadius
        visible: Theme.effects.enabled
        color: Qt.rgba(0, 0, 0, 0.16)
    }

    Rectangle {
        id: frame

        readonly property int naturalHeight: Math.max(picture.y + picture.height,
            body.y + body.implicitHeight) + toast.contentBottomPadding

        x: toast.framePadding
        y: toast.framePadding
        width: toast.width - 2 * toast.framePadding
        height: toast.maxHeight > 0
            ? Math.min(naturalHeight, Math.max(0, toast.maxHeight - 2 * toast.framePadding))
            : naturalHeight
        radius: toast.frameRadius
        color: Theme.colors.primarySurface
        objectName: "notice"
        // A screen reader reads the notice as its title and text, plainly; a click opens it.
        Accessible.role: toast.clickable ? Accessible.Button : Accessible.AlertMessage
        Accessible.name: toast.title
        Accessible.description: toast.text
        Accessible.onPressAction: {
            if (toast.clickable && !toast.closing)
                toast.backend.activate(toast.notificationId)
        }

        MouseArea {
            anchors.fill: parent
            enabled: toast.clickable && !toast.closing
            cursorShape: toast.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: toast.backend.activate(toast.notificationId)
        }

        Image {
            id: picture

            x: toast.contentSidePadding
            y: toast.contentSidePadding
            width: toast.notificationIconSize
            height: toast.notificationIconSize
            sourceSize.width: width
            sourceSize.height: height
            source: toast.displayImage
            visible: source !== ""
            onStatusChanged: {
                if (status === Image.Error && toast.hasImage && !toast.imageFailed)
                    toast.imageFailed = true
            }
        }

        Text {
            id: titleLabel

            x: toast.textStartX
            y: toast.headerTopPadding + toast.headerTextTopPadding + toast.textBaselineOffset
            width: Math.max(0, closeButton.x - toast.titleCloseSpacing - x)
            textFormat: Text.RichText
            wrapMode: Text.NoWrap
            renderType: Text.NativeRendering
            color: Theme.colors.text
            font: Theme.fonts.smallText
            text: Utils.getEmojiElidedRichText(toast.title, font, Math.max(0, width))
            // The markup is for the eye; the name is the title as written.
            Accessible.name: toast.title
        }

        Icon {
            id: closeButton

            x: frame.width - toast.headerRightPadding - width
            y: toast.headerTopPadding
            width: toast.closeButtonSize
            height: toast.closeButtonSize
            name: "icons/close-enable-1"
            color: Theme.colors.icons

            objectName: "noticeClose"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Закрыть")
            Accessible.onPressAction: toast.backend.requestClose(toast.notificationId)

            MouseArea {
                anchors.fill: parent
                enabled: !toast.closing
                cursorShape: Qt.PointingHandCursor
                onClicked: toast.backend.requestClose(toast.notificationId)
            }
        }

        Text {
            id: body

            x: toast.textStartX
            y: toast.headerTopPadding + toast.closeButtonSize + toast.bodyTopPadding
                + toast.textBaselineOffset
            width: frame.width - x - toast.bodyRightPadding
            height: Math.max(0, frame.height - y - toast.contentBottomPadding)
            textFormat: Text.RichText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            renderType: Text.NativeRendering
            clip: true
            color: Theme.colors.text
            font: Theme.fonts.prettySmallText
            text: Utils.replaceEmojiInMarkup(
                TextHelpers.replaceAll(Utils.toHtmlEscaped(toast.text), "\n", "<br/>"), font)
            Accessible.name: toast.text
        }
    }
}
