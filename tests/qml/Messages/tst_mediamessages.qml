import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Conversations

// A picture or video message: a video shows its length and the play circle; a picture or a
// video not on disk, on its way or failed shows the circle that downloads, cancels or tries
// again; the circle asks the list what to do, the rest of the picture opens it.
Item {
    id: root

    width: 700
    height: 500

    QtObject {
        id: fakeModel

        property var calls: []

        function openLink(link) { calls.push("link " + link); return true }
        function openFile(id, row) { calls.push("open " + id) }
        function fileAction(id, row) { calls.push("action " + id) }
        function updateMessageVisibility(id, row, visible) {}
        function canWrite() { return true }
        function pinningAllowed() { return true }
    }

    Component {
        id: mediaRow

        MediaMessageDelegate {
            width: 600
            index: 0
            identifier: "61"
            type: MessageKind.Media
            text: ""
            messages: fakeModel
        }
    }

    TestCase {
        name: "MediaMessages"
        when: windowShown

        function init() {
            fakeModel.calls = []
        }

        function test_overlayFollowsTheKindAndTheTransfer_data() {
            const video = Utils.Video
            const picture = Utils.Image
            return [
                { tag: "video on disk", roles: { fileType: video, duration: 75000,
                    isDownloaded: true }, icon: "icons/voice-play", length: "01:15",
                  progress: false },
                { tag: "video not downloaded", roles: { fileType: video, duration: 4600 },
                  icon: "icons/download", length: "00:05", progress: false },
                { tag: "video downloading", roles: { fileType: video, duration: 3723000,
                    isDownloading: true, downloadProgress: 0.4 }, icon: "icons/clear",
                  length: "1:02:03", progress: true },
                { tag: "video without a length", roles: { fileType: video, isDownloaded: true },
                  icon: "icons/voice-play", length: "", progress: false },
                { tag: "picture on disk", roles: { fileType: picture, isDownloaded: true },
                  icon: "", length: "", progress: false },
                // The list names a picture's file only once it is on disk.
                { tag: "picture file shown", roles: { fileType: picture,
                    mediaSource: "qrc:/assets/images/onboard/frame1.svg" },
                  icon: "", length: "", progress: false },
                { tag: "picture not downloaded", roles: { fileType: picture },
                  icon: "icons/download", length: "", progress: false },
                { tag: "picture being sent", roles: { fileType: picture, outgoing: true,
                    isDownloaded: true, isSending: true, downloadProgress: 0.5 },
                  icon: "icons/clear", length: "", progress: true },
                { tag: "picture failed", roles: { fileType: picture, outgoing: true,
                    isDownloaded: true, isFailed: true }, icon: "icons/refresh", length: "",
                  progress: false },
            ]
        }

        function test_overlayFollowsTheKindAndTheTransfer(data) {
            const row = createTemporaryObject(mediaRow, root, {
                model: Object.assign({ mediaWidth: 320, mediaHeight: 180 }, data.roles)
            })
            verify(row)
            const media = findChild(row, "media_61")
            verify(media)
            const action = findChild(row, "mediaAction_61")
            compare(action ? action.icon.name : "", data.icon)
            const length = findChild(row, "mediaDuration_61")
            compare(length ? length.children[0].text : "", data.length)
            compare(findChild(row, "mediaProgress_61") !== null, data.progress)
            verify(waitForItemPolished(row))
            waitForRendering(row)
            // A corner of the picture opens it; the circle in the middle asks the list.
            mouseClick(media, media.width - 4, 4)
            compare(fakeModel.calls, ["open 61"])
            if (!action)
                return
            mouseClick(action)
            compare(fakeModel.calls, ["open 61", "action 61"])
        }
    }
}
