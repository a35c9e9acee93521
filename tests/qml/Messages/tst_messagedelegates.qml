import QtQuick
import QtTest
import Solvek.Demo
import Solvek.Chat.Components
import Solvek.Conversations

// The message list's delegates as its chooser picks them: each kind of row gets its own
// delegate, which builds what that kind shows and nothing of the other kinds; a kind the list
// does not make gets an empty row. The main action of each kind reaches alice's real list.
Item {
    id: root

    width: 700
    height: 2400

    // Alice's list of her row chat, which holds a message of each kind.
    MessageListModel {
        id: rowList
    }

    property var ids: ({})

    MessageRowHost {
        id: rowHost

        messages: rowList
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
            rows.clear()
            SignedInMessages.takeOpened()
            SignedInMessages.takeDownloads()
            SignedInMessages.takeOfferedContacts()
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

        // The main action of each kind reaches the list, which acts on the message: the
        // meeting over is looked up in the call history, the place opens on a map, the
        // shared contact is offered for saving, the file and the picture not on disk are
        // asked for, the invitation's link opens.
        function test_mainActionReachesTheList_data() {
            return [
                { tag: "chat meeting", type: MessageKind.ChatVideoCall, message: "meeting",
                  target: "chatVcsAction_", effect: "call log" },
                { tag: "place", type: MessageKind.Geoposition, message: "place",
                  target: "cardIcon_", effect: "map" },
                { tag: "contact", type: MessageKind.Contact, message: "contact",
                  target: "cardTitle_", effect: "contact" },
                { tag: "file", type: MessageKind.File, message: "file", target: "fileButton_",
                  effect: "download" },
                // A corner: the middle of a picture not yet downloaded holds its download
                // circle.
                { tag: "picture", type: MessageKind.Media, message: "picture", target: "media_",
                  effect: "download", corner: true },
                { tag: "meeting invitation", type: MessageKind.VideoCall, message: "text",
                  target: "joinMeeting_", text: "https://join.meet.example/j/4711",
                  effect: "link" },
            ]
        }

        SignalSpy {
            id: callLogSpy

            target: rowList
            signalName: "openCallLog"
        }

        function test_mainActionReachesTheList(data) {
            const id = root.ids[data.message]
            rows.append({ type: data.type, identifier: id, text: data.text || "Lunch?",
                          outgoing: false, extendedText: "" })
            const row = rowItem(id)
            const target = findChild(row, data.target + id)
            verify(target)
            verify(waitForItemPolished(row))
            waitForRendering(list)
            callLogSpy.clear()
            if (data.corner)
                mouseClick(target, 4, 4)
            else
                mouseClick(target)
            const opened = SignedInMessages.takeOpened()
            compare(callLogSpy.count, data.effect === "call log" ? 1 : 0)
            if (data.effect === "call log")
                compare(callLogSpy.signalArguments[0][0], "rec-rows")
            compare(SignedInMessages.takeDownloads(), data.effect === "download" ? [id] : [])
            compare(SignedInMessages.takeOfferedContacts(),
                    data.effect === "contact" ? ["Ivan Petrov"] : [])
            if (data.effect === "map") {
                compare(opened.length, 1)
                verify(opened[0].startsWith("https://") && opened[0].indexOf("55.75") >= 0,
                       opened[0])
            } else {
                compare(opened, data.effect === "link" ? [data.text] : [])
            }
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
