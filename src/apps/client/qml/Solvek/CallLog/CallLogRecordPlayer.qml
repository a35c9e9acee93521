import QtQuick
import Kavro.Components
import Solvek.CallLog

// The card's record player: downloads the selected call's record and plays it in place. It
// reads the record's roles of the same row through a mapper of its own and refreshes them
// as the download and the playback go.
Player {
    id: root

    property CallLogSortProxyModel model
    property int row: -1
    property CallLogActionsObjectWrapper actions

    function prepare() {
        mapper.prepareObject(root.model, root.row)
        playback.prepareObject(root.model, root.row)
        downloads.prepareObject(root.model, root.row)
        root.askWaveform()
    }

    function askWaveform() {
        if (record.isRecordDownloaded && record.recordFilePath !== "")
            mapper.calculateRecordWaveform()
    }

    Accessible.name: qsTr("Запись разговора")
    leftPadding: 0
    rightPadding: 0
    isFailed: record.isRecordFailed
    isDownloading: record.isRecordDownloading
    isDownloaded: record.isRecordDownloaded
    isPlaying: playback.playing && playback.mediaPath === record.recordFilePath
    isPaused: playback.paused && playback.mediaPath === record.recordFilePath
    filePath: record.recordFilePath
    duration: record.recordDuration
    downloadProgress: record.recordDownloadProgress
    audioPosition: record.currentRecordPosition
    playbackRate: record.currentPlaybackRate
    mediaPath: playback.mediaPath
    waveform: record.recordWaveform

    onRowChanged: root.prepare()
    onModelChanged: root.prepare()
    onPlay: playback.play()
    onPause: playback.pause()
    onResume: playback.resume()
    onDownload: downloads.download(true)
    onIconClicked: {
        if (root.isDownloading)
            downloads.cancelDownload()
        else
            downloads.download(false)
    }
    onForward: forwardDialog.open()
    onOpenInFolder: root.actions.openInFolder()
    onPlaybackRateChangedByUser: (rate) => playback.setPlaybackRate(rate)
    onAudioPositionValueChangedByHand: (value) => playback.setCurrentPosition(value)

    // The record's roles, by name (the mapper fills them).
    QtObject {
        id: record

        property bool isRecordFailed
        property bool isRecordDownloading
        property bool isRecordDownloaded
        property real recordDownloadProgress
        property real recordDuration
        property string recordFilePath
        property var recordWaveform: []
        property real currentRecordPosition
        property real currentPlaybackRate: 1

        onIsRecordDownloadedChanged: root.askWaveform()
        onRecordFilePathChanged: root.askWaveform()
    }

    // The record goes as a file into the chosen colleague's chat.
    CallLogForwardDialog {
        id: forwardDialog

        onChosen: account => root.actions.forwardRecordTo(account)
    }

    CallLogObjectMapper {
        id: mapper

        target: record
    }

    PlayerItemWrapper {
        id: playback

        onItemReady: mapper.updatePlayingRoles()
        onDurationChanged: mapper.updatePlayingRoles()
        onPositionChanged: mapper.updatePlayingRoles()
        onPlayerStopped: mapper.updatePlayingRoles()
        onPlaybackRateChanged: mapper.updatePlayingRoles()
    }

    DownloaderItemWrapper {
        id: downloads

        onDownloadProgress: mapper.updateDownloadingRoles()
        onDownloadFailed: mapper.updateDownloadingRoles()
        onDownloaded: {
            mapper.updateDownloadingRoles()
            mapper.updatePlayingRoles()
            if (!downloads.onlyDownload() && playback.prepareCurrentObject())
                playback.play()
        }
    }
}
