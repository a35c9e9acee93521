import QtQuick
import QtTest
import Solvek.CallLog
import Demo.CallLog

// The card of a selected call over a fixed history: what it shows above the title, when it
// offers a new contact and how, the in-call mark, the meeting's join row and link, each as
// the call's roles say.
TestCase {
    id: testCase

    name: "CallLogCard"
    when: windowShown
    width: 800
    height: 900
    visible: true

    DemoCallLogModel {
        id: calls
    }

    CallLogSortProxyModel { // qmllint disable
        id: proxy

        sourceModel: calls // qmllint disable
        callLogModel: calls
    }

    Component {
        id: cardComponent

        CallLogCard {
            width: testCase.width
            height: testCase.height
            model: proxy
        }
    }

    // The roles every case starts from: an incoming call from a number without a card.
    readonly property var plainCall: ({
        isOutboundCall: false, isVideoConference: false, isVcsCall: false,
        isShowContactVisible: false, abonentNumber: "74951112233",
        isExternalAddressBookEditAvailable: false, callPresenceActiveCall: false,
        isActiveCall: false, isCurrentUserInVcs: false, isVideoCallVisible: false, joinUrl: ""
    })

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function shownCard(roles) {
        if (calls.rowCount() === 0)
            calls.fill()
        const card = createTemporaryObject(cardComponent, testCase)
        verify(card)
        card.row = 0
        tryVerify(() => card.hasCall, 5000, "the card shows the call")
        const values = Object.assign({}, testCase.plainCall, roles)
        for (const name in values)
            card.roles[name] = values[name]
        return card
    }

    function test_cardParts_data() {
        return [
            { tag: "incoming", roles: {}, subtitle: "Входящий вызов", createContact: true },
            { tag: "outgoing", roles: { isOutboundCall: true }, subtitle: "Исходящий вызов",
              createContact: true },
            { tag: "meeting", roles: { isVideoConference: true, isOutboundCall: true },
              subtitle: "Видеовстреча", createContact: false },
            { tag: "no number", roles: { abonentNumber: "" }, subtitle: "Входящий вызов",
              createContact: false },
            { tag: "known contact", roles: { isShowContactVisible: true },
              subtitle: "Входящий вызов", createContact: false },
            { tag: "in a call now", roles: { callPresenceActiveCall: true },
              subtitle: "Входящий вызов", createContact: true, inCall: true },
            { tag: "meeting running", roles: { isVcsCall: true, isActiveCall: true,
              isVideoCallVisible: true, joinUrl: "https://meet.example/j/1" },
              subtitle: "Входящий вызов", createContact: false, join: "Присоединиться",
              joinEnabled: true, linkOpens: true },
            { tag: "meeting rejoined", roles: { isVcsCall: true, isActiveCall: true,
              isCurrentUserInVcs: true, isVideoCallVisible: true },
              subtitle: "Входящий вызов", createContact: false, join: "Вернуться во встречу",
              joinEnabled: true },
            { tag: "meeting over", roles: { isVcsCall: true, isVideoCallVisible: true,
              joinUrl: "https://meet.example/j/1" }, subtitle: "Входящий вызов",
              createContact: false, join: "Присоединиться", joinEnabled: false, linkOpens: true },
            // A link of another scheme is shown, never opened.
            { tag: "unsafe link", roles: { isVcsCall: true, joinUrl: "javascript:alert(1)" },
              subtitle: "Входящий вызов", createContact: false, join: "Присоединиться",
              joinEnabled: false, linkOpens: false },
        ]
    }

    function test_cardParts(data) {
        const card = shownCard(data.roles)
        compare(child(card, "callLogCardSubtitle").text, data.subtitle)
        compare(child(card, "callLogCardCreateContact").visible, data.createContact)
        compare(child(card, "callLogCardInCallMark").visible, data.inCall === true)
        const joinRow = child(card, "callLogCardJoinRow")
        compare(joinRow.visible, data.join !== undefined)
        if (data.join !== undefined) {
            const join = child(card, "callLogCardJoin")
            compare(join.text, data.join)
            compare(join.Accessible.name, data.join)
            compare(join.enabled, data.joinEnabled)
            compare(child(card, "callLogCardVideo").toolTip, data.join)
        }
        const link = child(card, "callLogCardLink")
        compare(link.visible, data.roles.joinUrl !== undefined)
        if (data.roles.joinUrl !== undefined) {
            compare(link.text, data.roles.joinUrl)
            compare(child(card, "callLogCardLinkArea").enabled, data.linkOpens)
        }
    }

    // With an editable directory the button asks which book gets the contact; otherwise it
    // creates a personal one at once.
    function test_createContactAsksForTheBook_data() {
        return [
            { tag: "directory editable", editable: true, menu: true },
            { tag: "personal only", editable: false, menu: false },
        ]
    }

    function test_createContactAsksForTheBook(data) {
        const card = shownCard({ isExternalAddressBookEditAvailable: data.editable })
        const button = child(card, "callLogCardCreateContact")
        compare(button.Accessible.name, "Создать новый контакт")
        // The header's layout places the button first.
        for (let holder = button.parent; holder; holder = holder.parent)
            verify(waitForItemPolished(holder))
        mouseClick(button)
        const menu = child(card, "callLogCardCreateContactMenu")
        if (!data.menu) {
            wait(50)
            verify(!menu.opened)
            return
        }
        tryVerify(() => menu.opened)
        compare(menu.itemAt(0).text, "Личный контакт")
        compare(menu.itemAt(1).text, "Клиент")
        menu.close()
    }
}
