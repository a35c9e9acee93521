import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Core
import Solvek.Dialer

// One call's small window outside the main window: who calls, the call's state and its
// buttons. Frameless and always on top; its controller decides when it shows and the
// placement managers where (a Wayland compositor may ignore the place).
Window {
    id: window

    // The current calls, and this call's row and roles.
    required property CallModel calls
    property int row: -1
    property string name
    property string number
    property string jobOrCompany
    property string initials
    // The person's address-book id, which gives their avatar its colour.
    property string contactId
    // Without an address-book contact the window shows the unknown person's picture.
    property bool isKnown: true
    property string status
    property bool isAutoDial: false
    property bool isContinuable: false
    property bool isIncoming: false
    property bool isVideoCall: false
    property bool isFromYellowPages: false
    property bool isHideable: false
    property bool isMuteable: false
    property bool isMuted: false
    property bool isCti: false
    property bool isCamOn: false
    property bool isOnHold: false
    property bool isAnswerable: false
    property bool isCloseable: false
    property bool isDisconnecting: false
    property bool screenSharing: false
    // Whether Esc asks before dropping (the profile's "Dialogs/EscDropCall").
    property bool confirmDrop: false
    readonly property alias positioner: position
    property bool hideOnRelease: false

    // Esc with the confirmation on: the dialer tab asks.
    signal dropConfirmationRequested(int row)
    // A double click: the dialer tab comes to the front with the call card.
    signal callCardRequested(int row)

    objectName: "floatingCallWindow_" + window.row
    title: window.name !== "" ? window.name : window.number
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: Theme.scale(300)
    height: content.implicitHeight + 2 * Theme.spacing
    color: Theme.colors.primarySurface
    visible: false
    opacity: visible ? 1 : 0

    Behavior on opacity {
        NumberAnimation { duration: 150 }
    }

    function closeByUser() {
        position.isClosed = true
        window.close()
    }

    function drop() {
        if (window.confirmDrop) {
            window.calls.openDialerTabAndActivateApp()
            window.dropConfirmationRequested(window.row)
        } else {
            window.calls.dropCall(window.row)
        }
    }

    FloatingCallPosition {
        id: position

        x: window.x
        y: window.y
        width: window.width
        height: window.height
        visible: window.visible
        isCti: window.isCti
        isOutbound: !window.isIncoming
        window: window

        onMove: (x, y) => {
            window.x = Math.max(0, x)
            window.y = Math.max(0, y)
        }
        onShow: window.visible = true
        onHide: {
            if (drag.pressed)
                window.hideOnRelease = true
            else
                window.visible = false
        }
        Component.onCompleted: window.calls.registerPositioner(window.row, position)
    }

    Shortcut {
        sequence: "Esc"
        onActivated: window.drop()
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: answerButton.visible && answerButton.enabled
        onActivated: answerButton.clicked()
    }

    MouseArea {
        id: drag

        property point pressedAt

        anchors.fill: parent
        onPressed: mouse => drag.pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: mouse => {
            const dx = mouse.x - drag.pressedAt.x
            const dy = mouse.y - drag.pressedAt.y
            if (Math.abs(dx) + Math.abs(dy) < Qt.styleHints.startDragDistance)
                return
            window.x = Math.max(0, window.x + dx)
            window.y = Math.max(0, window.y + dy)
        }
        onReleased: {
            if (window.hideOnRelease) {
                window.hideOnRelease = false
                window.visible = false
            }
        }
        onDoubleClicked: window.callCardRequested(window.row)
    }

    ColumnLayout {
        id: content

        anchors.fill: parent
        anchors.margins: Theme.spacing
        enabled: !window.isDisconnecting
        spacing: Theme.smallSpacing

        Label {
            visible: window.isAutoDial
            text: qsTr("Автоматический дозвон")
            color: Theme.colors.secondaryText
        }

        Label {
            objectName: "floatingDirection"
            visible: !window.isContinuable
            text: window.isIncoming
                ? (window.isVideoCall ? qsTr("Входящий видеовызов...") : qsTr("Входящий вызов..."))
                : (window.isVideoCall ? qsTr("Исходящий видеовызов...") : qsTr("Исходящий вызов..."))
            color: Theme.colors.secondaryText
        }

        Item {
            implicitWidth: Theme.scale(40)
            implicitHeight: Theme.scale(40)

            Avatar {
                objectName: "floatingAvatar"
                anchors.fill: parent
                radius: width / 2
                visible: window.isKnown
                text: window.initials
                placeholderIcon: "icons/contacts"
                // The person's own colour, as in the chat list and the call card.
                color: window.contactId ? Utils.getAvatarColor(window.contactId,
                                                               AppSettings.IsDarkTheme)
                                        : Theme.colors.accentPositive
            }

            Image {
                objectName: "floatingUnknownContact"
                anchors.fill: parent
                visible: !window.isKnown
                source: visible ? Config.path.image("dialer/unknown_contact.svg") : ""
                sourceSize.width: width
                sourceSize.height: height
            }
        }

        Label {
            objectName: "floatingName"
            Layout.fillWidth: true
            text: window.name !== "" ? window.name : window.number
            textFormat: Text.PlainText
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font: Theme.fonts.title
            Accessible.name: text
        }

        Label {
            Layout.fillWidth: true
            visible: window.name !== ""
            text: window.number
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }

        Label {
            Layout.fillWidth: true
            visible: window.jobOrCompany !== ""
            text: window.jobOrCompany
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.colors.secondaryText
        }

        Label {
            visible: window.isFromYellowPages
            text: qsTr("Информация взята из открытых источников")
            color: Theme.colors.secondaryText
            font: Theme.fonts.smallText
        }

        Label {
            objectName: "floatingStatus"
            visible: window.status !== ""
            text: window.status
            textFormat: Text.PlainText
            Accessible.name: text
        }

        RowLayout {
            spacing: Theme.smallSpacing

            IconButton {
                objectName: "floatingHide"
                visible: window.isHideable
                name: "icons/arrow-down"
                toolTip: qsTr("Скрыть")
                Accessible.name: toolTip
                onClicked: {
                    window.closeByUser()
                    window.calls.hide(window.row)
                }
            }
            IconButton {
                objectName: "floatingMute"
                visible: window.isMuteable
                enabled: !window.isCti
                checkable: true
                checked: window.isMuted
                name: "icons/mic"
                toolTip: window.isMuted ? qsTr("Включить микрофон") : qsTr("Выключить микрофон")
                Accessible.name: toolTip
                onClicked: window.isMuted ? window.calls.unmute(window.row)
                                          : window.calls.mute(window.row)
            }
            IconButton {
                objectName: "floatingCamera"
                visible: window.isVideoCall && window.isMuteable
                enabled: !window.isCti && !window.screenSharing
                name: "icons/video-cam"
                toolTip: window.isCamOn ? qsTr("Выключить камеру") : qsTr("Включить камеру")
                Accessible.name: toolTip
                onClicked: window.isCamOn ? window.calls.turnCamOff(window.row)
                                          : window.calls.turnCamOn(window.row)
            }
            IconButton {
                objectName: "floatingHold"
                visible: !window.isVideoCall
                name: "icons/voice-pause"
                toolTip: window.isOnHold ? qsTr("Снять с удержания") : qsTr("Удержать")
                Accessible.name: toolTip
                onClicked: window.isOnHold ? window.calls.unhold(window.row)
                                           : window.calls.hold(window.row)
            }
            Item { Layout.fillWidth: true }
            IconButton {
                id: videoAnswerButton

                objectName: "floatingAnswerVideo"
                visible: window.isVideoCall && window.isAnswerable
                name: "icons/video-cam"
                toolTip: qsTr("Ответить с видео")
                Accessible.name: toolTip
                onClicked: {
                    enabled = false
                    window.calls.answerCall(window.row, true)
                }
            }
            IconButton {
                id: answerButton

                objectName: "floatingAnswer"
                visible: window.isAnswerable
                enabled: !window.isVideoCall
                name: "icons/call"
                color: Theme.colors.accentPositive
                toolTip: qsTr("Ответить")
                Accessible.name: toolTip
                onClicked: {
                    enabled = false
                    window.calls.answerCall(window.row, false)
                }
            }
            IconButton {
                objectName: "floatingDrop"
                name: "icons/call"
                color: Theme.colors.accentNegative
                toolTip: qsTr("Завершить")
                Accessible.name: toolTip
                onClicked: window.calls.dropCall(window.row)
            }
            IconButton {
                objectName: "floatingClose"
                visible: window.isCloseable
                enabled: !window.isDisconnecting
                name: "icons/close-enable"
                toolTip: qsTr("Закрыть")
                Accessible.name: toolTip
                onClicked: window.closeByUser()
            }
        }
    }
}
