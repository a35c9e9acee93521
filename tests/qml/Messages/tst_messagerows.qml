import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.Demo
import Solvek.Chat.Components
import Solvek.Conversations

// The rows of a conversation drawn from role values as the message list gives them: day
// separators and the unread marker, a text bubble whose remote markup stays text, a poll
// whose options vote, reactions that toggle and the read marks of a group; the message menu
// offers what the message allows.
Item {
    id: root

    width: 700
    height: 500

    // What the rows call on the message list.
    QtObject {
        id: fakeModel

        property var calls: []

        function openLink(link) { calls.push("link " + link); return true }
        function openFile(id, row) { calls.push("open " + id) }
        function downloadFile(id, row) { calls.push("download " + id) }
        function votePoll(id, row, option) { calls.push("vote " + id + " " + option) }
        function sendReaction(id, row, emoji) { calls.push("react " + id + " " + emoji) }
        function requestReactionDetails(id, row) { calls.push("details " + id) }
        function resend(id, row) { calls.push("resend " + id) }
        function updateMessageVisibility(id, row, visible) { calls.push("seen " + id) }
        function copyMessage(id, row) { calls.push("copy " + id); return true }
        function copyLink(link) { calls.push("copy link " + link) }
        function showInFolder(id, row) { calls.push("folder " + id) }
        property bool writable: true
        property bool pinning: true
        function canWrite() { return writable }
        function pinningAllowed() { return pinning }
        function startReplyingMessage(id, row) { calls.push("reply " + id) }
        function startEditingMessage(id, row) { calls.push("edit " + id) }
        function activateSelection(id, row) { calls.push("select " + id) }
        function storeSelection(id, row, selected) { calls.push("store " + id + " " + selected) }
        function openChatVcs(id, row) { calls.push("meeting " + id) }
        function loadMessagesTillReply(id) { calls.push("quote " + id) }
        function showGeo(id, row) { calls.push("geo " + id) }
        function showContact(id, row) { calls.push("contact " + id) }
        function clearSelection() { calls.push("clear") }
        function fileAction(id, row) { calls.push("action " + id) }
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
            messages: fakeModel
        }
    }

    Component {
        id: eventRow

        ChatEventDelegate {
            width: 600
            messages: fakeModel
        }
    }

    Component {
        id: chatMeetingRow

        ChatVideoCallMessageDelegate {
            width: 600
            messages: fakeModel
        }
    }

    Component {
        id: deletedRow

        DeletedMessageDelegate {
            width: 600
            messages: fakeModel
        }
    }

    Component {
        id: geoRow

        GeoMessageDelegate {
            width: 600
            messages: fakeModel
        }
    }

    Component {
        id: contactRow

        ContactMessageDelegate {
            width: 600
            messages: fakeModel
        }
    }

    Component {
        id: fileRow

        FileMessageDelegate {
            width: 600
            messages: fakeModel
        }
    }

    Component {
        id: mediaRow

        MediaMessageDelegate {
            width: 600
            messages: fakeModel
        }
    }

    Component {
        id: voiceRow

        VoiceMessageDelegate {
            width: 600
            messages: fakeModel
        }
    }

    Component {
        id: pollRow

        PollDelegate {
            width: 600
            messages: fakeModel
        }
    }

    Component {
        id: meetingRow

        VideoCallMessageDelegate {
            width: 600
            messages: fakeModel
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

        function init() {
            fakeModel.calls = []
            fakeModel.writable = true
            fakeModel.pinning = true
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

        // A meeting invitation opens its meeting through the list's one link opener.
        function test_meetingInvitationJoins() {
            const link = "https://join.meet.example/j/4711"
            const row = makeRow(MessageKind.VideoCall, "61", link, { outgoing: false, sender: "Alice" })
            const invitation = findChild(row, "meetingInvitation_61")
            verify(invitation && invitation.visible)
            const join = findChild(row, "joinMeeting_61")
            compare(join.Accessible.name, "Присоединиться")
            fakeModel.calls = []
            mouseClick(join)
            compare(fakeModel.calls, ["link " + link])
        }

        // A place or a contact card opens from its icon and from its first line; the second
        // line is there only with a text.
        function test_cardsOpen_data() {
            return [
                { tag: "place", type: MessageKind.Geoposition, call: "geo 62", second: "Red square 1" },
                { tag: "contact", type: MessageKind.Contact, call: "contact 62", second: "" },
            ]
        }

        function test_cardsOpen(data) {
            const row = makeRow(data.type, "62", "<b>Somewhere</b>",
                { outgoing: false, extendedText: data.second })
            const title = findChild(row, "cardTitle_62")
            verify(title && title.visible)
            compare(title.text, "<b>Somewhere</b>")
            compare(title.textFormat, Text.PlainText)
            fakeModel.calls = []
            mouseClick(findChild(row, "cardIcon_62"))
            mouseClick(title)
            compare(fakeModel.calls, [data.call, data.call])
        }

        // A click on a quote goes to the message answered.
        function test_quoteShowsTheMessageAnswered() {
            const row = makeRow(MessageKind.Poll, "63", "Lunch?", { outgoing: false, sender: "Bob",
                replyName: "Alice", replyText: "when?", menuReplyForward: true,
                pollOptions: [], pollVoted: 0 })
            const quote = findChild(row, "replyQuote")
            verify(quote && quote.visible)
            compare(quote.Accessible.name, "Alice: when?")
            fakeModel.calls = []
            mouseClick(quote)
            compare(fakeModel.calls, ["quote 63"])
        }

        // A double click on a message answers it when answers are allowed, also ending a
        // selection being made.
        function test_doubleClickAnswers_data() {
            return [
                { tag: "answerable", roles: { menuReplyForward: true }, writable: true,
                    selecting: false, calls: ["reply 70"] },
                { tag: "while selecting", roles: { menuReplyForward: true }, writable: true,
                    selecting: true, calls: ["clear", "reply 70"] },
                { tag: "no answers to it", roles: { menuReplyForward: false }, writable: true,
                    selecting: false, calls: [] },
                { tag: "chat closed for writing", roles: { menuReplyForward: true },
                    writable: false, selecting: false, calls: [] },
            ]
        }

        function test_doubleClickAnswers(data) {
            fakeModel.writable = data.writable
            const roles = Object.assign({ outgoing: false, sender: "Bob", time: "10:00",
                reactions: [] }, data.roles)
            const row = makeRow(MessageKind.Text, "70", "Lunch?", roles)
            row.selectionActive = data.selecting
            const bubble = findChild(row, "bubble_70")
            verify(bubble && bubble.visible)
            waitForRendering(row)
            fakeModel.calls = []
            mouseDoubleClickSequence(bubble, bubble.width / 2, bubble.height / 2)
            compare(fakeModel.calls.filter(call => !call.startsWith("store")), data.calls)
        }

        SignalSpy {
            id: selectionMenuSpy

            signalName: "selectionMenuRequested"
        }

        // While messages are selected a right click asks for the selection's menu and leaves
        // the selection as it is.
        function test_rightClickWhileSelectingAsksForTheSelectionMenu() {
            const row = makeRow(MessageKind.Text, "71", "Lunch?", { outgoing: true, time: "10:00",
                reactions: [], menuReplyForward: true })
            row.selectionActive = true
            selectionMenuSpy.target = row
            selectionMenuSpy.clear()
            fakeModel.calls = []
            mouseClick(findChild(row, "select_71"), 20, 10, Qt.RightButton)
            compare(selectionMenuSpy.count, 1)
            compare(fakeModel.calls, [])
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
            compare(fakeModel.calls.length, 0)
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

        function test_remoteMarkupStaysText() {
            const row = makeRow(MessageKind.Text, "41", "&lt;b&gt;bold?&lt;/b&gt; <a href=\"https://example.org\">https://example.org</a>",
                { outgoing: false, sender: "<i>Alice</i>", time: "10:00", reactions: [] })
            const bubble = findChild(row, "bubble_41")
            verify(bubble)
            verify(bubble.Accessible.name.indexOf("<b>bold?</b>") >= 0)
            verify(bubble.Accessible.name.indexOf("Alice") >= 0)
            compare(fakeModel.calls, ["seen 41"])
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

        function test_pollVotes() {
            const row = makeRow(MessageKind.Poll, "42", "Lunch?", {
                outgoing: true, status: 3, pollVoted: 0, pollHasMyVote: false,
                pollOptions: [{ index: 0, text: "Here", votes: 0, mine: false, percent: 0 },
                              { index: 1, text: "There", votes: 0, mine: false, percent: 0 }]
            })
            const option = findChild(row, "pollOption_42_1")
            verify(option)
            mouseClick(option)
            compare(fakeModel.calls[fakeModel.calls.length - 1], "vote 42 1")
            compare(findChild(row, "pollVotes_42").text, "Голосов: 0")
        }

        function test_reactionsToggle() {
            const row = makeRow(MessageKind.Text, "43", "hi", {
                outgoing: true, status: 3, allowReaction: true,
                reactions: [{ emoji: "👍", count: 1, mine: true }]
            })
            const chip = findChild(row, "reaction_43_👍")
            verify(chip)
            compare(chip.Accessible.name, "👍 1")
            mouseClick(chip)
            compare(fakeModel.calls[fakeModel.calls.length - 1], "react 43 👍")
            compare(findChild(row, "status_43").Accessible.name, "Просмотрено")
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
                host.messages = fakeModel
            const row = makeRow(MessageKind.Text, "46", "hi", {
                outgoing: true, status: 3, allowReaction: true,
                reactions: [{ emoji: "👍", count: 1, mine: false }]
            }, host ? { host: host } : {})
            compare(row.messages, fakeModel)
            const chip = findChild(row, "reaction_46_👍")
            verify(chip)
            waitForItemPolished(chip)
            mouseClick(chip, chip.width / 2, chip.height / 2, Qt.RightButton)
            compare(fakeModel.calls[fakeModel.calls.length - 1], "details 46")
            // Nobody is known yet: no list; the reaction itself is not taken back.
            verify(fakeModel.calls.indexOf("react 46 👍") < 0)
        }

        // The reaction button offers a picker; the emoji chosen there is the reaction.
        function test_reactionPickedFromThePicker() {
            const row = makeRow(MessageKind.Text, "44", "hi", { allowReaction: true })
            mouseClick(findChild(row, "react_44"))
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
            compare(fakeModel.calls[fakeModel.calls.length - 1], "react 44 😂")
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
            const row = makeRow(MessageKind.Text, "45", "hi", {
                outgoing: true, status: data.status, isFailed: data.failed
            })
            compare(findChild(row, "status_45").Accessible.name, data.name)
            const resend = findChild(row, "resend_45")
            compare(!!resend && resend.visible, data.failed)
            if (!data.failed)
                return
            compare(resend.Accessible.name, "Повторить")
            mouseClick(resend)
            compare(fakeModel.calls[fakeModel.calls.length - 1], "resend 45")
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
            const row = makeRow(MessageKind.File, "44", "report.pdf", roles)
            const button = findChild(row, "fileButton_44")
            verify(button && button.enabled)
            compare(button.Accessible.name, data.name + " report.pdf")
            fakeModel.calls = []
            mouseClick(button)
            compare(fakeModel.calls.filter(call => !call.startsWith("seen")), ["action 44"])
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

        function test_menuActionsReachTheList() {
            const row = makeRow(MessageKind.File, "51", "report.pdf",
                { outgoing: false, isDownloaded: true, menuShowInFolder: true })
            const saved = signalSpy.createObject(row, { target: row, signalName: "saveAsRequested" })
            let menu = openMenu(row, "51")
            mouseClick(findChild(menu, "messageMenuSaveAs"))
            compare(saved.count, 1)
            compare(saved.signalArguments[0][0], "51")
            compare(saved.signalArguments[0][2], "report.pdf")
            compare(saved.signalArguments[0][3], false)
            menu = openMenu(row, "51")
            mouseClick(findChild(menu, "messageMenuShowInFolder"))
            compare(fakeModel.calls[fakeModel.calls.length - 1], "folder 51")

            const text = makeRow(MessageKind.Text, "52", "hello", { outgoing: true })
            menu = openMenu(text, "52")
            mouseClick(findChild(menu, "messageMenuCopy"))
            compare(fakeModel.calls[fakeModel.calls.length - 1], "copy 52")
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

        function test_actionEntriesFollowTheRoles(data) {
            fakeModel.writable = data.writable
            fakeModel.pinning = data.pinning
            const row = makeRow(MessageKind.Text, "60", "hi", data.roles)
            const menu = openMenu(row, "60")
            compare(actionEntries(menu), data.entries)
            menu.close()
        }

        function test_actionsReachTheListOrTheView() {
            const row = makeRow(MessageKind.Text, "61", "hi", { outgoing: true, menuReplyForward: true,
                menuSelect: true, menuPin: true, isPinned: true, menuEdit: true, menuDelete: true })
            const pins = signalSpy.createObject(row, { target: row, signalName: "pinRequested" })
            const forwards = signalSpy.createObject(row, { target: row, signalName: "forwardRequested" })
            const deletes = signalSpy.createObject(row, { target: row, signalName: "deleteRequested" })
            let menu = openMenu(row, "61")
            compare(findChild(menu, "messageMenuPin").text, "Открепить")
            mouseClick(findChild(menu, "messageMenuPin"))
            compare(pins.count, 1)
            compare(pins.signalArguments[0][2], false)
            for (const [entry, call] of [["messageMenuReply", "reply 61"], ["messageMenuEdit", "edit 61"],
                                         ["messageMenuSelect", "select 61"]]) {
                menu = openMenu(row, "61")
                mouseClick(findChild(menu, entry))
                compare(fakeModel.calls[fakeModel.calls.length - 1], call)
            }
            menu = openMenu(row, "61")
            mouseClick(findChild(menu, "messageMenuForward"))
            compare(forwards.count, 1)
            menu = openMenu(row, "61")
            mouseClick(findChild(menu, "messageMenuDelete"))
            compare(deletes.count, 1)
            compare(deletes.signalArguments[0][0], "61")
        }

        function test_clickSelectsWhileSelecting() {
            const row = makeRow(MessageKind.Text, "62", "hi", { outgoing: false, selected: true })
            const area = findChild(row, "select_62")
            verify(!area.visible)
            row.selectionActive = true
            verify(area.visible)
            compare(area.Accessible.checked, true)
            mouseClick(area)
            compare(fakeModel.calls[fakeModel.calls.length - 1], "store 62 false")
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
            const row = makeRow(MessageKind.ChatVideoCall, "70", "", {
                videoCallActive: data.active, time: "10:15"
            })
            verify(row.event)
            compare(findChild(row, "chatVcsState_70").text, data.state)
            const action = findChild(row, "chatVcsAction_70")
            verify(action)
            compare(action.Accessible.name, data.action)
            verify(waitForItemPolished(row))
            mouseClick(action)
            compare(fakeModel.calls[fakeModel.calls.length - 1], "meeting 70")
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
