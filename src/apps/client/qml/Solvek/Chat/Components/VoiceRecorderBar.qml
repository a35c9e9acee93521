import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components
import Kavro.Utils
import Solvek.Conversations

// The bar shown while a voice message is recorded: the time, cancel and send. It says so
// when there is no microphone or the recording cannot start.
RowLayout {
    id: root

    readonly property bool recording: recorder.recording || root.converting
    // Set from the stop until the file is ready: the bar waits, and takes no second send.
    property bool converting: false
    // The longest recording; the time stops there.
    readonly property string maximumText: "15:00"

    // Why the user is asked to drop the recording ("SelectChat", "ChatInfo", ...); empty
    // while nobody is asked.
    property string warningReason: ""
    // What to do once the user agreed to drop the recording.
    property var warningAction: null

    signal voiceReady(string fileName, int durationMs)

    // Drops the recording, also one being converted: nothing is sent.
    function cancel() {
        if (root.visible)
            Tracker.sendEvent("Voice", "cancel")
        recorder.sendWhenDone = false
        recorder.cancel()
        root.converting = false
    }

    // Asks before the recording is dropped for another action; on "OK" the recording is
    // cancelled and the action runs.
    function showCancelWarning(reason: string, action: var) {
        root.warningReason = reason
        root.warningAction = action
        cancelWarningDialog.open()
    }

    // A microphone the recorder could use is there.
    function hasMicrophone(): bool {
        return recorder.hasValidMic()
    }

    function start(): bool {
        if (!recorder.hasValidMic()) {
            noMicrophoneDialog.open()
            return false
        }
        if (!recorder.start()) {
            Utils.showNotification(Utils.Error,
                qsTr("Не удалось начать запись голосового сообщения"), Utils.appName())
            return false
        }
        return true
    }

    spacing: Theme.spacing
    visible: root.recording
    enabled: !root.converting

    AudioRecorder {
        id: recorder

        property bool sendWhenDone: false

        onConvertingStarted: root.converting = true
        onRecordingFinished: {
            root.converting = false
            if (sendWhenDone)
                root.voiceReady(recorder.fileName, recorder.durationMs())
            sendWhenDone = false
        }
        // The recorder has told the user already; nothing is sent.
        onRecordingFailed: {
            root.converting = false
            sendWhenDone = false
        }
    }

    Dialog {
        id: noMicrophoneDialog

        objectName: "voiceNoMicrophoneDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Микрофон не найден")

        Label {
            width: Theme.scale(320)
            wrapMode: Text.WordWrap
            text: qsTr("Не удалось обнаружить микрофон. Пожалуйста, убедитесь, что устройство доступно и включено.")
        }

        footer: DialogButtonBox {
            Button {
                objectName: "voiceNoMicrophoneOk"
                text: qsTr("OK")
                Accessible.name: text
                onClicked: noMicrophoneDialog.accept()
            }
        }
    }

    Dialog {
        id: cancelWarningDialog

        objectName: "voiceCancelWarning"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true

        onRejected: {
            root.warningReason = ""
            root.warningAction = null
        }

        Label {
            width: Theme.scale(320)
            wrapMode: Text.WordWrap
            text: qsTr("Вы действительно хотите отменить запись и удалить голосовое сообщение?")
        }

        footer: DialogButtonBox {
            Button {
                objectName: "voiceCancelWarningCancel"
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: cancelWarningDialog.reject()
            }
            Button {
                objectName: "voiceCancelWarningOk"
                text: qsTr("ОК")
                Accessible.name: text
                onClicked: {
                    const action = root.warningAction
                    root.warningReason = ""
                    root.warningAction = null
                    cancelWarningDialog.close()
                    root.cancel()
                    if (action)
                        action()
                }
            }
        }
    }

    Icon {
        name: "icons/record"
        color: Theme.colors.accentNegative
    }

    Text {
        objectName: "voiceDuration"
        text: recorder.duration
        color: Theme.colors.text
        font: Theme.fonts.text
        Accessible.name: qsTr("Длительность записи %1").arg(text)
    }

    Text {
        objectName: "voiceMaximum"
        visible: recorder.duration === root.maximumText
        text: qsTr("Максимум")
        color: Theme.colors.secondaryText
        font: Theme.fonts.smallText
    }

    BusyIndicator {
        objectName: "voiceConverting"
        Layout.preferredWidth: Theme.iconSize
        Layout.preferredHeight: Theme.iconSize
        visible: root.converting
        running: root.converting
    }

    Item {
        Layout.fillWidth: true
    }

    IconButton {
        objectName: "voiceCancel"
        name: "icons/close-enable"
        toolTip: qsTr("Отменить запись")
        Accessible.name: toolTip
        onClicked: root.cancel()
    }

    IconButton {
        objectName: "voiceSend"
        name: "icons/send"
        toolTip: qsTr("Отправить голосовое сообщение")
        Accessible.name: toolTip
        onClicked: {
            recorder.sendWhenDone = true
            recorder.stop()
        }
    }
}
