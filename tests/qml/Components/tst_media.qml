import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components
import Kavro.Utils

// The record player and the full-size avatar overlay, driven by mouse and keyboard.
Item {
    id: root

    width: 600
    height: 500

    Component {
        id: playerComponent
        Player { width: 500 }
    }
    Component {
        id: hostComponent
        Item {
            property alias host: host
            width: root.width
            height: root.height
            AvatarPreviewHost { id: host }
        }
    }

    SignalSpy {
        id: spy
    }

    TestCase {
        name: "Media"
        when: windowShown

        readonly property url picture: Qt.resolvedUrl("data/wide.svg") // 400 x 200

        function init() {
            spy.clear()
            spy.target = null
            spy.signalName = ""
        }

        function findAll(item, test, found) {
            if (test(item))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], test, found)
            return found
        }

        function shown(item, test) {
            return findAll(item, child => test(child) && child.visible, [])
        }

        function record(player) {
            const fired = []
            for (const name of ["play", "pause", "resume", "iconClicked", "download", "openInFolder",
                     "forward"])
                player[name].connect(() => fired.push(name))
            return fired
        }

        // The round button plays, pauses and resumes a downloaded record; otherwise the page
        // decides (download, cancel, retry).
        function test_playerMainButton_data() {
            return [
                { tag: "not downloaded", state: {}, icon: "icons/voice-play", signalName: "iconClicked" },
                { tag: "downloading", state: { isDownloading: true }, icon: "icons/clear",
                    signalName: "iconClicked" },
                { tag: "failed", state: { isDownloaded: true, isFailed: true }, icon: "icons/refresh",
                    signalName: "iconClicked" },
                { tag: "ready", state: { isDownloaded: true }, icon: "icons/voice-play",
                    signalName: "play" },
                { tag: "playing", state: { isDownloaded: true, isPlaying: true },
                    icon: "icons/voice-pause", signalName: "pause" },
                { tag: "paused", state: { isDownloaded: true, isPaused: true }, icon: "icons/voice-play",
                    signalName: "resume" },
            ]
        }

        function test_playerMainButton(data) {
            const player = createTemporaryObject(playerComponent, root, data.state)
            const fired = record(player)
            const button = findAll(player, item => item instanceof RoundButton, [])[0]
            compare(button.icon.name, data.icon)
            mouseClick(button)
            compare(fired, [data.signalName])
        }

        // Download before the record is here, open its folder after; forward always.
        function test_playerSideButtons_data() {
            return [
                { tag: "download", downloaded: false, icon: "icons/download", signalName: "download" },
                { tag: "folder", downloaded: true, icon: "icons/folder", signalName: "openInFolder" },
                { tag: "forward", downloaded: true, icon: "icons/forward-record", signalName: "forward" },
            ]
        }

        function test_playerSideButtons(data) {
            const player = createTemporaryObject(playerComponent, root, { isDownloaded: data.downloaded })
            const fired = record(player)
            const icons = shown(player, item => item instanceof IconButton).map(button => button.name)
            compare(icons, [data.downloaded ? "icons/folder" : "icons/download", "icons/forward-record"])
            const button = shown(player, item => item instanceof IconButton && item.name === data.icon)[0]
            mouseClick(button)
            compare(fired, [data.signalName])
        }

        // The position and time belong to the record being played, not to every player.
        function test_playerPositionFollowsItsOwnRecord_data() {
            return [
                { tag: "this record", mediaPath: "/records/a.ogg", value: 15000, time: "00:15" },
                { tag: "another record", mediaPath: "/records/b.ogg", value: 0, time: "01:00" },
            ]
        }

        function test_playerPositionFollowsItsOwnRecord(data) {
            const player = createTemporaryObject(playerComponent, root, { isDownloaded: true,
                duration: 60000, filePath: "/records/a.ogg", mediaPath: data.mediaPath,
                audioPosition: 15000 })
            const slider = findAll(player, item => item instanceof Slider, [])[0]
            compare(slider.value, data.value)
            compare(shown(player, item => item instanceof Text && /^\d\d:\d\d$/.test(item.text))
                .map(text => text.text), [data.time])
        }

        // Seeking by hand reports the new position; a record not yet playable does not seek.
        function test_playerSeeksByHand_data() {
            return [
                { tag: "playable", downloaded: true, seeks: true },
                { tag: "not downloaded", downloaded: false, seeks: false },
            ]
        }

        function test_playerSeeksByHand(data) {
            const player = createTemporaryObject(playerComponent, root,
                { isDownloaded: data.downloaded, duration: 60000 })
            spy.target = player
            spy.signalName = "audioPositionValueChangedByHand"
            const slider = findAll(player, item => item instanceof Slider, [])[0]
            mouseClick(slider, slider.width * 3 / 4, slider.height / 2)
            compare(spy.count, data.seeks ? 1 : 0)
            if (data.seeks)
                fuzzyCompare(spy.signalArguments[0][0], 45000, 2000)
        }

        // The playback speed set by the page shows at once; a speed chosen by hand is reported.
        function test_playerPlaybackRate_data() {
            return [
                { tag: "normal", rate: 1.0, text: "1x" },
                { tag: "double", rate: 2.0, text: "2x" },
            ]
        }

        function test_playerPlaybackRate(data) {
            const player = createTemporaryObject(playerComponent, root,
                { isDownloaded: true, playbackRate: data.rate })
            const box = findAll(player, item => item instanceof PlaybackRateComboBox, [])[0]
            compare(box.displayText, data.text)
            player.playbackRate = 2.5
            compare(box.displayText, "2.5x")
            spy.target = player
            spy.signalName = "playbackRateChangedByUser"
            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            const row = findAll(box.popup.contentItem, item => item instanceof ItemDelegate
                && item.index === 1, [])[0]
            mouseClick(row)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 1.5)
        }

        // One bar per slot of the track, each the loudest sample it covers, kept within 0..1.
        function test_playerWaveformPeaks_data() {
            return [
                { tag: "fewer bars", samples: [0.1, 0.9, 0.3, 0.2], count: 2, bars: [0.9, 0.3] },
                { tag: "more bars", samples: [0.2, 0.8], count: 4, bars: [0.2, 0.2, 0.8, 0.8] },
                { tag: "out of range", samples: [-1, 3], count: 2, bars: [0, 1] },
                { tag: "uneven", samples: [0.1, 0.5, 0.2, 0.4, 0.3], count: 2, bars: [0.5, 0.4] },
            ]
        }

        function test_playerWaveformPeaks(data) {
            const player = createTemporaryObject(playerComponent, root)
            compare(player.barsFor(data.samples, data.count), data.bars)
        }

        function test_playerDrawsTheWaveformAcrossTheTrack() {
            const player = createTemporaryObject(playerComponent, root,
                { isDownloaded: true, waveform: [0.1, 1, 0.5, 0.25] })
            const slider = findAll(player, item => item instanceof Slider, [])[0]
            const expected = Math.floor((slider.width + player.barSpacing)
                / (player.barWidth + player.barSpacing))
            const repeater = findAll(player, item => item instanceof Repeater, [])[0]
            tryCompare(repeater, "count", expected)
            player.waveform = []
            tryCompare(repeater, "count", 0)
        }

        // The runner has no chat session: the avatar provider would wait for one, so the
        // overlay is opened for a kind of avatar that the provider turns down at once.
        readonly property string kind: "unserved"

        function openHost(container) {
            const host = container.host
            host.open(kind, "token-1", "")
            tryCompare(host, "interactive", true)
            return host
        }

        // Opening needs a kind and a token; the full picture is asked of the avatar provider.
        function test_avatarPreviewOpens_data() {
            return [
                { tag: "no kind", kind: "", token: "t", opens: false },
                { tag: "no token", kind: "unserved", token: "", opens: false },
                { tag: "both", kind: "unserved", token: "t", opens: true },
            ]
        }

        function test_avatarPreviewOpens(data) {
            const host = createTemporaryObject(hostComponent, root).host
            host.open(data.kind, data.token, "")
            compare(host.overlayVisible || host.fading, data.opens)
            if (data.opens)
                tryCompare(host, "fullSource", "image://fullAvatar/unserved/t")
            tryCompare(host, "visible", data.opens)
        }

        // Escape, a click beside the picture and the close button close it; a click on it does not.
        function test_avatarPreviewCloses_data() {
            return [
                { tag: "escape", how: "escape", closes: true },
                { tag: "click beside", how: "beside", closes: true },
                { tag: "click on the picture", how: "on", closes: false },
                { tag: "close button", how: "button", closes: true },
            ]
        }

        function test_avatarPreviewCloses(data) {
            const container = createTemporaryObject(hostComponent, root)
            const host = openHost(container)
            const frame = findAll(host, item => item.objectName === "avatarPreviewFrame", [])[0]
            if (data.how === "escape") {
                keyClick(Qt.Key_Escape)
            } else if (data.how === "beside") {
                mouseClick(host, 5, 5)
            } else if (data.how === "on") {
                mouseClick(frame)
            } else {
                mouseMove(frame)
                const close = findAll(host, item => item instanceof RoundButton
                    && item.icon.name === "icons/clear", [])[0]
                tryCompare(close, "opacity", 1)
                mouseClick(close)
            }
            if (data.closes)
                tryCompare(host, "visible", false)
            else
                compare(host.closing, false)
            compare(host.overlayVisible, !data.closes)
        }

        // The full picture is fitted into the page within its margins, and again when the
        // page is resized.
        function test_avatarPreviewFitsThePicture_data() {
            return [
                { tag: "fits", width: 600, height: 500, frame: [400, 200] },
                { tag: "too wide", width: 300, height: 500, frame: [252, 126] },
                { tag: "too high", width: 600, height: 200, frame: [304, 152] },
            ]
        }

        function test_avatarPreviewFitsThePicture(data) {
            const container = createTemporaryObject(hostComponent, root)
            const host = openHost(container)
            host.fullSource = picture
            tryCompare(host, "fullReady", true)
            container.width = data.width
            container.height = data.height
            const frame = findAll(host, item => item.objectName === "avatarPreviewFrame", [])[0]
            compare([frame.width, frame.height], data.frame)
            compare([frame.x, frame.y], [Math.round((data.width - data.frame[0]) / 2),
                Math.round((data.height - data.frame[1]) / 2)])
        }

        // Copying needs the full picture: it lands on the clipboard, or the user is told why not.
        function test_avatarPreviewCopies_data() {
            return [
                { tag: "full picture", ready: true, type: Utils.Info, message: "Изображение скопировано" },
                { tag: "not loaded", ready: false, type: Utils.Error,
                    message: "Не удалось скопировать изображение" },
            ]
        }

        function test_avatarPreviewCopies(data) {
            const container = createTemporaryObject(hostComponent, root)
            const host = openHost(container)
            if (data.ready) {
                host.fullSource = picture
                tryCompare(host, "fullReady", true)
            } else {
                tryCompare(host, "loading", false)
            }
            spy.target = Utils
            spy.signalName = "notificationShown"
            host.copy()
            tryCompare(spy, "count", 1)
            compare(spy.signalArguments[0][0], data.type)
            compare(spy.signalArguments[0][1], data.message)
        }
    }
}
