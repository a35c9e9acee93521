import QtQuick
import QtTest
import Solvek.Chat.Components
import Solvek.Conversations

// The message list's delegates as its chooser picks them: each kind of row gets its own
// delegate, which builds what that kind shows and nothing of the other kinds; a kind the list
// does not make gets an empty row.
Item {
    id: root

    width: 700
    height: 2400

    QtObject {
        id: fakeModel

        property var calls: []

        function openLink(link) { calls.push("link " + link); return true }
        function openFile(id, row) { calls.push("open " + id) }
        function fileAction(id, row) { calls.push("action " + id) }
        function votePoll(id, row, option) { calls.push("vote " + id + " " + option) }
        function sendReaction(id, row, emoji) { calls.push("react " + id + " " + emoji) }
        function updateMessageVisibility(id, row, visible) { calls.push("seen " + id) }
        function canWrite() { return true }
        function pinningAllowed() { return true }
        function startReplyingMessage(id, row) { calls.push("reply " + id) }
        function storeSelection(id, row, selected) { calls.push("store " + id + " " + selected) }
        function clearSelection() { calls.push("clear") }
        function openChatVcs(id, row) { calls.push("meeting " + id) }
        function showGeo(id, row) { calls.push("geo " + id) }
        function showContact(id, row) { calls.push("contact " + id) }
    }

    MessageRowHost {
        id: rowHost

        messages: fakeModel
    }

    ListModel {
        id: rows
    }

    ListView {
        id: list

        anchors.fill: parent
        model: rows
        interactive: false
        delegate: MessageDelegateChooser {
            host: rowHost
        }
    }

    // The blocks only one kind builds, by the objectName prefix of each (the row's identifier
    // follows).
    readonly property var kindBlocks: ({
        messageText_: "text", eventText_: "event", chatVcsState_: "chatvideocall",
        deletedText_: "delete", card_: "card", fileButton_: "file", media_: "media",
        voicePlay_: "voice", pollVotes_: "poll", meetingInvitation_: "videocall"
    })

    TestCase {
        name: "MessageDelegates"
        when: windowShown

        function init() {
            rows.clear()
            fakeModel.calls = []
        }

        function rowItem(identifier) {
            let item = null
            tryVerify(() => {
                list.forceLayout()
                item = findChild(list.contentItem, "message_" + identifier)
                    || findChild(list.contentItem, "separator_0")
                return item !== null
            })
            return item
        }

        function test_eachKindBuildsItsOwnBlocks_data() {
            return [
                { tag: "text", type: MessageKind.Text, delegate: "ChatMessageDelegate",
                  own: ["messageText_"], bubble: true },
                { tag: "event", type: MessageKind.Event, delegate: "ChatEventDelegate",
                  own: ["eventText_"], bubble: false },
                { tag: "day caption", type: MessageKind.Section, delegate: "ChatEventDelegate",
                  own: ["eventText_"], bubble: false },
                { tag: "chat meeting", type: MessageKind.ChatVideoCall,
                  delegate: "ChatVideoCallMessageDelegate", own: ["chatVcsState_"], bubble: false },
                { tag: "deleted", type: MessageKind.Deleted, delegate: "DeletedMessageDelegate",
                  own: ["deletedText_"], bubble: true },
                { tag: "place", type: MessageKind.Geoposition, delegate: "GeoMessageDelegate",
                  own: ["card_"], bubble: true },
                { tag: "contact", type: MessageKind.Contact, delegate: "ContactMessageDelegate",
                  own: ["card_"], bubble: true },
                { tag: "file", type: MessageKind.File, delegate: "FileMessageDelegate",
                  own: ["fileButton_"], bubble: true },
                { tag: "picture", type: MessageKind.Media, delegate: "MediaMessageDelegate",
                  own: ["media_"], bubble: true },
                { tag: "voice", type: MessageKind.Voice, delegate: "VoiceMessageDelegate",
                  own: ["voicePlay_"], bubble: true },
                { tag: "poll", type: MessageKind.Poll, delegate: "PollDelegate", own: ["pollVotes_"],
                  bubble: true },
                { tag: "meeting invitation", type: MessageKind.VideoCall,
                  delegate: "VideoCallMessageDelegate", own: ["meetingInvitation_"], bubble: true },
                { tag: "unknown kind", type: MessageKind.Unsupported, delegate: "MessageRow", own: [],
                  bubble: false },
            ]
        }

        function test_eachKindBuildsItsOwnBlocks(data) {
            const id = data.type === MessageKind.Section ? "date" : "90"
            rows.append({ type: data.type, identifier: id, text: "Lunch?", outgoing: false,
                          extendedText: "/tmp/voice-90.m4a" })
            const row = rowItem(id)
            verify(String(row).startsWith(data.delegate + "_QML"), String(row))
            compare(row.type, data.type)
            compare(findChild(row, "bubble_" + id) !== null, data.bubble)
            for (const prefix in root.kindBlocks) {
                const found = findChild(row, prefix + id) !== null
                compare(found, data.own.indexOf(prefix) >= 0, prefix)
            }
            if (data.type === MessageKind.Unsupported) {
                verify(!row.visible)
                compare(row.height, 0)
            }
        }

        // The main action of each kind reaches the list.
        function test_mainActionReachesTheList_data() {
            return [
                { tag: "chat meeting", type: MessageKind.ChatVideoCall, target: "chatVcsAction_91",
                  call: "meeting 91" },
                { tag: "place", type: MessageKind.Geoposition, target: "cardIcon_91", call: "geo 91" },
                { tag: "contact", type: MessageKind.Contact, target: "cardTitle_91", call: "contact 91" },
                { tag: "file", type: MessageKind.File, target: "fileButton_91", call: "action 91" },
                // A corner: the middle of a picture not yet downloaded holds its download
                // circle.
                { tag: "picture", type: MessageKind.Media, target: "media_91", call: "open 91",
                  corner: true },
                { tag: "meeting invitation", type: MessageKind.VideoCall, target: "joinMeeting_91",
                  call: "link Lunch?" },
            ]
        }

        function test_mainActionReachesTheList(data) {
            rows.append({ type: data.type, identifier: "91", text: "Lunch?", outgoing: false,
                          extendedText: "" })
            const row = rowItem("91")
            const target = findChild(row, data.target)
            verify(target)
            verify(waitForItemPolished(row))
            waitForRendering(list)
            fakeModel.calls = []
            if (data.corner)
                mouseClick(target, 4, 4)
            else
                mouseClick(target)
            compare(fakeModel.calls, [data.call])
        }

        // A deleted message has no menu and is not selected with the others.
        function test_deletedMessageHasNoMenuNorSelection() {
            rowHost.selectionActive = false
            rows.append({ type: MessageKind.Deleted, identifier: "92", text: "Сообщение удалено",
                          outgoing: false, extendedText: "", menuReplyForward: true })
            const row = rowItem("92")
            verify(!findChild(row, "more_92").visible)
            rowHost.selectionActive = true
            verify(!findChild(row, "select_92").visible)
            rowHost.selectionActive = false
        }

        // A text of single-spaced words is laid out as plain text; markup, an entity or
        // spacing that rich text would fold keeps it rich.
        function test_plainWordsNeedNoDocument_data() {
            return [
                { tag: "words", text: "See you at five 👍", rich: false },
                { tag: "one word", text: "Ok", rich: false },
                { tag: "link", text: "<a href=\"https://example.org\">example.org</a>",
                  rich: true },
                { tag: "bold", text: "at <b>15:00</b>", rich: true },
                { tag: "entity", text: "Tom &amp; Jerry", rich: true },
                { tag: "line break", text: "one<br>two", rich: true },
                { tag: "two spaces", text: "one  two", rich: true },
                { tag: "leading space", text: " one", rich: true },
            ]
        }

        function test_plainWordsNeedNoDocument(data) {
            rows.append({ type: MessageKind.Text, identifier: "94", text: data.text, outgoing: false,
                          extendedText: "" })
            const text = findChild(rowItem("94"), "messageText_94")
            verify(text)
            compare(text.rich, data.rich)
        }

        // Requests the page answers with its own dialogs go through the rows' host.
        function test_requestsReachTheHost() {
            rows.append({ type: MessageKind.Text, identifier: "93", text: "hi", outgoing: true,
                          extendedText: "" })
            const row = rowItem("93")
            const spy = signalSpy.createObject(row, { target: rowHost, signalName: "deleteRequested" })
            row.deleteRequested("93", 0)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "93")
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
