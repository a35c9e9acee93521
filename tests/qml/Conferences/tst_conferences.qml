import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Glue
import Kavro.Utils
import Solvek.Conferences
import Solvek.Settings
import Solvek.Demo
import Solvek.Interactions
import Demo.Conferences

// The meetings tab's page over two fixed rooms and the test phone: the card follows the list,
// the actions reach the rooms, a new link opens at once or fills the link dialog, an audio
// conference is dialled.
TestCase {
    id: testCase

    name: "Conferences"
    when: windowShown
    width: 1000
    height: 700
    visible: true

    Component {
        id: roomsComponent

        DemoConferenceModel {
            meetingHost: "meet.example.org"
        }
    }

    Component {
        id: gatewayComponent

        Interactions {}
    }

    // An audio conference's call ends with its test.
    function cleanup() {
        TestPhone.endAll()
    }

    Component {
        id: tabComponent

        ConferencesPage {
            width: 1000
            height: 700
        }
    }

    Component {
        id: roomServiceComponent

        DemoRoomService {
            available: true
        }
    }

    Component {
        id: accessComponent

        DemoAuthorization {}
    }

    Component {
        id: promotionsComponent

        DemoPromotions {}
    }

    Component {
        id: settingsComponent

        DemoProfileSettings {}
    }

    // `extra` may say that the service check is out (busy), that the service is off
    // (enabled: false) or what the user may not do (no conferenceRoomsAccess or
    // paidServiceAccess); `promo`, that the video-meeting promotion is due.
    function makeTab(extra, promo) {
        const rooms = createTemporaryObject(roomsComponent, testCase)
        const users = createTemporaryObject(numbersComponent, testCase)
        const personal = createTemporaryObject(numbersComponent, testCase)
        const gateway = createTemporaryObject(gatewayComponent, testCase)
        const given = extra || {}
        const roomService = createTemporaryObject(roomServiceComponent, testCase,
            { available: given.enabled !== false, checking: !!given.busy })
        const permissions = []
        if (given.conferenceRoomsAccess !== false)
            permissions.push("conference_rooms_access")
        if (given.paidServiceAccess !== false)
            permissions.push("paid_services_access")
        const access = createTemporaryObject(accessComponent, testCase, { permissions: permissions })
        const promotions = createTemporaryObject(promotionsComponent, testCase)
        const settings = createTemporaryObject(settingsComponent, testCase,
            { VideoCallPromoAvailable: !!promo, VideoCallButtonClicked: false })
        const tab = createTemporaryObject(tabComponent, testCase, { rooms: rooms,
            userNumbers: users, personalNumbers: personal, interactions: gateway,
            roomService: roomService, access: access, promotions: promotions, settings: settings })
        verify(tab)
        return { tab: tab, rooms: rooms, users: users, personal: personal, gateway: gateway,
            roomService: roomService, access: access, promotions: promotions, settings: settings }
    }

    function test_pageStates_data() {
        return [
            { tag: "loading", busy: true, enabled: true, rooms: true, state: "loading",
              shown: "conferencesLoading" },
            { tag: "promotion", busy: false, enabled: false, rooms: true, state: "promo",
              shown: "conferencesPromo" },
            { tag: "no rooms", busy: false, enabled: true, rooms: false, state: "empty",
              shown: "conferencesEmpty" },
            { tag: "rooms", busy: false, enabled: true, rooms: true, state: "conferences",
              shown: "conferenceList" },
        ]
    }
    function test_pageStates(data) {
        const t = makeTab({ busy: data.busy, enabled: data.enabled })
        if (!data.rooms)
            t.rooms.clearRooms()
        compare(t.tab.pageState, data.state)
        for (const name of ["conferencesLoading", "conferencesPromo", "conferencesEmpty",
                 "conferenceList"])
            compare(findChild(t.tab, name).visible, name === data.shown, name)
        // Without the service the list's place offers to connect the rooms.
        compare(findChild(t.tab, "conferencesConnectRooms").visible, data.state === "promo")
        compare(findChild(t.tab, "startVideoMeeting").enabled, !data.busy)
    }

    Component {
        id: oldVideoPageComponent

        VideoConferencesPage {
            width: 800
            height: 600
        }
    }

    SignalSpy {
        id: tabChanges

        target: UiGlue
        signalName: "tabChanged"
    }

    // The older video-meetings page only sends the user to the meetings tab.
    function test_oldVideoPageLeadsToTheMeetings() {
        const page = createTemporaryObject(oldVideoPageComponent, testCase)
        compare(findChild(page, "videoConferencesMoved").text,
            "Создать или подключиться к видеовстрече теперь можно в разделе Встречи")
        const go = findChild(page, "goToConferences")
        compare(go.Accessible.name, "Перейти в раздел Встречи")
        tabChanges.clear()
        mouseClick(go)
        compare(tabChanges.count, 1)
        compare(tabChanges.signalArguments[0][0], Settings.MainWindowTab_Conferences)
    }

    // Once the rooms are listed, the search has the keyboard: also when they come after a load.
    function test_listedRoomsGiveTheSearchTheFocus() {
        const t = makeTab({ busy: true })
        const search = findChild(t.tab, "conferenceSearch")
        verify(!search.activeFocus)
        t.roomService.checking = false
        compare(t.tab.pageState, "conferences")
        tryVerify(() => search.activeFocus)
        keyClick(Qt.Key_A)
        compare(search.text, "a")
    }

    // How many times the page was opened.
    function openedTimes(promotions, page) {
        return promotions.opened.filter(url => url === page).length
    }

    function test_promotionAndCreateOpenTheRoomsPage() {
        const t = makeTab({ enabled: false, paidServiceAccess: false })
        const connect = findChild(t.tab, "conferencesConnect")
        compare(connect.text, "Подробнее")
        // Without the right to connect them: the product page, not the rooms page.
        mouseClick(connect)
        compare(openedTimes(t.promotions, t.promotions.productPage), 1)
        compare(openedTimes(t.promotions, t.promotions.roomsPage), 0)
        t.access.permissions = ["conference_rooms_access", "paid_services_access"]
        compare(connect.text, "Подключить")
        mouseClick(connect)
        compare(openedTimes(t.promotions, t.promotions.roomsPage), 1)
        compare(openedTimes(t.promotions, t.promotions.productPage), 1)
        t.roomService.available = true
        t.rooms.clearRooms()
        const create = findChild(t.tab, "conferencesCreate")
        verify(create.visible)
        mouseClick(create)
        compare(openedTimes(t.promotions, t.promotions.roomsPage), 2)
        t.access.permissions = ["paid_services_access"]
        verify(!create.visible)
    }

    function test_videoPromotionShowsOnceClosedByHand() {
        const t = makeTab({}, true)
        const dialog = t.tab.promoDialog
        tryVerify(() => dialog.opened)
        mouseClick(findChild(dialog.footer, "videoPromoClose"))
        tryVerify(() => !dialog.visible)
        compare(t.settings.VideoCallPromoAvailable, false)
        // The video actions are remembered as used.
        mouseClick(findChild(t.tab, "joinByLink"))
        compare(t.settings.VideoCallButtonClicked, true)
    }

    function test_cardFollowsTheListAndCalls() {
        const t = makeTab()
        const list = findChild(t.tab, "conferenceList")
        tryCompare(list, "count", 2)
        const name = findChild(t.tab, "roomCardName")
        // The rooms are listed by name.
        compare(name.text, "Board room")
        verify(!findChild(t.tab, "roomCardCreator").visible)
        compare(findChild(t.tab, "roomCardPinValue").text, "Запрашивать")
        compare(findChild(t.tab, "roomCardAudienceValue").text, "Сотрудники")
        list.currentIndex = 1
        tryCompare(name, "text", "Планёрка")
        compare(findChild(t.tab, "roomCardAudienceValue").text, "Внешние абоненты и сотрудники")
        compare(findChild(t.tab, "roomCardPinValue").text, "Не запрашивать")
        list.currentIndex = 0
        tryCompare(name, "text", "Board room")
        // The room is called by its number.
        findChild(t.tab, "roomCardCall").clicked()
        compare(t.rooms.calls, ["7002"])
    }

    function test_videoMeetingOpensItsLinkAtOnce() {
        const t = makeTab()
        mouseClick(findChild(t.tab, "startVideoMeeting"))
        compare(t.rooms.linkRequests, 1)
        t.rooms.conferenceLinkCreated("https://meet.example.org/j/1")
        compare(t.rooms.opened, ["https://meet.example.org/j/1"])
    }

    function test_linkDialogShowsTheLinkOrTheError() {
        const t = makeTab()
        mouseClick(findChild(t.tab, "scheduleVideoMeeting"))
        const dialog = findChild(t.tab, "meetingLinkDialog")
        tryVerify(() => dialog.opened)
        compare(t.rooms.linkRequests, 1)
        t.rooms.conferenceLinkFailed()
        verify(findChild(dialog.contentItem, "meetingLinkError").visible)
        mouseClick(findChild(dialog.footer, "meetingLinkRetry"))
        compare(t.rooms.linkRequests, 2)
        t.rooms.conferenceLinkCreated("https://meet.example.org/j/2")
        compare(findChild(dialog.contentItem, "meetingLinkField").text, "https://meet.example.org/j/2")
        const open = findChild(dialog.footer, "meetingLinkOpen")
        verify(open.enabled)
        mouseClick(open)
        compare(t.rooms.opened, ["https://meet.example.org/j/2"])
        tryVerify(() => !dialog.visible)
    }

    function test_joinAcceptsOnlyMeetingLinks_data() {
        return [
            { tag: "meeting link", text: "meet.example.org/j/1", enabled: true, hint: true },
            { tag: "other site", text: "https://evil.example.org/x", enabled: false, hint: false },
            { tag: "empty", text: "", enabled: false, hint: true },
        ]
    }
    function test_joinAcceptsOnlyMeetingLinks(data) {
        const t = makeTab()
        mouseClick(findChild(t.tab, "joinByLink"))
        const dialog = findChild(t.tab, "joinMeetingDialog")
        tryVerify(() => dialog.opened)
        findChild(dialog.contentItem, "joinMeetingField").text = data.text
        compare(findChild(dialog.footer, "joinMeetingOpen").enabled, data.enabled)
        compare(findChild(dialog.contentItem, "joinMeetingHint").text.startsWith("Чтобы"), data.hint)
    }

    function test_audioConferenceDialsTheChosenNumbers() {
        const t = makeTab()
        mouseClick(findChild(t.tab, "startAudioConference"))
        const dialog = findChild(t.tab, "audioConferenceDialog")
        tryVerify(() => dialog.opened)
        const call = findChild(dialog.footer, "audioConferenceCall")
        verify(!call.enabled)
        const search = findChild(dialog.contentItem, "participantSearch")
        for (const number of ["74950000002", "74950000003", "74950000002"]) {
            search.textInput.text = number
            dialog.addTyped()
        }
        compare(dialog.participantCount, 3)
        compare(call.text, "Позвонить 3/8")
        // A tag's remover un-ticks its number.
        dialog.participants.setData(1, false, "selected")
        compare(dialog.participantCount, 2)
        // The dialled list holds number values: compare their bare forms.
        compare(ModelAdapter.collect(dialog.participants, "normalizedNumber"), ["74950000002"])
        tryVerify(() => TestPhone.registered)
        mouseClick(call)
        // The call cards start a conference of the one number left.
        tryCompare(TestPhone, "conferences", ["74950000002"])
    }

    Component {
        id: numbersComponent

        DemoContactNumbers {
            rows: [
                { firstName: "Bob", lastName: "Brown", number: "79001112233", identifier: 2,
                  status: 0 },
                { firstName: "Carol", lastName: "Clark", number: "79004445566", identifier: 3,
                  status: 3 }
            ]
        }
    }

    // The live row of a list: a filter change leaves old delegates behind until they go.
    function listedRow(list, name) {
        let found = null
        tryVerify(() => {
            found = null
            const items = list.contentItem.children
            for (let i = 0; i < items.length; ++i) {
                const item = items[i]
                if (item.objectName === name && item.index >= 0)
                    found = item
            }
            return found !== null
        })
        return found
    }

    function openAudioDialog() {
        const t = makeTab()
        const users = t.users
        const personal = t.personal
        // The personal numbers load slowly.
        personal.held = true
        mouseClick(findChild(t.tab, "startAudioConference"))
        const dialog = findChild(t.tab, "audioConferenceDialog")
        tryVerify(() => dialog.opened)
        return { t: t, dialog: dialog, users: users, personal: personal }
    }

    function test_audioConferencePicksFromTheListsAndTypedNumbers() {
        const a = openAudioDialog()
        const dialog = a.dialog
        // A busy list disables its tab and the search.
        verify(!findChild(dialog.contentItem, "participantTabPersonal").enabled)
        const search = findChild(dialog.contentItem, "participantSearch")
        verify(!search.enabled)
        a.personal.held = false
        tryVerify(() => search.enabled)

        const employees = findChild(dialog.contentItem, "participantEmployees")
        search.textInput.text = "car"
        tryCompare(employees, "count", 1)
        const carol = listedRow(employees, "participant_79004445566")
        mouseClick(carol)
        compare(search.searchString, "")
        tryCompare(employees, "count", 2)
        compare(dialog.participantCount, 2)

        // A listed number is picked from the list, not offered as typed.
        search.textInput.text = "8 900 111-22-33"
        verify(!findChild(dialog.contentItem, "participantSuggestion").visible)
        search.textInput.text = "+7 495 000-00-09"
        const suggestion = findChild(dialog.contentItem, "participantSuggestion")
        verify(suggestion.visible)
        compare(suggestion.text, "Добавить по номеру")
        mouseClick(suggestion)
        compare(dialog.participantCount, 3)
        search.textInput.text = "74950000009"
        compare(suggestion.text, "Номер уже добавлен")
        verify(!suggestion.enabled)
        search.textInput.text = "101@pbx.kavro.net"
        compare(suggestion.text, "Добавить по SIP")

        compare(ModelAdapter.collect(dialog.participants, "text"),
            ["+7 495 000-00-09", "Carol Clark"])
        findChild(search, "tag_1").clicked()
        compare(dialog.participantCount, 2)
    }

    function removeFirstTag(search) {
        const first = findChild(search, "tag_0")
        // Added tags pop in: click once the button stands where it is drawn.
        tryCompare(first, "scale", 1)
        mouseClick(findChild(first, "tagRemove"))
    }

    // The keys and the tags of the participants' field, with two typed numbers chosen or none.
    function test_audioConferenceField_data() {
        return [
            { tag: "Return adds the typed number", tags: 2, text: "74950000009", key: Qt.Key_Return,
                count: 4, open: true },
            { tag: "Return with nothing typed", tags: 2, text: "", key: Qt.Key_Return, count: 3,
                open: true },
            { tag: "a tag's close button", tags: 2, text: "", key: 0, count: 2, open: true },
            { tag: "Escape clears the typed text", tags: 2, text: "7495", key: Qt.Key_Escape,
                count: 3, open: true },
            { tag: "Escape unticks everyone", tags: 2, text: "", key: Qt.Key_Escape, count: 1,
                open: true },
            { tag: "Escape with nobody chosen closes", tags: 0, text: "", key: Qt.Key_Escape,
                count: 1, open: false }
        ]
    }

    function test_audioConferenceField(data) {
        const a = openAudioDialog()
        const dialog = a.dialog
        a.personal.held = false
        tryVerify(() => !dialog.loading)
        for (let n = 1; n <= data.tags; ++n) {
            dialog.setSearchText("7495000000" + n)
            dialog.addTyped()
        }
        const search = findChild(dialog.contentItem, "participantSearch")
        tryCompare(search, "count", data.tags)
        search.textInput.forceActiveFocus()
        search.textInput.text = data.text
        if (data.key)
            keyClick(data.key)
        else
            removeFirstTag(search)
        compare(dialog.participantCount, data.count)
        compare(search.searchString, "")
        tryCompare(dialog, "visible", data.open)
    }

    function test_audioConferenceStopsAtEightPlaces() {
        const a = openAudioDialog()
        const dialog = a.dialog
        a.personal.held = false
        tryVerify(() => !dialog.loading)
        const search = findChild(dialog.contentItem, "participantSearch")
        for (let n = 1; n <= 6; ++n) {
            search.textInput.text = "7495000000" + n
            dialog.addTyped()
        }
        compare(dialog.participantCount, 7)
        const employees = findChild(dialog.contentItem, "participantEmployees")
        // Six tags push the list down: press the row directly.
        const bob = listedRow(employees, "participant_79001112233")
        bob.clicked()
        compare(dialog.participantCount, 8)
        // No place left: an unticked row cannot be ticked, a ticked one can be unticked.
        verify(!listedRow(employees, "participant_79004445566").enabled)
        verify(bob.enabled)
        search.textInput.text = "74950000007"
        verify(!findChild(dialog.contentItem, "participantSuggestion").visible)
        compare(findChild(dialog.footer, "audioConferenceCall").text, "Позвонить 8/8")
    }
}
