import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.AutoAttendant

// Uploads an audio file as a personal greeting.
BaseAudioGreetingsDialog {
    id: dialog

    property alias client: handler.client
    readonly property alias handler: handler

    function abort() {
        handler.abort()
    }

    objectName: "loadGreetingDialog"
    title: qsTr("Личные звуковые приветствия")

    onTryToClose: {
        if (handler.loadingState === LoadingState.Loading)
            dialog.showAborter()
        else
            dialog.close()
    }
    onAboutToShow: handler.loadingState = LoadingState.Start
    onClosed: handler.clear()

    LoadAudioFileHandler {
        id: handler

        onNewMelodyLoaded: dialog.newMelodyLoaded()
    }

    UserFileDialog {
        id: fileDialog

        title: qsTr("Пожалуйста, выберите файл")
        nameFilters: ["(*.wav *.mp3)"]
        onAccepted: handler.loadFile(fileDialog.selectedFile)
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.spacing

        LoadInfoLabel {
            Layout.topMargin: Theme.scale(36)
            text: qsTr("Загрузите файл")
            font: Theme.fonts.wizardHeader
        }
        LoadInfoLabel {
            text: qsTr("Формат MP3 до 256 кб/сек или PCM\nдо 8 кГц, 16 бит, моно")
        }
        LoadInfoLabel {
            text: qsTr("Размер не более 20 МБ")
        }
        LoadInfoLabel {
            text: qsTr("Аудиофайл не должен нарушать\nавторских прав")
        }
        LoadInfoLabel {
            text: qsTr("Качество воспроизведения зависит\nот интернет-канала и может\nотличаться от оригинала")
        }

        StackLayout {
            Layout.topMargin: Theme.scale(36)
            Layout.fillWidth: true
            currentIndex: handler.loadingState

            Button {
                objectName: "loadGreetingChoose"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: Theme.scale(108)
                Layout.preferredHeight: Theme.scale(40)
                text: qsTr("Выбрать")
                highlighted: true
                Accessible.name: text
                onClicked: fileDialog.open()
            }
            ColumnLayout {
                ProgressBar {
                    objectName: "loadGreetingProgress"
                    Layout.alignment: Qt.AlignHCenter
                    value: handler.loadProgress
                }
                LoadInfoLabel {
                    text: qsTr("Загрузка...")
                }
            }
            ColumnLayout {
                LoadInfoLabel {
                    text: handler.weightError ? qsTr("Размер файла превышает 20 мб")
                                              : qsTr("Ошибка обработки")
                    color: Theme.colors.accentNegative
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter

                    Button {
                        objectName: "loadGreetingRetry"
                        flat: true
                        text: qsTr("Попробовать еще раз")
                        Accessible.name: text
                        onClicked: handler.reloadFile()
                    }
                    Label {
                        text: qsTr(" или ")
                    }
                    Button {
                        objectName: "loadGreetingOther"
                        flat: true
                        text: qsTr("выбрать другой файл")
                        Accessible.name: text
                        onClicked: fileDialog.open()
                    }
                }
            }
        }
    }
}
