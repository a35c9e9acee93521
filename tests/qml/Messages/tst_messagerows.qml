import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.Demo
import Solvek.Chat.Components
import Kavro.Utils
import Solvek.Conversations

// The rows of a conversation drawn from role values as the message list gives them: day
// separators and the unread marker, a text bubble whose remote markup stays text, a poll
// whose options vote, reactions that toggle and the read marks of a group; the message menu
// offers what the message allows. What the user does to a row reaches alice's real list of
// her row chat and shows there, at the stand-in chat service or on the desktop.
Item {
    id: root

    width: 700
    height: 500

    // Alice's lists of her row chats: the group she manages, with a message of each kind,
    // the channel she only reads and the group of bob's texts she has not read.
    MessageListModel {
        id: rowList
    }

    MessageListModel {
        id: newsList
    }

    MessageListModel {
        id: manyList
    }

    // The server ids of the chats' messages by name.
    property var ids: ({})

    function roleOf(list, id, role) {
        return list.data(list.get(list.getIndexById(id)), role)
    }

    // The identifiers of the list's rows whose role has the value.
    function rowsWith(list, role, value) {
        const found = []
        for (let r = 0; r < list.count; ++r) {
            if (list.data(list.get(r), role) === value)
                found.push(String(list.data(list.get(r), "identifier")))
        }
        return found
    }

    // What a paste from the clipboard gives.
    TextEdit {
        id: pasted

        visible: false
    }

    function clipboardText() {
        pasted.clear()
        pasted.paste()
        return pasted.text
    }

    Component {
        id: voiceComponent

        VoiceAttachment {
            width: 400
        }
    }

    // The delegate of each kind of row, as the list's chooser picks them.
    readonly property var rowComponents: ({
        [MessageKind.Text]: textRow, [MessageKind.Section]: eventRow,
        [MessageKind.Event]: eventRow, [MessageKind.ChatVideoCall]: chatMeetingRow,
        [MessageKind.Deleted]: deletedRow, [MessageKind.Geoposition]: geoRow,
        [MessageKind.Contact]: contactRow, [MessageKind.File]: fileRow,
        [MessageKind.Media]: mediaRow, [MessageKind.Voice]: voiceRow,
        [MessageKind.Poll]: pollRow, [MessageKind.VideoCall]: meetingRow
    })

    Component {
        id: textRow

        ChatMessageDelegate {
            width: 600
            messages: rowList
        }
    }

    // A text row that has its list from its host alone.
    Component {
        id: textRowOfAHost

        ChatMessageDelegate {
            width: 600
        }
    }

    Component {
        id: eventRow

        ChatEventDelegate {
            width: 600
            messages: rowList
        }
    }

    Component {
        id: chatMeetingRow

        ChatVideoCallMessageDelegate {
            width: 600
            messages: rowList
        }
    }

    Component {
        id: deletedRow

        DeletedMessageDelegate {
            width: 600
            messages: rowList
        }
    }

    Component {
        id: geoRow

        GeoMessageDelegate {
            width: 600
            messages: rowList
        }
    }

    Component {
        id: contactRow

        ContactMessageDelegate {
            width: 600
            messages: rowList
        }
    }

    Component {
        id: fileRow

        FileMessageDelegate {
            width: 600
            messages: rowList
        }
    }

    Component {
        id: mediaRow

        MediaMessageDelegate {
            width: 600
            messages: rowList
        }
    }

    Component {
        id: voiceRow

        VoiceMessageDelegate {
            width: 600
            messages: rowList
        }
    }

    Component {
        id: pollRow

        PollDelegate {
            width: 600
            messages: rowList
        }
    }

    Component {
        id: meetingRow

        VideoCallMessageDelegate {
            width: 600
            messages: rowList
        }
    }

    function makeRow(type, identifier, text, roles, properties) {
        return createRow.createTemporaryObject(root.rowComponents[type], root, Object.assign({
            index: 0, identifier: identifier, type: type, text: text, model: roles || {}
        }, properties || {}))
    }

    TestCase {
        id: createRow

        name: "MessageRows"
        when: windowShown

        function initTestCase() {
            for (const list of [rowList, newsList, manyList])
                verify(SignedInMessages.attach(list))
            root.ids = SignedInMessages.seedRowChats()
            verify(root.ids.text, "the row chats did not come")
            SignedInMessages.allowPinning(true)
            rowList.setConversation("c-rows")
            newsList.setConversation("c-rows-news")
            manyList.setConversation("c-rows-many")
            tryVerify(() => !rowList.busy && rowList.getIndexById(root.ids.picture) >= 0
                      && !newsList.busy && newsList.getIndexById(root.ids.news) >= 0
                      && !manyList.busy && manyList.getIndexById(root.ids.many[39]) >= 0, 10000)
            tryVerify(() => rowList.pinningAllowed())
        }

        function cleanupTestCase() {
            // The next files' pages find no chat signed in, as before this one.
            SignedInMessages.signOut()
        }

        function init() {
            rowList.cancelDisplayingMessage()
            rowList.clearSelection()
            SignedInMessages.takeOpened()
            SignedInMessages.takeDownloads()
            SignedInMessages.takeOfferedContacts()
            SignedInMessages.takeShownFiles()
            SignedInMessages.takeErrors()
        }

        // A message's link preview shows under it once the list has one; a picture never
        // shows one, and a message without a preview has no block.
        function test_linkPreviewShowsUnderTheMessage_data() {
            const preview = { url: "https://example.org/page", title: "Hello",
                description: "About hello" }
            return [
                { tag: "text", type: MessageKind.Text, preview: preview, shown: true },
                { tag: "comment of a file", type: MessageKind.File, preview: preview, shown: true },
                { tag: "picture", type: MessageKind.Media, preview: preview, shown: false },
                { tag: "no preview", type: MessageKind.Text, preview: ({}), shown: false },
            ]
        }

        function test_linkPreviewShowsUnderTheMessage(data) {
            const row = makeRow(data.type, "51", "see https://example.org/page",
                { linkPreview: data.preview })
            const block = findChild(row, "linkPreviewBlock")
            // Without a preview to show the block is not made at all.
            compare(!!block && block.visible, data.shown)
            if (data.shown) {
                compare(findChild(block, "linkPreviewTitle").text, "Hello")
                compare(findChild(block, "linkPreviewDescription").text, "About hello")
                compare(block.Accessible.name, "Hello")
            }
        }

        // The kept preview shows its picture before the title and description, named for
        // screen readers; a picture that does not come leaves no empty box, and a picture
        // alone (a link to a picture) makes a block too.
        function test_linkPreviewShowsItsPicture_data() {
            const picture = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAgAAAAGCAIAAABxZ0is"
                + "AAAAEUlEQVR4nGPQqDiBFTEMpAQAqjNDgTaJcJIAAAAASUVORK5CYII="
            return [
                { tag: "with a picture", picture: picture, title: "Hello", shown: true },
                { tag: "picture missing", picture: "file:///nowhere/missing.png",
                    title: "Hello", shown: false },
                { tag: "picture alone", picture: picture, title: "", shown: true },
            ]
        }

        function test_linkPreviewShowsItsPicture(data) {
            const row = makeRow(MessageKind.Text, "52", "see https://example.org/page", {
                linkPreview: { url: "https://example.org/page", title: data.title,
                    description: data.title !== "" ? "About hello" : "", picture: data.picture }
            })
            const block = findChild(row, "linkPreviewBlock")
            const picture = findChild(block, "linkPreviewPicture")
            tryVerify(() => picture.status === Image.Ready || picture.status === Image.Error)
            compare(picture.visible, data.shown)
            compare(block.visible, true)
            if (data.shown) {
                compare(picture.width, 8)
                compare(picture.height, 6)
                compare(picture.Accessible.role, Accessible.Graphic)
                compare(picture.Accessible.name,
                    data.title !== "" ? data.title : "https://example.org/page")
            } else {
                compare(picture.width, 0)
            }
            if (data.title !== "") {
                const title = findChild(block, "linkPreviewTitle")
                // The row holding the picture places the title beside it when next polished,
                // not as the picture comes: read the places once it has.
                verify(waitForItemPolished(picture.parent))
                const left = title.mapToItem(block, 0, 0).x
                if (data.shown)
                    verify(left >= picture.mapToItem(block, 0, 0).x + picture.width)
                else
                    compare(left, 0)
            }
        }

        // A meeting invitation opens its meeting through the list's one link opener: the
        // desktop is asked for the link.
        function test_meetingInvitationJoins() {
            const link = "https://join.meet.example/j/4711"
            const row = makeRow(MessageKind.VideoCall, "61", link, { outgoing: false, sender: "Alice" })
            const invitation = findChild(row, "meetingInvitation_61")
            verify(invitation && invitation.visible)
            const join = findChild(row, "joinMeeting_61")
            compare(join.Accessible.name, "Присоединиться")
            mouseClick(join)
            compare(SignedInMessages.takeOpened(), [link])
        }

        // A place or a contact card opens from its icon and from its first line; the second
        // line is there only with a text.
        // The place opens on a map on the desktop; the shared contact is offered for saving.
        function test_cardsOpen_data() {
            return [
                { tag: "place", type: MessageKind.Geoposition, message: "place",
                  second: "Red square 1" },
                { tag: "contact", type: MessageKind.Contact, message: "contact", second: "" },
            ]
        }

        function test_cardsOpen(data) {
            const id = root.ids[data.message]
            const row = makeRow(data.type, id, "<b>Somewhere</b>",
                { outgoing: false, extendedText: data.second })
            const title = findChild(row, "cardTitle_" + id)
            verify(title && title.visible)
            compare(title.text, "<b>Somewhere</b>")
            compare(title.textFormat, Text.PlainText)
            mouseClick(findChild(row, "cardIcon_" + id))
            mouseClick(title)
            const opened = SignedInMessages.takeOpened()
            if (data.message === "place") {
                compare(opened.length, 2)
                for (const link of opened)
                    verify(link.startsWith("https://") && link.indexOf("55.75") >= 0, link)
                compare(SignedInMessages.takeOfferedContacts(), [])
            } else {
                compare(opened, [])
                compare(SignedInMessages.takeOfferedContacts(), ["Ivan Petrov", "Ivan Petrov"])
            }
        }

        // A click on a quote goes to the message answered.
        function test_quoteShowsTheMessageAnswered() {
            const row = makeRow(MessageKind.Poll, root.ids.poll, "Lunch?", { outgoing: false,
                sender: "Bob", replyName: "Alice", replyText: "when?", menuReplyForward: true,
                pollOptions: [], pollVoted: 0 })
            const quote = findChild(row, "replyQuote")
            verify(quote && quote.visible)
            compare(quote.Accessible.name, "Alice: when?")
            listSpy.signalName = "showMessage"
            listSpy.clear()
            mouseClick(quote)
            // The list brings alice's message answered into sight.
            tryCompare(listSpy, "count", 1)
            compare(listSpy.signalArguments[0][0], rowList.getIndexById(root.ids.own))
        }

        // A double click on a message answers it when answers are allowed, also ending a
        // selection being made.
        function test_doubleClickAnswers_data() {
            return [
                { tag: "answerable", roles: { menuReplyForward: true }, writable: true,
                    selecting: false, answers: true },
                { tag: "while selecting", roles: { menuReplyForward: true }, writable: true,
                    selecting: true, answers: true },
                { tag: "no answers to it", roles: { menuReplyForward: false }, writable: true,
                    selecting: false, answers: false },
                { tag: "chat closed for writing", roles: { menuReplyForward: true },
                    writable: false, selecting: false, answers: false },
            ]
        }

        function test_doubleClickAnswers(data) {
            // bob's text in the group, or in the channel alice only reads.
            const list = data.writable ? rowList : newsList
            const id = data.writable ? root.ids.text : root.ids.news
            compare(list.canWrite(), data.writable)
            if (data.selecting) {
                list.activateSelection(root.ids.own, -1)
                tryCompare(list, "selectionMode", Utils.Active)
            }
            const roles = Object.assign({ outgoing: false, sender: "Bob", time: "10:00",
                reactions: [] }, data.roles)
            const row = makeRow(MessageKind.Text, id, "Lunch?", roles, { messages: list })
            row.selectionActive = data.selecting
            const bubble = findChild(row, "bubble_" + id)
            verify(bubble && bubble.visible)
            waitForRendering(row)
            mouseDoubleClickSequence(bubble, bubble.width / 2, bubble.height / 2)
            if (data.answers) {
                tryCompare(list, "sendMode", Utils.Reply)
                compare(list.displayingText, "Lunch?")
            } else {
                compare(list.sendMode, Utils.None)
            }
            // The selection being made has ended.
            if (data.selecting)
                compare(list.countOfSelectedMessages, 0)
            list.cancelDisplayingMessage()
        }

        // What alice's list asks of the view.
        SignalSpy {
            id: listSpy

            target: rowList
        }

        SignalSpy {
            id: selectionMenuSpy

            signalName: "selectionMenuRequested"
        }

        // While messages are selected a right click asks for the selection's menu and leaves
        // the selection as it is.
        function test_rightClickWhileSelectingAsksForTheSelectionMenu() {
            rowList.activateSelection(root.ids.text, -1)
            tryCompare(rowList, "selectionMode", Utils.Active)
            const row = makeRow(MessageKind.Text, root.ids.own, "when?", { outgoing: true,
                time: "10:00", reactions: [], menuReplyForward: true })
            row.selectionActive = true
            selectionMenuSpy.target = row
            selectionMenuSpy.clear()
            mouseClick(findChild(row, "select_" + root.ids.own), 20, 10, Qt.RightButton)
            compare(selectionMenuSpy.count, 1)
            compare(rowList.selectionMode, Utils.Active)
            compare(rowList.countOfSelectedMessages, 1)
            verify(rowList.isSelected(root.ids.text, -1))
            verify(!rowList.isSelected(root.ids.own, -1))
        }

        // The slider under a voice message's bars moves the player within that message while
        // it plays or is paused, and nowhere otherwise.
        function test_voiceSeeking_data() {
            return [
                { tag: "paused", file: "voice-80.wav", state: "paused", seeks: true },
                { tag: "playing", file: "voice-80.wav", state: "playing", seeks: true },
                { tag: "stopped", file: "voice-80.wav", state: "stopped", seeks: false },
                // The player plays another message's file (one file all along: the back end
                // need not switch files while the tests run).
                { tag: "another message", file: "voice-81.wav", state: "playing", seeks: false },
            ]
        }

        // Twenty seconds of a tone in the file, written once.
        property var tones: ({})
        function tone(name) {
            if (!tones[name])
                tones[name] = TestPlayer.writeTone(name, 20)
            return tones[name]
        }

        function test_voiceSeeking(data) {
            // Twenty seconds: playing on from the start, the player does not reach the point
            // seeked to while the test runs.
            const played = tone("voice-80.wav")
            const path = tone(data.file)
            verify(path !== "" && played !== "")
            const player = TestPlayer.player
            TestPlayer.stop()
            tryVerify(() => player.stopped)
            player.play(played, 0)
            tryVerify(() => player.playing && player.duration > 0 && player.mediaPath === played,
                10000, "the player did not start: playing " + player.playing + ", duration "
                + player.duration + ", file " + player.mediaPath)
            if (data.state === "paused") {
                player.pause()
                tryVerify(() => player.paused)
            } else if (data.state === "stopped") {
                player.stop()
                tryVerify(() => player.stopped)
            }
            const startedAt = player.position
            const voice = createRow.createTemporaryObject(voiceComponent, root, {
                messageId: "80", path: path, durationMs: 20000, player: player
            })
            const slider = findChild(voice, "voiceSeek_80")
            verify(slider && slider.enabled)
            fuzzyCompare(slider.to, 20000, 100)
            waitForRendering(voice)
            mouseClick(slider, slider.leftPadding + slider.availableWidth * 0.75, slider.height / 2)
            if (data.seeks) {
                tryVerify(() => player.position >= 14000, 5000, "the player did not go there")
                if (data.state === "paused")
                    fuzzyCompare(player.position, 15000, 1000)
            } else {
                // The click left the player where it was, on its own file.
                verify(player.position < 14000, "the player moved to " + player.position)
                verify(player.position >= startedAt)
                compare(player.mediaPath, played)
            }
            TestPlayer.stop()
        }

        function test_separators() {
            const day = makeRow(MessageKind.Section, "date", "Сегодня")
            verify(day.separator)
            compare(day.objectName, "separator_0")
            const marker = makeRow(MessageKind.Section, "new", "Новые")
            verify(marker.separator)
            // Neither tells the list it is on screen: it is no message.
            compare(day.reportedIdentifier, "")
            compare(marker.reportedIdentifier, "")
        }

        // A row whose text and optional parts (read marks, reactions, the resend button, the
        // link preview, a comment) change in the same turn stays whole, its parts going and
        // coming back: a part made on demand must not be left in a layout once deleted.
        function test_optionalPartsGoAndComeWithTheText_data() {
            return [
                { tag: "text", type: MessageKind.Text, comment: false },
                { tag: "file", type: MessageKind.File, comment: true },
                { tag: "voice", type: MessageKind.Voice, comment: true },
            ]
        }

        function test_optionalPartsGoAndComeWithTheText(data) {
            const full = { outgoing: true, time: "10:00", isFailed: true, sender: "Bob",
                reactions: [{ emoji: "👍", count: 1, mine: true }],
                markReadMembers: [{ name: "Reader", initials: "R" }],
                linkPreview: { url: "https://example.org/page", title: "Hello" },
                commentText: "A comment", extendedText: "/tmp/voice-72.m4a" }
            const bare = { outgoing: true, time: "10:00", reactions: [],
                extendedText: "/tmp/voice-72.m4a" }
            const row = makeRow(data.type, "72", "Lunch?", full)
            waitForRendering(row)
            for (let round = 1; round <= 4; ++round) {
                const shown = round % 2 === 0
                row.text = shown ? "Lunch?" : "Lunch at noon, in the big room upstairs?"
                row.model = shown ? full : bare
                // What the old roles made is deleted before the rows are laid out again.
                wait(0)
                waitForRendering(row)
                compare(findChild(row, "readMarks") !== null, shown, "read marks, round " + round)
                compare(findChild(row, "resend_72") !== null, shown, "resend, round " + round)
                const bubble = findChild(row, "bubble_72")
                verify(bubble.height > 0)
            }
        }

        // The list behind a group message's read marks tells how many of the chat's members
        // read it.
        function test_readMarksCountTheChatMembers() {
            const readers = []
            for (let i = 0; i < 7; ++i)
                readers.push({ name: "Reader " + i, initials: "R" + i })
            const row = makeRow(MessageKind.Text, "71", "Lunch?",
                { outgoing: true, time: "10:00", reactions: [], markReadMembers: readers },
                { memberCount: 9 })
            const marks = findChild(row, "readMarks")
            verify(marks && marks.visible)
            mouseClick(marks)
            tryVerify(() => marks.popup.opened)
            compare(findChild(marks.popup.contentItem, "memberListCaption").text, "Прочитали 7 из 9")
            marks.popup.close()
        }

        // (The row on screen tells the list: bob's newest text is read once it stayed.)
        function test_remoteMarkupStaysText() {
            const id = root.ids.many[39]
            compare(SignedInMessages.readUntil("c-rows-many"), "0")
            const row = makeRow(MessageKind.Text, id, "&lt;b&gt;bold?&lt;/b&gt; <a href=\"https://example.org\">https://example.org</a>",
                { outgoing: false, sender: "<i>Alice</i>", time: "10:00", reactions: [] },
                { messages: manyList })
            const bubble = findChild(row, "bubble_" + id)
            verify(bubble)
            verify(bubble.Accessible.name.indexOf("<b>bold?</b>") >= 0)
            verify(bubble.Accessible.name.indexOf("Alice") >= 0)
            compare(row.reportedIdentifier, id)
            tryVerify(() => SignedInMessages.readUntil("c-rows-many") === id, 5000,
                      "read until " + SignedInMessages.readUntil("c-rows-many"))
        }

        function test_forwardedBubbleNamesTheAuthor_data() {
            return [
                { tag: "forwarded", roles: { forwardedFrom: "<b>Alice</b>" }, shown: true },
                { tag: "own words", roles: {}, shown: false }
            ]
        }

        function test_forwardedBubbleNamesTheAuthor(data) {
            const row = makeRow(MessageKind.Text, "45", "plan", Object.assign(
                { outgoing: false, sender: "Bob", time: "10:00", reactions: [] }, data.roles))
            const mark = findChild(row, "forwardedMark")
            verify(mark)
            compare(mark.visible, data.shown)
            if (data.shown)
                compare(mark.Accessible.name, "Пересланное сообщение: <b>Alice</b>")
        }

        // The vote reaches the service, and the list shows it as alice's.
        function test_pollVotes() {
            const id = root.ids.poll
            compare(roleOf(rowList, id, "pollHasMyVote"), false)
            const row = makeRow(MessageKind.Poll, id, "Lunch?", {
                outgoing: true, status: 3, pollVoted: 0, pollHasMyVote: false,
                pollOptions: [{ index: 0, text: "Here", votes: 0, mine: false, percent: 0 },
                              { index: 1, text: "There", votes: 0, mine: false, percent: 0 }]
            })
            const option = findChild(row, "pollOption_" + id + "_1")
            verify(option)
            mouseClick(option)
            tryVerify(() => roleOf(rowList, id, "pollHasMyVote") === true)
            const options = roleOf(rowList, id, "pollOptions")
            compare(options[1].mine, true)
            compare(options[1].votes, 1)
            compare(options[0].mine, false)
            // The row shows what its roles say.
            compare(findChild(row, "pollVotes_" + id).text, "Голосов: 0")
        }

        // A click on a reaction asks the list, which sends alice's (she has none yet).
        function test_reactionsToggle() {
            const id = root.ids.own
            compare(SignedInMessages.reactions("c-rows", id), [])
            const row = makeRow(MessageKind.Text, id, "hi", {
                outgoing: true, status: 3, allowReaction: true,
                reactions: [{ emoji: "👍", count: 1, mine: true }]
            })
            const chip = findChild(row, "reaction_" + id + "_👍")
            verify(chip)
            compare(chip.Accessible.name, "👍 1")
            mouseClick(chip)
            tryVerify(() => SignedInMessages.reactions("c-rows", id).length === 1)
            compare(SignedInMessages.reactions("c-rows", id), ["👍"])
            compare(findChild(row, "status_" + id).Accessible.name, "Просмотрено")
        }

        // A right click on a reaction asks the list who reacted, also from a row a view hosts;
        // the people show once they are known.
        function test_reactionDetailsAsked_data() {
            return [
                { tag: "a row of its own", hosted: false },
                { tag: "a row of a view", hosted: true },
            ]
        }

        function test_reactionDetailsAsked(data) {
            const host = data.hosted ? createTemporaryQmlObject(
                "import Solvek.Chat.Components; MessageRowHost {}", root) : null
            if (host)
                host.messages = rowList
            const id = root.ids.text
            const before = SignedInMessages.reactionDetailsRequests()
            const properties = host ? { host: host } : { messages: rowList }
            const row = createRow.createTemporaryObject(textRowOfAHost, root, Object.assign({
                index: 0, identifier: id, type: MessageKind.Text, text: "hi", model: {
                    outgoing: true, status: 3, allowReaction: true,
                    reactions: [{ emoji: "👍", count: 1, mine: false }]
                }
            }, properties))
            compare(row.messages, rowList)
            const chip = findChild(row, "reaction_" + id + "_👍")
            verify(chip)
            waitForItemPolished(chip)
            mouseClick(chip, chip.width / 2, chip.height / 2, Qt.RightButton)
            // The service is asked who reacted; the reaction itself is not taken back.
            tryVerify(() => SignedInMessages.reactionDetailsRequests() === before + 1)
            compare(SignedInMessages.reactions("c-rows", id), [])
        }

        // The reaction button offers a picker; the emoji chosen there is the reaction.
        function test_reactionPickedFromThePicker() {
            const id = root.ids.text
            const row = makeRow(MessageKind.Text, id, "hi", { allowReaction: true })
            mouseClick(findChild(row, "react_" + id))
            let popup = null
            tryVerify(() => {
                popup = findChild(row, "reactionPopup")
                return popup && popup.opened
            })
            const smile = findChild(popup.contentItem, "quickReaction_1F602")
            verify(smile)
            tryVerify(() => smile.width > 0)
            waitForRendering(popup.contentItem)
            mouseClick(smile)
            tryVerify(() => SignedInMessages.reactions("c-rows", id).length > 0)
            compare(SignedInMessages.reactions("c-rows", id), ["😂"])
        }

        function test_deliveryStatusAndResend_data() {
            return [
                { tag: "sending", status: 0, name: "Отправляется", failed: false },
                { tag: "sent", status: 1, name: "Отправлено", failed: false },
                { tag: "delivered", status: 2, name: "Доставлено", failed: false },
                { tag: "failed", status: 4, name: "Не отправлено", failed: true }
            ]
        }

        function test_deliveryStatusAndResend(data) {
            // A failed row is alice's text the service did not take.
            let id = "45"
            if (data.failed) {
                SignedInMessages.failNextSend()
                verify(rowList.sendMessage("hi again", []))
                let failed = []
                tryVerify(() => (failed = rowsWith(rowList, "isFailed", true)).length === 1)
                id = failed[0]
                SignedInMessages.takeErrors()
            }
            const row = makeRow(MessageKind.Text, id, "hi", {
                outgoing: true, status: data.status, isFailed: data.failed
            })
            compare(findChild(row, "status_" + id).Accessible.name, data.name)
            const resend = findChild(row, "resend_" + id)
            compare(!!resend && resend.visible, data.failed)
            if (!data.failed)
                return
            compare(resend.Accessible.name, "Повторить")
            mouseClick(resend)
            // Sent again, the service took it this time.
            tryVerify(() => rowsWith(rowList, "isFailed", true).length === 0
                      && rowsWith(rowList, "isSending", true).length === 0)
            compare(rowsWith(rowList, "text", "hi again").length, 1)
        }

        // The file's button says what it does in the file's state, and the list decides it
        // again when pressed: cancel, again, open or download.
        function test_fileButtonFollowsTheTransfer_data() {
            return [
                { tag: "not here", roles: { isDownloaded: false }, name: "Скачать файл" },
                { tag: "here", roles: { isDownloaded: true }, name: "Открыть файл" },
                { tag: "downloading", roles: { isDownloading: true, downloadProgress: 0.4 },
                    name: "Отменить загрузку" },
                { tag: "being sent", roles: { outgoing: true, isSending: true },
                    name: "Отменить отправку" },
                { tag: "failed", roles: { isFailed: true }, name: "Повторить" },
            ]
        }

        function test_fileButtonFollowsTheTransfer(data) {
            const roles = Object.assign({ outgoing: false, extendedText: "1.5 Мб" }, data.roles)
            const id = root.ids.file
            const row = makeRow(MessageKind.File, id, "report.pdf", roles)
            const button = findChild(row, "fileButton_" + id)
            verify(button && button.enabled)
            compare(button.Accessible.name, data.name + " report.pdf")
            mouseClick(button)
            // The list decides by the message itself: bob's file is not on disk, so it is
            // asked for whatever the row showed.
            compare(SignedInMessages.takeDownloads(), [id])
            compare(SignedInMessages.takeOpened(), [])
        }

        function openMenu(row, id) {
            // Each opening makes its own menu; the one closed before goes first.
            tryVerify(() => !findChild(row, "messageMenu_" + id))
            mouseClick(findChild(row, "more_" + id))
            const menu = findChild(row, "messageMenu_" + id)
            verify(menu)
            tryVerify(() => menu.opened)
            return menu
        }

        function shownEntries(menu) {
            const names = ["messageMenuCopy", "messageMenuCopyLink", "messageMenuShowInFolder",
                           "messageMenuSaveAs"]
            return names.filter(name => {
                const item = findChild(menu, name)
                return item && item.visible && item.Accessible.name !== ""
            })
        }

        function test_menuOffersWhatTheMessageAllows_data() {
            return [
                { tag: "text", type: MessageKind.Text, text: "hi", roles: { outgoing: true },
                  entries: ["messageMenuCopy"] },
                { tag: "file on disk", type: MessageKind.File, text: "report.pdf",
                  roles: { outgoing: false, isDownloaded: true, menuShowInFolder: true },
                  entries: ["messageMenuShowInFolder", "messageMenuSaveAs"] },
                { tag: "file not downloaded", type: MessageKind.File, text: "report.pdf",
                  roles: { outgoing: false, isDownloaded: false }, entries: [] },
                { tag: "picture on disk", type: MessageKind.Media, text: "",
                  roles: { outgoing: false, isDownloaded: true, mediaSource: "/tmp/p/cat.png" },
                  entries: ["messageMenuCopy", "messageMenuSaveAs"] }
            ]
        }

        function test_menuOffersWhatTheMessageAllows(data) {
            const row = makeRow(data.type, "50", data.text, data.roles)
            const menu = openMenu(row, "50")
            compare(shownEntries(menu), data.entries)
            menu.close()
        }

        // The file alice sent shows in the file manager; her text is copied to the clipboard.
        function test_menuActionsReachTheList() {
            const file = TestFiles.writeText("minutes.txt", "notes")
            verify(rowList.sendFiles([file]))
            let id = ""
            tryVerify(() => {
                for (let r = 0; r < rowList.count; ++r) {
                    const index = rowList.get(r)
                    if (rowList.data(index, "type") === MessageKind.File
                            && rowList.data(index, "outgoing") === true)
                        id = String(rowList.data(index, "identifier"))
                }
                return id !== ""
            })
            const row = makeRow(MessageKind.File, id, "minutes.txt",
                { outgoing: false, isDownloaded: true, menuShowInFolder: true })
            const saved = signalSpy.createObject(row, { target: row, signalName: "saveAsRequested" })
            let menu = openMenu(row, id)
            mouseClick(findChild(menu, "messageMenuSaveAs"))
            compare(saved.count, 1)
            compare(saved.signalArguments[0][0], id)
            compare(saved.signalArguments[0][2], "minutes.txt")
            compare(saved.signalArguments[0][3], false)
            menu = openMenu(row, id)
            mouseClick(findChild(menu, "messageMenuShowInFolder"))
            const shown = SignedInMessages.takeShownFiles()
            compare(shown.length, 1)
            verify(shown[0].endsWith("/minutes.txt"), shown[0])

            const text = makeRow(MessageKind.Text, root.ids.own, "when?", { outgoing: true })
            menu = openMenu(text, root.ids.own)
            mouseClick(findChild(menu, "messageMenuCopy"))
            compare(clipboardText(), "when?")
        }

        function actionEntries(menu) {
            const names = ["messageMenuReply", "messageMenuSelect", "messageMenuPin",
                           "messageMenuForward", "messageMenuEdit", "messageMenuDelete"]
            return names.filter(name => {
                const item = findChild(menu, name)
                return item && item.visible
            })
        }

        function test_actionEntriesFollowTheRoles_data() {
            const all = { outgoing: true, menuReplyForward: true, menuSelect: true, menuPin: true,
                          menuEdit: true, menuDelete: true }
            return [
                { tag: "everything", roles: all, writable: true, pinning: true,
                  entries: ["messageMenuReply", "messageMenuSelect", "messageMenuPin",
                            "messageMenuForward", "messageMenuEdit", "messageMenuDelete"] },
                { tag: "read-only chat", roles: all, writable: false, pinning: true,
                  entries: ["messageMenuSelect", "messageMenuPin", "messageMenuForward",
                            "messageMenuEdit", "messageMenuDelete"] },
                { tag: "no pinning", roles: all, writable: true, pinning: false,
                  entries: ["messageMenuReply", "messageMenuSelect", "messageMenuForward",
                            "messageMenuEdit", "messageMenuDelete"] },
                { tag: "nothing allowed", roles: { outgoing: false }, writable: true, pinning: true,
                  entries: [] }
            ]
        }

        // The group alice manages or the channel she only reads; the service lets her pin
        // or not.
        function test_actionEntriesFollowTheRoles(data) {
            const list = data.writable ? rowList : newsList
            compare(list.canWrite(), data.writable)
            SignedInMessages.allowPinning(data.pinning)
            tryVerify(() => list.pinningAllowed() === data.pinning)
            const row = makeRow(MessageKind.Text, "60", "hi", data.roles, { messages: list })
            const menu = openMenu(row, "60")
            compare(actionEntries(menu), data.entries)
            menu.close()
            SignedInMessages.allowPinning(true)
            tryVerify(() => list.pinningAllowed())
        }

        // Answering, editing and selecting alice's text show in her list; pinning,
        // forwarding and deleting ask the view.
        function test_actionsReachTheListOrTheView() {
            const id = root.ids.own
            const row = makeRow(MessageKind.Text, id, "when?", { outgoing: true, menuReplyForward: true,
                menuSelect: true, menuPin: true, isPinned: true, menuEdit: true, menuDelete: true })
            const pins = signalSpy.createObject(row, { target: row, signalName: "pinRequested" })
            const forwards = signalSpy.createObject(row, { target: row, signalName: "forwardRequested" })
            const deletes = signalSpy.createObject(row, { target: row, signalName: "deleteRequested" })
            let menu = openMenu(row, id)
            compare(findChild(menu, "messageMenuPin").text, "Открепить")
            mouseClick(findChild(menu, "messageMenuPin"))
            compare(pins.count, 1)
            compare(pins.signalArguments[0][2], false)
            for (const [entry, mode] of [["messageMenuReply", Utils.Reply],
                                         ["messageMenuEdit", Utils.Edit]]) {
                menu = openMenu(row, id)
                mouseClick(findChild(menu, entry))
                tryCompare(rowList, "sendMode", mode)
                compare(rowList.displayingText, "when?")
                rowList.cancelDisplayingMessage()
                tryCompare(rowList, "sendMode", Utils.None)
            }
            menu = openMenu(row, id)
            mouseClick(findChild(menu, "messageMenuSelect"))
            tryCompare(rowList, "selectionMode", Utils.Active)
            verify(rowList.isSelected(id, -1))
            rowList.clearSelection()
            menu = openMenu(row, id)
            mouseClick(findChild(menu, "messageMenuForward"))
            compare(forwards.count, 1)
            menu = openMenu(row, id)
            mouseClick(findChild(menu, "messageMenuDelete"))
            compare(deletes.count, 1)
            compare(deletes.signalArguments[0][0], id)
        }

        // A click on a selected message drops it from alice's selection.
        function test_clickSelectsWhileSelecting() {
            const id = root.ids.text
            rowList.activateSelection(root.ids.own, -1)
            rowList.storeSelection(id, -1, true)
            tryVerify(() => rowList.isSelected(id, -1))
            const row = makeRow(MessageKind.Text, id, "hi", { outgoing: false, selected: true })
            const area = findChild(row, "select_" + id)
            verify(!area.visible)
            row.selectionActive = true
            verify(area.visible)
            compare(area.Accessible.checked, true)
            mouseClick(area)
            tryVerify(() => !rowList.isSelected(id, -1))
            verify(rowList.isSelected(root.ids.own, -1))
        }

        // A chat meeting's row says whether it still runs; its link goes to the list, which
        // opens the meeting or its record in the call history.
        function test_chatMeetingRow_data() {
            return [
                { tag: "running", active: true, state: "Видеовстреча началась",
                  action: "Присоединиться" },
                { tag: "over", active: false, state: "Видеовстреча завершена",
                  action: "Подробнее" },
            ]
        }

        function test_chatMeetingRow(data) {
            const id = root.ids.meeting
            const row = makeRow(MessageKind.ChatVideoCall, id, "", {
                videoCallActive: data.active, time: "10:15"
            })
            verify(row.event)
            compare(findChild(row, "chatVcsState_" + id).text, data.state)
            const action = findChild(row, "chatVcsAction_" + id)
            verify(action)
            compare(action.Accessible.name, data.action)
            verify(waitForItemPolished(row))
            listSpy.signalName = "openCallLog"
            listSpy.clear()
            mouseClick(action)
            // The list decides by the chat's meeting, which is over: its record is looked up.
            compare(listSpy.count, 1)
            compare(listSpy.signalArguments[0][0], "rec-rows")
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
