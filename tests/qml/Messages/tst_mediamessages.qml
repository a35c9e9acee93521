import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Demo
import Solvek.Chat.Components
import Solvek.Conversations

// A picture or video message: a video shows its length and the play circle; a picture or a
// video not on disk, on its way or failed shows the circle that downloads, cancels or tries
// again; the circle asks the list what to do, the rest of the picture opens it. The row
// belongs to alice's list of the chat holding bob's picture, which is not on disk.
Item {
    id: root

    width: 700
    height: 500

    property var ids: ({})

    MessageListModel {
        id: rowList
    }

    Component {
        id: mediaRow

        MediaMessageDelegate {
            width: 600
            index: 0
            identifier: root.ids.picture
            type: MessageKind.Media
            text: ""
            messages: rowList
        }
    }

    TestCase {
        name: "MediaMessages"
        when: windowShown

        function initTestCase() {
            verify(SignedInMessages.attach(rowList))
            root.ids = SignedInMessages.seedRowChats()
            verify(root.ids.picture, "the row chats did not come")
            rowList.setConversation("c-rows")
            tryVerify(() => !rowList.busy && rowList.getIndexById(root.ids.picture) >= 0, 10000)
        }

        function cleanupTestCase() {
            // The next files' pages find no chat signed in, as before this one.
            SignedInMessages.signOut()
        }

        function init() {
            SignedInMessages.takeDownloads()
            SignedInMessages.takeOpened()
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
            const media = findChild(row, "media_" + root.ids.picture)
            verify(media)
            const action = findChild(row, "mediaAction_" + root.ids.picture)
            compare(action ? action.icon.name : "", data.icon)
            const length = findChild(row, "mediaDuration_" + root.ids.picture)
            compare(length ? length.children[0].text : "", data.length)
            compare(findChild(row, "mediaProgress_" + root.ids.picture) !== null, data.progress)
            verify(waitForItemPolished(row))
            waitForRendering(row)
            // A corner of the picture opens it; the circle in the middle asks the list, which
            // decides by the message: bob's picture is not on disk, so either asks for it.
            mouseClick(media, media.width - 4, 4)
            compare(SignedInMessages.takeDownloads(), [root.ids.picture])
            if (action) {
                mouseClick(action)
                compare(SignedInMessages.takeDownloads(), [root.ids.picture])
            }
            compare(SignedInMessages.takeOpened(), [])
        }

        // The corner and the circle ask the list for different things: alice's picture the
        // service did not take opens from her disk, and its circle sends it again.
        function test_cornerOpensAndTheCircleSendsAgain() {
            SignedInMessages.failNextSend()
            const file = TestFiles.writeImage("sent.png", 64, 48)
            verify(rowList.sendFiles([file]))
            let id = ""
            tryVerify(() => {
                for (let r = 0; r < rowList.count; ++r) {
                    if (rowList.data(rowList.get(r), "isFailed") === true)
                        id = String(rowList.data(rowList.get(r), "identifier"))
                }
                return id !== ""
            })
            SignedInMessages.takeErrors()
            const row = createTemporaryObject(mediaRow, root, { identifier: id, model: {
                mediaWidth: 320, mediaHeight: 180, fileType: Utils.Image, outgoing: true,
                isDownloaded: true, isFailed: true
            } })
            const media = findChild(row, "media_" + id)
            const action = findChild(row, "mediaAction_" + id)
            verify(media && action)
            compare(action.icon.name, "icons/refresh")
            verify(waitForItemPolished(row))
            waitForRendering(row)
            mouseClick(media, media.width - 4, 4)
            compare(SignedInMessages.takeOpened(), [file.toString()])
            compare(rowList.data(rowList.get(rowList.getIndexById(id)), "isFailed"), true)
            mouseClick(action)
            tryVerify(() => {
                for (let r = 0; r < rowList.count; ++r) {
                    if (rowList.data(rowList.get(r), "isFailed") === true)
                        return false
                }
                return true
            })
            compare(SignedInMessages.takeOpened(), [])
            compare(SignedInMessages.takeDownloads(), [])
        }
    }
}
