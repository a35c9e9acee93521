pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.AutoAttendant

// Records a greeting, plays it back and uploads it under a name; the handler's state decides
// what shows.
BaseAudioGreetingsDialog {
    id: dialog

    property alias client: handler.client
    readonly property alias handler: handler
    readonly property int maxNameLength: 64
    readonly property int state: handler.fileState
    readonly property bool hasRecording: dialog.state !== FileState.Start
        && dialog.state !== FileState.Recording && dialog.state !== FileState.SettingName
        && dialog.state !== FileState.Loading

    function abort() {
        handler.abort()
    }

    function hasValidMic(): bool {
        return handler.hasValidMic()
    }

    objectName: "recordGreetingDialog"
    title: dialog.state === FileState.SettingName ? qsTr("Название записи")
                                                  : qsTr("Записать приветствие")

    onTryToClose: {
        if (handler.fileState === FileState.Loading)
            dialog.showAborter()
        else
            dialog.close()
    }
    onAboutToShow: handler.fileState = FileState.Start
    onClosed: handler.clear()

    RecordAudioFileHandler {
        id: handler

        onNewMelodyLoaded: dialog.newMelodyLoaded()
        onFileStateChanged: {
            switch (handler.fileState) {
            case FileState.Start:
                nameField.text = ""
                break
            case FileState.Recording:
                handler.startRecording()
                break
            case FileState.Stopped:
                handler.stopRecording()
                break
            case FileState.Playing:
                handler.startPlaying()
                break
            case FileState.Paused:
                handler.pausePlaying()
                break
            case FileState.SettingName:
                handler.stopPlaying()
                nameField.forceActiveFocus()
                break
            default:
                break
            }
        }
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.largeSpacing

        TextField {
            id: nameField

            objectName: "recordGreetingName"
            visible: dialog.state === FileState.SettingName
            Layout.fillWidth: true
            placeholderText: qsTr("Название")
            maximumLength: dialog.maxNameLength
            Accessible.name: qsTr("Название")
        }
        Label {
            objectName: "recordGreetingTime"
            Layout.alignment: Qt.AlignHCenter
            opacity: dialog.hasRecording || dialog.state === FileState.Recording ? 1 : 0
            text: handler.textPosition
            font: Theme.fonts.largeTitle
        }
        ProgressBar {
            Layout.fillWidth: true
            opacity: dialog.hasRecording || dialog.state === FileState.Recording ? 1 : 0
            from: 0
            to: 1
            value: handler.position
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            visible: dialog.state !== FileState.SettingName && dialog.state !== FileState.Loading

            Button {
                objectName: "recordGreetingDelete"
                opacity: dialog.hasRecording ? 1 : 0
                enabled: dialog.hasRecording
                text: "🗑"
                Accessible.name: qsTr("Удалить запись")
                onClicked: handler.removeAudio()
            }
            Button {
                objectName: "recordGreetingRecord"
                visible: dialog.state === FileState.Start
                text: "●"
                palette.buttonText: Theme.colors.accentNegative
                Accessible.name: qsTr("Начать запись")
                onClicked: handler.fileState = FileState.Recording
            }
            Button {
                objectName: "recordGreetingStop"
                visible: dialog.state === FileState.Recording
                text: "■"
                palette.buttonText: Theme.colors.accentNegative
                Accessible.name: qsTr("Остановить запись")
                onClicked: handler.fileState = FileState.Stopped
            }
            Button {
                objectName: "recordGreetingPlay"
                visible: dialog.hasRecording
                text: dialog.state === FileState.Playing ? "❚❚" : "▶"
                palette.buttonText: Theme.colors.accentPositive
                Accessible.name: dialog.state === FileState.Playing ? qsTr("Пауза") : qsTr("Прослушать")
                onClicked: {
                    if (dialog.state === FileState.Playing)
                        handler.fileState = FileState.Paused
                    else
                        handler.fileState = FileState.Playing
                }
            }
        }
        Label {
            objectName: "recordGreetingDescription"
            Layout.alignment: Qt.AlignHCenter
            text: {
                switch (dialog.state) {
                case FileState.Start:
                    return qsTr("Нажмите, чтобы начать запись")
                case FileState.Recording:
                    return qsTr("Идет запись...")
                case FileState.Playing:
                    return qsTr("Пауза")
                case FileState.Stopped:
                case FileState.Paused:
                case FileState.StoppedPlaying:
                    return qsTr("Прослушать")
                default:
                    return ""
                }
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            visible: dialog.state === FileState.Loading

            ProgressBar {
                value: handler.loadProgress
            }
            Label {
                text: qsTr("Загрузка...")
            }
        }
    }

    footer: RowLayout {
        Button {
            objectName: "recordGreetingDone"
            Layout.margins: Theme.spacing
            Layout.alignment: Qt.AlignRight
            visible: dialog.state !== FileState.SettingName && dialog.state !== FileState.Loading
            enabled: dialog.hasRecording
            text: qsTr("Готово")
            Accessible.name: text
            onClicked: handler.fileState = FileState.SettingName
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "recordGreetingCancel"
            visible: dialog.state === FileState.SettingName
            flat: true
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            objectName: "recordGreetingSave"
            Layout.margins: Theme.spacing
            visible: dialog.state === FileState.SettingName
            enabled: nameField.text !== ""
            highlighted: true
            text: qsTr("Сохранить")
            Accessible.name: text
            onClicked: {
                handler.saveNewRecord(nameField.text)
                nameField.text = ""
            }
        }
    }
}
