import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Kavro.Theme
import Kavro.Utils

// The overlay that shows an avatar at full size over a page: the small picture at once, the
// full one once it has loaded, with close and copy buttons.
Item {
    id: host

    property int shellSize: 200
    property int viewportMargin: 24
    property int fadeDuration: 140
    property int closeButtonSize: 36
    property int frameRadius: 14

    property string kind
    property string token
    property string previewSource
    property string fullSource
    property bool closing: false
    readonly property string fullProviderSource: fullSource
    readonly property bool overlayVisible: backdrop.opacity > 0 || frame.opacity > 0
    readonly property bool fullReady: fullImage.status === Image.Ready
    readonly property bool loading: fullSource !== "" && fullImage.status === Image.Loading
    readonly property bool fading: fadeIn.running || fadeOut.running || swap.running
    readonly property bool interactive: overlayVisible && !closing && !fading
    readonly property bool controlsHovered: frameHover.hovered || closeButton.hovered
        || copyButton.hovered

    anchors.fill: parent
    z: 1000
    visible: overlayVisible

    function reset() {
        backdrop.opacity = 0
        frame.opacity = 0
        kind = ""
        token = ""
        previewSource = ""
        fullSource = ""
        closing = false
        previewImage.opacity = 1
        fullImage.opacity = 0
        placeShell()
    }

    function placeShell() {
        frame.width = shellSize
        frame.height = shellSize
        frame.x = Math.round((width - shellSize) / 2)
        frame.y = Math.round((height - shellSize) / 2)
    }

    function fit() {
        let w = fullImage.sourceSize.width > 0 ? fullImage.sourceSize.width : fullImage.implicitWidth
        let h = fullImage.sourceSize.height > 0 ? fullImage.sourceSize.height : fullImage.implicitHeight
        if (w <= 0 || h <= 0) {
            w = shellSize
            h = shellSize
        }
        const scale = Math.min(1, (width - 2 * viewportMargin) / w, (height - 2 * viewportMargin) / h)
        frame.width = Math.max(1, Math.round(w * scale))
        frame.height = Math.max(1, Math.round(h * scale))
        frame.x = Math.round((width - frame.width) / 2)
        frame.y = Math.round((height - frame.height) / 2)
    }

    function open(kind: string, token: string, previewSource: string) {
        if (kind === "" || token === "")
            return
        fadeIn.stop()
        fadeOut.stop()
        swap.stop()
        reset()
        host.kind = kind
        host.token = token
        host.previewSource = previewSource
        placeShell()
        // Escape and the copy keys go to the overlay while it is open.
        forceActiveFocus()
        fadeIn.start()
        fullSource = ""
        // Qt 6.4's type information declares callLater a property, not a method.
        Qt.callLater(() => { // qmllint disable type
            if (host.kind !== "" && host.token !== "")
                host.fullSource = "image://fullAvatar/" + host.kind + "/" + host.token
        })
    }

    function close() {
        if (!overlayVisible)
            return
        fadeIn.stop()
        swap.stop()
        closing = true
        fadeOut.start()
    }

    function copy() {
        if (!fullReady) {
            Utils.showNotification(Utils.Error, qsTr("Не удалось скопировать изображение"), Utils.appName())
            return
        }
        const started = fullImage.grabToImage(result => {
            if (Utils.setClipboardImage(result.image))
                Utils.showNotification(Utils.Info, qsTr("Изображение скопировано"), Utils.appName())
            else
                Utils.showNotification(Utils.Error, qsTr("Не удалось скопировать изображение"), Utils.appName())
        }, Qt.size(fullImage.sourceSize.width, fullImage.sourceSize.height))
        if (!started)
            Utils.showNotification(Utils.Error, qsTr("Не удалось скопировать изображение"), Utils.appName())
    }

    onWidthChanged: refit()
    onHeightChanged: refit()

    function refit() {
        if (!overlayVisible || closing)
            return
        if (fullReady)
            fit()
        else
            placeShell()
    }

    Keys.onEscapePressed: close()
    Keys.onPressed: event => {
        if (event.matches(StandardKey.Copy) && overlayVisible && fullReady) {
            copy()
            event.accepted = true
        }
    }

    Rectangle {
        id: backdrop

        anchors.fill: parent
        color: "black"
        opacity: 0
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: mouse => {
            const p = mapToItem(frame, mouse.x, mouse.y)
            if (p.x < 0 || p.y < 0 || p.x > frame.width || p.y > frame.height)
                host.close()
        }
    }

    Item {
        id: frame

        objectName: "avatarPreviewFrame"
        opacity: 0
        layer.enabled: Theme.effects.enabled
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
                width: frame.width // qmllint disable unqualified
                height: frame.height // qmllint disable unqualified
                radius: host.frameRadius // qmllint disable unqualified
            }
        }

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.18)
            visible: host.loading || host.fullReady
        }

        Image {
            id: previewImage

            anchors.fill: parent
            source: host.previewSource
            asynchronous: true
            smooth: true
            fillMode: Image.PreserveAspectFit
        }

        Image {
            id: fullImage

            anchors.fill: parent
            source: host.fullSource
            asynchronous: true
            cache: false
            smooth: true
            opacity: 0
            fillMode: Image.PreserveAspectFit
            onStatusChanged: {
                if (status === Image.Ready && !host.closing) {
                    host.fit()
                    swap.start()
                }
            }
        }

        BusyIndicator {
            anchors.centerIn: parent
            running: host.loading
            visible: running
        }

        HoverHandler {
            id: frameHover
        }
    }

    RoundButton {
        id: closeButton

        objectName: "avatarPreviewClose"
        Accessible.name: qsTr("Закрыть")
        x: frame.x + frame.width - width - 10
        y: frame.y + 10
        width: host.closeButtonSize
        height: host.closeButtonSize
        focusPolicy: Qt.NoFocus
        opacity: host.interactive && host.controlsHovered ? 1 : 0
        visible: opacity > 0
        icon.name: "icons/clear"
        icon.color: "white"
        onClicked: host.close()

        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(0, 0, 0, closeButton.pressed ? 0.68 : closeButton.hovered ? 0.56 : 0.42)
            border.color: Qt.rgba(1, 1, 1, 0.12)
        }

        Behavior on opacity {
            NumberAnimation {
                duration: 120
                easing.type: Easing.OutQuad
            }
        }
    }

    RoundButton {
        id: copyButton

        objectName: "avatarPreviewCopy"
        Accessible.name: qsTr("Копировать изображение")
        x: closeButton.x - width - 8
        y: closeButton.y
        width: host.closeButtonSize
        height: host.closeButtonSize
        focusPolicy: Qt.NoFocus
        opacity: host.interactive && host.fullReady && host.controlsHovered ? 1 : 0
        visible: opacity > 0
        icon.name: "icons/copy"
        icon.color: "white"
        onClicked: host.copy()

        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(0, 0, 0, copyButton.pressed ? 0.68 : copyButton.hovered ? 0.56 : 0.42)
            border.color: Qt.rgba(1, 1, 1, 0.12)
        }

        Behavior on opacity {
            NumberAnimation {
                duration: 120
                easing.type: Easing.OutQuad
            }
        }
    }

    ParallelAnimation {
        id: fadeIn

        NumberAnimation {
            target: backdrop
            property: "opacity"
            to: 0.5
            duration: host.fadeDuration
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            target: frame
            property: "opacity"
            to: 1
            duration: host.fadeDuration
            easing.type: Easing.OutQuad
        }
    }

    ParallelAnimation {
        id: swap

        NumberAnimation {
            target: previewImage
            property: "opacity"
            to: 0
            duration: host.fadeDuration
        }
        NumberAnimation {
            target: fullImage
            property: "opacity"
            to: 1
            duration: host.fadeDuration
        }
    }

    ParallelAnimation {
        id: fadeOut

        NumberAnimation {
            target: backdrop
            property: "opacity"
            to: 0
            duration: host.fadeDuration
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            target: frame
            property: "opacity"
            to: 0
            duration: host.fadeDuration
            easing.type: Easing.OutQuad
        }
        onFinished: {
            if (host.closing)
                host.reset()
        }
    }
}
