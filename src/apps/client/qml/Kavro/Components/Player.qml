pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// A record or voice message: play button, waveform or track, time, speed, download, open
// in folder and forward.
Item {
    id: root

    property int leftPadding: Theme.largeSpacing
    property int rightPadding: Theme.largeSpacing
    property bool isFailed: false
    property bool isDownloading: false
    property bool isDownloaded: false
    property bool isPlaying: false
    property bool isPaused: false
    property string filePath
    property real duration: 0
    property real downloadProgress: 0
    property real audioPosition: 0
    property real playbackRate: 1.0
    property string mediaPath
    property var waveform: []

    readonly property bool playable: isDownloaded && !isFailed
    readonly property real position: filePath !== "" && mediaPath === filePath && duration > 0
        ? audioPosition : 0
    readonly property int barWidth: Math.max(1, Math.round(Scaling.realScale(2)))
    readonly property int barSpacing: 1

    signal pause
    signal play
    signal resume
    signal download
    signal forward
    signal openInFolder
    signal iconClicked
    signal playbackRateChangedByUser(real rate)
    signal audioPositionValueChangedByHand(real value)

    implicitWidth: Theme.scale(360)
    implicitHeight: Theme.scale(64)

    // The peaks of the samples, one per bar.
    function barsFor(samples: var, count: int): var {
        const n = samples.length
        const bars = []
        for (let i = 0; i < count; ++i) {
            const from = Math.floor(i * n / count)
            const to = Math.max(from + 1, Math.ceil((i + 1) * n / count)) - 1
            let peak = 0
            for (let j = from; j <= to && j < n; ++j)
                peak = Math.max(peak, samples[j])
            bars.push(Math.max(0, Math.min(1, peak)))
        }
        return bars
    }

    function rebuildBars() {
        rebuildPending = false
        bars.clear()
        if (!root.waveform || root.waveform.length === 0)
            return
        const count = Math.max(1, Math.floor((track.width + barSpacing) / (barWidth + barSpacing)))
        const peaks = barsFor(root.waveform, count)
        for (let i = 0; i < peaks.length; ++i)
            bars.append({ level: peaks[i] })
    }

    property bool rebuildPending: false

    function scheduleRebuild() {
        if (rebuildPending)
            return
        rebuildPending = true
        // Qt 6.4's type information declares callLater a property, not a method.
        Qt.callLater(rebuildBars) // qmllint disable type
    }

    function showPlaybackRate() {
        const i = rate.indexOfValue(playbackRate)
        if (i >= 0)
            rate.currentIndex = i
    }

    onWaveformChanged: scheduleRebuild()
    // A rate given at creation comes before the speed box has its model.
    Component.onCompleted: {
        scheduleRebuild()
        showPlaybackRate()
    }
    onPlaybackRateChanged: showPlaybackRate()

    ListModel {
        id: bars
    }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: root.leftPadding
        anchors.rightMargin: root.rightPadding
        color: Theme.colors.inputSurface
        border.color: Theme.colors.border
        radius: Theme.largeRadius

        RowLayout {
            anchors.fill: parent
            anchors.margins: Theme.spacing
            spacing: Theme.spacing

            RoundButton {
                objectName: "Player_PlayButton"
                Accessible.name: root.isFailed ? qsTr("Повторить")
                    : root.isDownloading ? qsTr("Отменить скачивание")
                    : root.isPlaying ? qsTr("Пауза") : qsTr("Воспроизвести")
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: 22
                icon.name: root.isFailed ? "icons/refresh"
                    : root.isDownloading ? "icons/clear"
                    : root.isPlaying ? "icons/voice-pause" : "icons/voice-play"
                onClicked: {
                    if (!root.playable)
                        root.iconClicked()
                    else if (root.isPlaying)
                        root.pause()
                    else if (root.isPaused)
                        root.resume()
                    else
                        root.play()
                }

                CircularProgressBar {
                    anchors.centerIn: parent
                    size: 44
                    visible: root.isDownloading
                    value: root.downloadProgress
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Item {
                    id: track

                    Layout.fillWidth: true
                    Layout.preferredHeight: root.waveform.length > 0 ? 20 + 8 : 24
                    onWidthChanged: root.scheduleRebuild()

                    Row {
                        anchors.bottom: slider.verticalCenter
                        anchors.bottomMargin: 4
                        spacing: root.barSpacing
                        visible: bars.count > 0

                        Repeater {
                            model: bars

                            Rectangle {
                                required property real level
                                required property int index

                                anchors.bottom: parent.bottom
                                width: root.barWidth
                                height: Math.max(3, Math.min(20, 20 * level))
                                color: Theme.colors.accent
                                opacity: (index + 0.5) / bars.count < slider.visualPosition ? 0.6 : 1
                            }
                        }
                    }

                    Slider {
                        id: slider

                        objectName: "Player_PositionSlider"
                        Accessible.name: qsTr("Позиция воспроизведения")
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 24
                        padding: 0
                        from: 0
                        to: Math.max(root.duration, 1)
                        value: root.position
                        enabled: root.playable
                        onMoved: root.audioPositionValueChangedByHand(value)

                        background: Rectangle {
                            y: slider.topPadding + slider.availableHeight / 2 - height / 2
                            width: slider.availableWidth
                            height: 2
                            color: Theme.colors.darkGrey

                            Rectangle {
                                width: slider.visualPosition * parent.width
                                height: parent.height
                                color: Theme.colors.accent
                            }
                        }

                        handle: Rectangle {
                            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                            y: slider.topPadding + slider.availableHeight / 2 - height / 2
                            width: 8
                            height: 8
                            radius: 4
                            visible: root.playable
                            scale: slider.hovered || slider.pressed ? 1.5 : 1
                            color: !slider.enabled ? Theme.colors.darkGrey
                                : slider.pressed ? Qt.darker(Theme.colors.accent) : Theme.colors.accent
                            border.color: "#d8ecfe"

                            Behavior on scale {
                                NumberAnimation {
                                    duration: 100
                                }
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing

                    Text {
                        readonly property bool middle: slider.value > 0 && slider.value < root.duration

                        visible: root.isDownloaded && (root.duration > 0 || root.position > 0)
                        text: Utils.formatVideoDuration(middle ? slider.value : root.duration)
                        font: Theme.fonts.verySmallBoldText
                        color: root.isPlaying || middle ? Theme.colors.accent : Theme.colors.darkGrey
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    PlaybackRateComboBox {
                        id: rate

                        objectName: "Player_RateComboBox"
                        Accessible.name: qsTr("Скорость воспроизведения")
                        visible: root.isDownloaded
                        onActivated: root.playbackRateChangedByUser(currentValue)
                    }
                }
            }

            IconButton {
                objectName: "Player_DownloadButton"
                Accessible.name: qsTr("Скачать")
                visible: !root.isDownloaded
                name: "icons/download"
                toolTip: qsTr("Скачать")
                onClicked: root.download()
            }

            IconButton {
                objectName: "Player_OpenInFolderButton"
                Accessible.name: qsTr("Показать в папке")
                visible: root.isDownloaded
                name: Theme.dark ? "icons/folder-dark" : "icons/folder"
                toolTip: qsTr("Показать в папке")
                onClicked: root.openInFolder()
            }

            IconButton {
                objectName: "Player_ForwardButton"
                Accessible.name: qsTr("Переслать")
                name: "icons/forward-record"
                toolTip: qsTr("Переслать")
                onClicked: root.forward()
            }
        }
    }
}
