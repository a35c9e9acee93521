import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components
import Kavro.Theme
import Kavro.Utils

// Lists, their headers and sections, and the chat-list row, over small models.
Item {
    id: root

    width: 500
    height: 600

    ListModel {
        id: chats
        ListElement { name: "Anna"; section: "0" }
        ListElement { name: "Boris"; section: "0" }
        ListElement { name: "Vera"; section: "1" }
    }

    Component {
        id: rowComponent
        ItemDelegate {
            required property string name
            width: ListView.view ? ListView.view.width : 100
            text: name
        }
    }
    Component {
        id: conversationViewComponent
        ConversationView { width: 400; height: 400; model: chats; delegate: rowComponent }
    }
    Component {
        id: sidebarListComponent
        SidebarListView { width: 400; height: 400; model: chats; delegate: rowComponent }
    }
    Component {
        id: cardListComponent
        CardListView { width: 400; title: "Records"; model: chats; delegate: rowComponent }
    }
    Component {
        id: conversationComponent
        ConversationDelegate { width: 400; text: "Anna"; initials: "A"; lastMessage: "Hello" }
    }

    SignalSpy {
        id: spy
    }

    TestCase {
        name: "Lists"
        when: windowShown

        function init() {
            spy.clear()
            spy.target = null
        }

        function findAll(item, test, found) {
            if (test(item))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], test, found)
            return found
        }

        function shownTexts(item) {
            return findAll(item, child => child instanceof Text && child.visible && child.text !== "", [])
                .map(text => text.text)
        }

        function test_sectionText_data() {
            return [
                { tag: "today", section: Utils.Today, text: "Сегодня" },
                { tag: "yesterday", section: Utils.Yesterday, text: "Вчера" },
                { tag: "pinned", section: Utils.Pinned, text: "Закреплённые" },
                { tag: "long ago", section: Utils.LongTimeAgo, text: "Давно" },
                { tag: "unknown", section: 99, text: "" },
            ]
        }

        function test_sectionText(data) {
            const view = createTemporaryObject(conversationViewComponent, root)
            compare(view.sectionText(data.section), data.text)
        }

        // Each date section gets one label above its first row.
        function test_conversationViewShowsSections() {
            const view = createTemporaryObject(conversationViewComponent, root)
            tryCompare(view, "count", 3)
            tryVerify(() => shownTexts(view.view).indexOf("Вчера") >= 0)
            const texts = shownTexts(view.view)
            compare(texts.filter(text => text === "Сегодня").length, 1)
            compare(texts.filter(text => text === "Вчера").length, 1)
        }

        function test_sidebarListTitle_data() {
            return [
                { tag: "titled", title: "Contacts", header: true },
                { tag: "untitled", title: "", header: false },
            ]
        }

        function test_sidebarListTitle(data) {
            const list = createTemporaryObject(sidebarListComponent, root, { title: data.title })
            tryCompare(list, "count", 3)
            compare(list.view.headerItem !== null, data.header)
            if (data.header)
                compare(list.view.headerItem.text, data.title)
        }

        // The card's notice: the promotion offers "more", the minutes notice does not.
        function test_cardListNotice_data() {
            return [
                { tag: "none", promo: false, limit: false, notice: false, more: false },
                { tag: "promotion", promo: true, limit: false, notice: true, more: true },
                { tag: "minutes spent", promo: false, limit: true, notice: true, more: false },
            ]
        }

        function test_cardListNotice(data) {
            const card = createTemporaryObject(cardListComponent, root,
                { vcsServiceNotConnected: data.promo, vcsLimitMinuteHasBeenReached: data.limit })
            tryVerify(() => card.headerItem !== null)
            const texts = shownTexts(card.headerItem)
            verify(texts.indexOf("Records") >= 0)
            compare(texts.indexOf(card.vcsServiceNotConnectedText) >= 0, data.promo)
            compare(texts.indexOf(card.vcsLimitText) >= 0, data.limit)
            const more = findAll(card.headerItem,
                item => item instanceof Button && item.text === "Подробнее" && item.visible, [])
            compare(more.length, data.more ? 1 : 0)
            if (data.more) {
                spy.target = card
                spy.signalName = "promoClicked"
                mouseClick(more[0])
                compare(spy.count, 1)
            }
        }

        // The row's avatar (a component of the row) follows the row's properties.
        function test_conversationRowAvatarFollowsTheRow() {
            const row = createTemporaryObject(conversationComponent, root)
            tryVerify(() => row.avatarLoaded)
            const avatar = findAll(row.avatarItem, item => item.initials !== undefined, [])[0]
            verify(avatar)
            compare(avatar.initials, "A")
            row.initials = "AS"
            row.chatType = Utils.Group
            compare(avatar.initials, "AS")
            compare(avatar.type, Utils.Group)
        }

        // The second row's call icon, preview, tick and a long unread count stand side by
        // side: none is drawn over another, and the count is shown whole.
        function test_conversationSecondRowItemsDoNotOverlap_data() {
            return [
                { tag: "sent", status: Utils.Sent, talking: false, unread: 0, width: 400 },
                { tag: "read while talking", status: Utils.Read, talking: true, unread: 0,
                  width: 400 },
                { tag: "a long unread count", status: Utils.Delivered, talking: true,
                  unread: 3401, width: 400 },
                { tag: "a narrow list", status: Utils.Read, talking: true, unread: 12,
                  width: 150 },
            ]
        }

        function test_conversationSecondRowItemsDoNotOverlap(data) {
            const row = createTemporaryObject(conversationComponent, root, {
                lastMessage: "Photo.png and a long text that the row elides at its end",
                from: "Alice:", lastMessageStatus: data.status, talking: data.talking,
                unreadCount: data.unread, width: data.width
            })
            waitForRendering(row)
            const label = findAll(row, item => item instanceof Text && item.visible
                && item.textFormat === Text.RichText, [])[0]
            verify(label)
            const shown = Array.from(label.parent.children).filter(item => item.visible && item.width > 0)
            verify(shown.length >= (data.talking ? 3 : 2))
            // The preview's text is drawn within its own width, not under the tick.
            verify(label.contentWidth <= label.width + 1,
                "the preview draws " + label.contentWidth + " px in " + label.width)
            for (let i = 1; i < shown.length; ++i) {
                const before = shown[i - 1].mapToItem(row, 0, 0).x + shown[i - 1].width
                verify(shown[i].mapToItem(row, 0, 0).x >= before - 0.5,
                    "item " + i + " starts at " + shown[i].mapToItem(row, 0, 0).x
                    + ", before the end of the one before it at " + before)
            }
            const badge = findAll(row, item => item.text === String(data.unread)
                && item instanceof Text, [])[0]
            if (data.unread > 0) {
                verify(badge)
                verify(badge.parent.width >= badge.implicitWidth)
            }
        }

        function test_conversationRowUnreadAndMentions_data() {
            return [
                { tag: "nothing new", unread: 0, mentioned: false },
                { tag: "unread", unread: 3, mentioned: false },
                { tag: "mentioned", unread: 1, mentioned: true },
            ]
        }

        function test_conversationRowUnreadAndMentions(data) {
            const row = createTemporaryObject(conversationComponent, root,
                { unreadCount: data.unread, isMentioned: data.mentioned })
            const badges = findAll(row, item => item instanceof Badge && item.visible, [])
            compare(badges.length, data.unread > 0 ? 1 : 0)
            if (data.unread > 0)
                compare(badges[0].text, String(data.unread))
            const mentions = findAll(row, item => item instanceof Icon && item.name === "icons/at"
                && item.parent.visible, [])
            compare(mentions.length, data.mentioned ? 1 : 0)
        }

        // A long title and last message leave the time, the pin and the badge whole.
        function test_conversationRowKeepsItsExtrasWhole() {
            const title = "Очень длинное название чата, которое не помещается в строку списка"
            const row = createTemporaryObject(conversationComponent, root, {
                width: 260, text: title, lastMessage: title + title, time: "23:59", isPinned: true,
                unreadCount: 128 })
            waitForRendering(row)
            const time = findAll(row, item => item instanceof Text && item.text === "23:59", [])[0]
            verify(time)
            verify(time.width >= time.implicitWidth, "time cut to " + time.width)
            const right = time.mapToItem(row, time.width, 0).x
            verify(right <= row.width - row.rightPadding + 0.5, "time ends at " + right)
            const badge = findAll(row, item => item instanceof Badge && item.visible, [])[0]
            verify(badge.width >= badge.implicitWidth)
            verify(badge.mapToItem(row, badge.width, 0).x <= row.width - row.rightPadding + 0.5)
        }
    }
}
