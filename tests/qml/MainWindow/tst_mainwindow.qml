import QtQuick
import QtTest
import Kavro.Glue
import Solvek.Core
import Solvek.Demo
import Solvek.MainWindow
import Solvek.MainWindow.Pages
import Solvek.Settings

// The main page over the stand-in sign-in: the login form, the onboarding of a first
// sign-in, the rail's pages and the connection banner.
TestCase {
    id: test

    name: "MainWindow"
    when: windowShown
    width: 1000
    height: 700
    visible: true

    Component {
        id: pageComponent

        MainWindow {
            anchors.fill: parent
        }
    }

    Component {
        id: chatsComponent

        Item {
            signal openCallLog(string sid, date day)
        }
    }

    function init() {
        DemoSession.setSigningInFromCache(false)
        DemoSession.signOut()
        DemoSession.setChatAccess(true)
        DemoSession.resetOnboarding()
    }

    function createPage() {
        const page = createTemporaryObject(pageComponent, test)
        verify(page)
        return page
    }

    function child(page, name) {
        const found = findChild(page, name)
        verify(found, name)
        return found
    }

    function test_signInThroughTheForm() {
        const page = createPage()
        compare(MainWindowHandler.pageType, Settings.MainWindowTab_Login)
        compare(child(page, "pages").currentIndex, 0)
        verify(!child(page, "railDialer").visible)
        const login = child(page, "loginField")
        const password = child(page, "passwordField")
        const button = child(page, "loginButton")
        verify(!button.enabled)
        login.text = "alice@standin.invalid"
        password.text = "wrong"
        verify(button.enabled)
        mouseClick(button)
        const error = child(page, "loginError")
        tryCompare(error, "visible", true)
        compare(error.text, "Неверный логин или пароль")
        verify(!MainWindowHandler.loggedIn)

        password.text = "demo"
        mouseClick(button)
        tryCompare(MainWindowHandler, "loggedIn", true)
        verify(MainWindowHandler.pageType !== Settings.MainWindowTab_Login)
        verify(MainWindowHandler.headerText.indexOf(" - 1001@demo.kavro.net") > 0)
    }

    // A start that signs in by itself from the stored sign-in: its first frame is the neutral
    // start picture, never the form with an empty password; the signed-in window follows, or
    // the form once the stored sign-in is refused.
    function test_firstFrameOfAStoredSignIn() {
        DemoSession.setSigningInFromCache(true)
        const page = createPage()
        const picture = child(page, "startPicture")
        const password = child(page, "passwordField")
        verify(picture.visible)
        waitForRendering(page)
        const spot = password.mapToItem(page, Math.min(4, password.width / 2), password.height / 2)
        const frame = grabImage(page)
        verify(Qt.colorEqual(frame.pixel(spot.x, spot.y), picture.color),
               "the password field is drawn in the first frame")
        verify(!child(page, "loginPage").enabled)

        DemoSession.signIn()
        verify(!picture.visible)
        verify(MainWindowHandler.pageType !== Settings.MainWindowTab_Login)

        DemoSession.signOut()
        DemoSession.setSigningInFromCache(true)
        verify(picture.visible)
        // Refused: the form takes over.
        DemoSession.setSigningInFromCache(false)
        verify(!picture.visible)
        verify(child(page, "loginPage").enabled)
        compare(child(page, "pages").currentIndex, 0)
    }

    // Several matches open the list, filtered; one match completes inline, selected; erasing
    // completes nothing; the arrows write the rows into the field; closing clears the filter.
    function test_loginCompleter() {
        const page = createPage()
        const login = child(page, "loginField")
        const completer = child(page, "loginCompleter")
        const list = child(page, "loginSuggestions")
        completer.setItems(["alina@x", "alice@x", "bob@x"])
        login.text = ""
        login.forceActiveFocus()

        keyClick("a")
        tryCompare(list, "opened", true)
        compare(login.text, "a")
        compare(completer.rowCount(), 2)
        keyClick(Qt.Key_Down)
        compare(login.text, "alice@x")
        keyClick(Qt.Key_Down)
        compare(login.text, "alina@x")
        keyClick(Qt.Key_Down)
        compare(login.text, "alina@x")

        login.selectAll()
        keyClick("b")
        tryCompare(list, "opened", false)
        compare(login.text, "bob@x")
        compare(login.selectedText, "ob@x")
        compare(completer.rowCount(), 3)

        keyClick(Qt.Key_Backspace)
        compare(login.text, "b")
        keyClick(Qt.Key_Backspace)
        compare(login.text, "")
        verify(!list.opened)
    }

    function test_firstSignInShowsTheOnboarding() {
        const page = createPage()
        DemoSession.signIn()
        compare(MainWindowHandler.pageType, Settings.MainWindowTab_Onboard)
        compare(child(page, "pages").currentIndex, 10)
        // The introduction's own skip leads to the device check, whose skip ends it.
        mouseClick(child(page, "navigationSkipButton"))
        const skip = child(page, "skipButton")
        compare(skip.text, "Пропустить")
        compare(child(page, "firstCallButton").text, "Сделать первый звонок")
        mouseClick(skip)
        compare(MainWindowHandler.pageType, Settings.MainWindowTab_History)

        // Done for good: the next sign-in opens the chats.
        DemoSession.signOut()
        DemoSession.signIn()
        compare(MainWindowHandler.pageType, Settings.MainWindowTab_History)
    }

    function test_railButtonsSwitchPages_data() {
        return [
            { tag: "contacts", button: "railContacts", page: Settings.MainWindowTab_Contacts,
              index: 2 },
            { tag: "call log", button: "railCallLog", page: Settings.MainWindowTab_CallLog,
              index: 5 },
            { tag: "dialer", button: "railDialer", page: Settings.MainWindowTab_Dialer, index: 6 },
            { tag: "settings", button: "railSettings", page: Settings.MainWindowTab_Settings,
              index: 1 }
        ]
    }

    function test_railButtonsSwitchPages(data) {
        const page = createPage()
        DemoSession.signIn()
        const button = child(page, data.button)
        verify(button.visible)
        mouseClick(button)
        compare(MainWindowHandler.pageType, data.page)
        verify(button.checked)
        compare(child(page, "pages").currentIndex, data.index)
    }

    Component {
        id: railButtonComponent

        RailButton {
            toolTip: "Чаты"
        }
    }

    // A screen reader says the tab's name and what waits behind it.
    function test_railBadgeIsInTheAccessibleName_data() {
        return [
            { tag: "nothing new", badge: "", name: "Чаты" },
            { tag: "a count", badge: "3", name: "Чаты, новых: 3" },
            { tag: "ten or more", badge: "!", name: "Чаты, новых: больше 9" }
        ]
    }

    function test_railBadgeIsInTheAccessibleName(data) {
        const button = createTemporaryObject(railButtonComponent, test, { badge: data.badge })
        verify(button)
        compare(button.Accessible.name, data.name)
        compare(findChild(button, "railBadge").visible, data.badge !== "")
    }

    // Each tab of the rail is told apart by its own picture.
    function test_railIconsAreAllDifferent() {
        const page = createPage()
        DemoSession.signIn()
        const names = ["railChats", "railContacts", "railCallLog", "railMeetings", "railDialer",
                       "railAutoAttendant", "railTreatments", "railSms", "railSettings"]
        const seen = {}
        for (const name of names) {
            const icon = child(page, name).iconName
            verify(icon !== "", name)
            verify(!(icon in seen), name + " shares " + icon + " with " + seen[icon])
            seen[icon] = name
        }
    }

    // The dialer holds the calls, their side panel and floating windows: it is there from
    // sign-in to sign-out, whatever page is shown.
    function test_theDialerTabLivesWhileSignedIn() {
        const page = createPage()
        const loader = child(page, "dialerLoader")
        verify(!loader.active)
        DemoSession.signIn()
        verify(MainWindowHandler.pageType !== Settings.MainWindowTab_Dialer)
        verify(loader.active)
        compare(loader.source.toString(), "qrc:/qml/Solvek/Dialer/DialerTab.qml")
        tryCompare(loader, "status", Loader.Ready)
        verify(findChild(loader.item, "floatingWindows"))
        DemoSession.signOut()
        verify(!loader.active)
    }

    SignalSpy {
        id: tabSpy

        target: UiGlue
        signalName: "tabChanged"
    }

    // What the services and pages ask of the glue reaches the window: the page shown, and
    // whether it counts as the user's choice (a page not chosen by the user closes back).
    function test_glueSwitchesThePage_data() {
        return [
            { tag: "changeTab", act: () => UiGlue.changeTab(Settings.MainWindowTab_Contacts),
              page: Settings.MainWindowTab_Contacts, index: 2, byUser: false },
            { tag: "changeTabByUser",
              act: () => UiGlue.changeTabByUser(Settings.MainWindowTab_CallLog),
              page: Settings.MainWindowTab_CallLog, index: 5, byUser: true },
            { tag: "changeTabAndActivate",
              act: () => UiGlue.changeTabAndActivate(Settings.MainWindowTab_Dialer),
              page: Settings.MainWindowTab_Dialer, index: 6, byUser: false },
            { tag: "dialer by user",
              act: () => UiGlue.changeTabByUser(Settings.MainWindowTab_Dialer),
              page: Settings.MainWindowTab_Dialer, index: 6, byUser: true },
            { tag: "tabChanged", act: () => UiGlue.tabChanged(Settings.MainWindowTab_Conferences,
              false), page: Settings.MainWindowTab_Conferences, index: 3, byUser: false },
            { tag: "showStaticPortError", act: () => ErrorGlue.showStaticPortError(),
              page: Settings.MainWindowTab_Settings, index: 1, byUser: false },
            { tag: "tabChanged by user", act: () => UiGlue.tabChanged(
              Settings.MainWindowTab_AutoAttendant, true),
              page: Settings.MainWindowTab_AutoAttendant, index: 7, byUser: true },
            // What the glue's openSettingsTab and openBpmTicket send (the services' calls).
            { tag: "openSettingsTab", act: () => {
                UiGlue.tabChanged(Settings.MainWindowTab_Settings, false)
                UiGlue.settingsTabPageOpened(SettingsTab.Network)
            }, page: Settings.MainWindowTab_Settings, index: 1, byUser: false,
              settingsPage: SettingsTab.Network },
            { tag: "openBpmTicket", act: () => {
                UiGlue.tabChanged(Settings.MainWindowTab_Settings, false)
                UiGlue.settingsTabPageOpened(SettingsTab.Help)
                UiGlue.openBpmTicketRequested("t-7", "1042")
            }, page: Settings.MainWindowTab_Settings, index: 1, byUser: false,
              settingsPage: SettingsTab.Help, ticket: "Заявка 1042" }
        ]
    }

    function test_glueSwitchesThePage(data) {
        const page = createPage()
        DemoSession.signIn()
        MainWindowHandler.setPageByUser(Settings.MainWindowTab_History)
        tabSpy.clear()
        data.act()
        compare(tabSpy.count, 1)
        compare(tabSpy.signalArguments[0][1], data.byUser)
        compare(MainWindowHandler.pageType, data.page)
        compare(child(page, "pages").currentIndex, data.index)
        // The Settings tab is made only once shown.
        compare(!!findChild(page, "settingsTab"), data.page === Settings.MainWindowTab_Settings)
        if (data.settingsPage !== undefined)
            compare(child(page, "settingsTab").handler.openedTab, data.settingsPage)
        if (data.ticket !== undefined) {
            const tickets = child(child(page, "settingsTab"), "supportTicketsSettingsPage")
            verify(tickets.conversationOpen)
            compare(tickets.conversationTitle, data.ticket)
            tickets.back()
        }
        if (data.page !== Settings.MainWindowTab_Dialer)
            return
        // A dialer opened for a call closes back to where the user was; a chosen one stays.
        UiGlue.closeTab()
        compare(MainWindowHandler.pageType, data.byUser ? Settings.MainWindowTab_Dialer
                                                        : Settings.MainWindowTab_History)
    }

    // The Settings tab is made when first shown; a page, a problem report or a ticket asked
    // for before then is opened once it is; a sign-out in between drops the request.
    function test_settingsRequestsBeforeTheTabIsMade_data() {
        return [
            { tag: "page", act: () => UiGlue.settingsTabPageOpened(SettingsTab.Network),
              settingsPage: SettingsTab.Network },
            { tag: "two pages", act: () => {
                UiGlue.settingsTabPageOpened(SettingsTab.Network)
                UiGlue.settingsTabPageOpened(SettingsTab.Sound)
            }, settingsPage: SettingsTab.Sound },
            { tag: "ticket", act: () => {
                UiGlue.settingsTabPageOpened(SettingsTab.Help)
                UiGlue.openBpmTicketRequested("t-7", "1042")
            }, settingsPage: SettingsTab.Help, ticket: "Заявка 1042" },
            { tag: "report", act: () => UiGlue.reportActivated(),
              settingsPage: SettingsTab.Support, report: true },
            { tag: "signed out in between", act: () => {
                UiGlue.settingsTabPageOpened(SettingsTab.Network)
                DemoSession.signOut()
                DemoSession.signIn()
            }, settingsPage: SettingsTab.General }
        ]
    }

    function test_settingsRequestsBeforeTheTabIsMade(data) {
        const page = createPage()
        DemoSession.signIn()
        MainWindowHandler.setPageByUser(Settings.MainWindowTab_History)
        const loader = child(page, "settingsLoader")
        verify(!loader.active)
        data.act()
        verify(!loader.active)
        verify(!findChild(page, "settingsTab"))
        mouseClick(child(page, "railSettings"))
        compare(MainWindowHandler.pageType, Settings.MainWindowTab_Settings)
        compare(loader.status, Loader.Ready)
        const settings = child(page, "settingsTab")
        compare(settings.handler.openedTab, data.settingsPage)
        compare(child(settings, "settingsPages").currentIndex, data.settingsPage)
        const tickets = child(settings, "supportTicketsSettingsPage")
        compare(tickets.conversationOpen, data.ticket !== undefined)
        if (data.ticket !== undefined) {
            compare(tickets.conversationTitle, data.ticket)
            tickets.back()
        }
        const report = child(settings, "reportDialog")
        if (data.report) {
            tryCompare(report, "opened", true)
            report.close()
            tryCompare(report, "visible", false)
        } else {
            verify(!report.visible)
        }
    }

    // The rail's tabs go through the glue as the user's choice (the counters of what is new
    // follow the glue).
    function test_railClicksGoThroughTheGlue() {
        const page = createPage()
        DemoSession.signIn()
        tabSpy.clear()
        mouseClick(child(page, "railCallLog"))
        compare(tabSpy.count, 1)
        compare(tabSpy.signalArguments[0][0], Settings.MainWindowTab_CallLog)
        compare(tabSpy.signalArguments[0][1], true)
        compare(MainWindowHandler.pageType, Settings.MainWindowTab_CallLog)
    }

    // Signing out from the profile page ends the session and shows the login page; with the
    // profile's "Dialogs/UserChange" on, it asks first and the cancel keeps the session.
    function test_logout_data() {
        return [
            { tag: "at once", ask: false },
            { tag: "asked first", ask: true }
        ]
    }

    function test_logout(data) {
        const page = createPage()
        DemoSession.signIn()
        ProfileSettings.Dialogs.setUserChange(data.ask)
        ProfileSettings.commit("Dialogs")
        // The question is made only when first asked.
        compare(findChild(page, "logoutDialog"), null)
        mouseClick(child(page, "railSettings"))
        // The profile page's link, as its click would (it may stand below the fold).
        child(page, "profileLogout").clicked()
        if (data.ask) {
            const dialog = child(page, "logoutDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Выйти из аккаунта?")
            verify(MainWindowHandler.loggedIn)
            mouseClick(child(dialog.footer, "logoutCancel"))
            tryCompare(dialog, "visible", false)
            verify(MainWindowHandler.loggedIn)
            UiGlue.logout()
            tryCompare(dialog, "opened", true)
            mouseClick(child(dialog.footer, "logoutConfirm"))
        }
        tryCompare(MainWindowHandler, "loggedIn", false)
        const asked = findChild(page, "logoutDialog")
        verify(!asked || !asked.opened)
        compare(MainWindowHandler.pageType, Settings.MainWindowTab_Login)
        compare(child(page, "pages").currentIndex, 0)
        verify(!DemoSession.signedIn())
        // And in again.
        DemoSession.signIn()
        verify(MainWindowHandler.loggedIn)
        verify(MainWindowHandler.pageType !== Settings.MainWindowTab_Login)
        ProfileSettings.Dialogs.setUserChange(true)
        ProfileSettings.commit("Dialogs")
    }

    // A changed call encryption asks for a restart; "later" leaves the client running.
    function test_srtpChangeAsksForARestart() {
        const page = createPage()
        DemoSession.signIn()
        compare(findChild(page, "srtpDialog"), null)
        MonitorGlue.displaySrtp()
        const dialog = child(page, "srtpDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(child(dialog.footer, "srtpLater"))
        tryCompare(dialog, "visible", false)
        verify(MainWindowHandler.loggedIn)
    }

    function test_chatsNeedChatAccess() {
        const page = createPage()
        DemoSession.setChatAccess(false)
        DemoSession.signIn()
        verify(!child(page, "railChats").visible)
        verify(MainWindowHandler.pageType !== Settings.MainWindowTab_History)
    }

    function test_connectionBanner() {
        const page = createPage()
        const banner = child(page, "connectionBanner")
        DemoSession.setServices(false, false, false)
        verify(!banner.visible)
        DemoSession.signIn()
        verify(!banner.visible)
        DemoSession.setServices(false, true, true)
        verify(banner.visible)
        DemoSession.setServices(true, true, true)
        verify(!banner.visible)
        DemoSession.setServices(true, true, false)
        verify(banner.visible)
        DemoSession.signOut()
        verify(!banner.visible)
    }

    // "Закрыть приложение" asks first while the profile's "Dialogs/AppClose" is on; the
    // question's cancel keeps the client signed in and running.
    function test_quitAsksFirstWhenSet() {
        const page = createPage()
        DemoSession.signIn()
        ProfileSettings.Dialogs.setAppClose(true)
        compare(findChild(page, "quitDialog"), null)
        UiGlue.exitApp()
        const dialog = child(page, "quitDialog")
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Закрыть приложение?")
        // A second request while asking opens nothing more.
        UiGlue.exitApp()
        verify(dialog.opened)
        mouseClick(child(dialog.footer, "quitCancel"))
        tryCompare(dialog, "visible", false)
        verify(MainWindowHandler.loggedIn)
    }

    // A call-back asked for outside a card opens the order over the window, made on the first
    // asking, with the other party's number filled in.
    function test_aCallbackOutsideACardOpensTheOrder() {
        const page = createPage()
        DemoSession.signIn()
        compare(findChild(page, "mainCallbackDialog"), null)
        CallGlue.makeCallback("74951234567")
        const dialog = child(page, "mainCallbackDialog")
        tryCompare(dialog, "opened", true)
        compare(dialog.abonentPhoneNumber, "74951234567")
        dialog.close()
        tryCompare(dialog, "visible", false)
        CallGlue.makeCallback("74957654321")
        compare(child(page, "mainCallbackDialog"), dialog)
        tryCompare(dialog, "opened", true)
        compare(dialog.abonentPhoneNumber, "74957654321")
        dialog.close()
    }

    // A chat asks for a call of the history: the history tab loads, shows and looks for it.
    function test_aChatOpensACallInTheHistory() {
        const page = createPage()
        DemoSession.signIn()
        // The chats tab as the window sees it: its signal only.
        const chats = child(page, "chatsLoader")
        chats.sourceComponent = chatsComponent
        chats.active = true
        tryCompare(chats, "status", Loader.Ready)
        verify(!child(page, "callLogLoader").active)
        chats.item.openCallLog("42", new Date(2026, 2, 2))
        compare(MainWindowHandler.pageType, Settings.MainWindowTab_CallLog)
        compare(child(page, "pages").currentIndex, 5)
        const history = child(page, "callLogMainPage")
        // Not in the list yet: a search for that day is under way.
        compare(history.sidToShow, "42")
    }

    // The account's SIP lines are asked over whatever page shows; none is said, not waited on.
    function test_sipLinesAreAskedOverTheWindow_data() {
        return [
            { tag: "two lines", lines: ["1003@pbx.kavro.net", "1013@pbx.kavro.net"],
              signedIn: false },
            { tag: "two lines at an automatic sign-in", lines: ["a@pbx", "b@pbx"],
              signedIn: true },
            { tag: "no line", lines: [], signedIn: false },
        ]
    }

    function test_sipLinesAreAskedOverTheWindow(data) {
        const page = createPage()
        if (data.signedIn)
            DemoSession.signIn()
        LoginForm.sipLinesOffered(data.lines)
        const dialog = child(page, "sipLineDialog")
        tryCompare(dialog, "opened", true)
        const hint = child(dialog, "sipLineHint")
        verify(hint.text.indexOf(data.lines.length > 0 ? "несколько" : "ни одной") >= 0, hint.text)
        const shown = []
        let count = 0
        const stack = [dialog.contentItem]
        while (stack.length > 0) {
            const item = stack.pop()
            if (item.objectName === "sipLine") {
                ++count
                shown.push(item.text)
            }
            for (let i = 0; i < item.children.length; ++i)
                stack.push(item.children[i])
        }
        compare(count, data.lines.length)
        for (const line of data.lines)
            verify(shown.indexOf(line) >= 0, line)
        const cancelled = signalSpy.createObject(test, { target: LoginForm,
                                                         signalName: "cancelled" })
        mouseClick(child(dialog, "sipLineCancel"))
        compare(cancelled.count, 1)
        tryCompare(dialog, "visible", false)
    }

    // A second factor: a code of the length the service names, sent where it says; the
    // person may ask for a new one once the wait has passed.
    function test_secondFactorAsksForTheCode() {
        const page = createPage()
        LoginForm.codeRequested(4, 2, ["+7 900 ***-**-01"], ["u***@example.com"])
        const field = child(page, "codeField")
        tryCompare(field, "visible", true)
        verify(!child(page, "loginField").visible)
        compare(field.maximumLength, 4)
        const hint = child(page, "codeHint")
        verify(hint.text.indexOf("+7 900 ***-**-01, u***@example.com") >= 0, hint.text)
        const confirm = child(page, "confirmCodeButton")
        field.forceActiveFocus()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_3)
        compare(field.text, "123")
        verify(!confirm.enabled)
        keyClick(Qt.Key_4)
        verify(confirm.enabled)
        verify(child(page, "newCodeWait").visible)
        tryCompare(child(page, "newCodeButton"), "visible", true, 10000)
        // Given up: the form again.
        mouseClick(child(page, "codeBack"))
        tryCompare(child(page, "loginField"), "visible", true)
        // A wrong code: the service's text on the form, which signs in again for a new code.
        LoginForm.codeRequested(4, 0, [], [])
        tryCompare(field, "visible", true)
        verify(child(page, "codeHint").text.indexOf("отправленный") < 0)
        LoginForm.registerFailed(10001, "Неверный код")
        tryCompare(child(page, "loginField"), "visible", true)
        compare(child(page, "loginError").text, "Неверный код")
    }

    // The password change on the way in: the new password twice, other than the current one;
    // a refused one keeps the step and what was typed.
    function test_passwordChange_data() {
        return [
            { tag: "ready", current: "old-pass", fresh: "New-pass-1", again: "New-pass-1",
              submit: true, problem: "" },
            { tag: "the second differs", current: "old-pass", fresh: "New-pass-1",
              again: "New-pass-2", submit: false, problem: "не совпадают" },
            { tag: "the current one again", current: "old-pass", fresh: "old-pass",
              again: "old-pass", submit: false, problem: "совпадает с текущим" },
            { tag: "no current one", current: "", fresh: "New-pass-1", again: "New-pass-1",
              submit: false, problem: "" },
        ]
    }

    function test_passwordChange(data) {
        const page = createPage()
        child(page, "loginField").text = "alice"
        child(page, "passwordField").text = data.current
        mouseClick(child(page, "changePasswordButton"))
        tryCompare(child(page, "passwordStep"), "visible", true)
        compare(child(page, "changeLoginField").text, "alice")
        compare(child(page, "currentPasswordField").text, data.current)
        child(page, "newPasswordField").text = data.fresh
        child(page, "repeatPasswordField").text = data.again
        const problem = child(page, "passwordMismatch")
        compare(problem.visible, data.problem.length > 0)
        if (data.problem.length > 0)
            verify(problem.text.indexOf(data.problem) >= 0, problem.text)
        compare(child(page, "changePasswordSubmit").enabled, data.submit)
        LoginForm.registerFailed(3108, "Пароль слишком короткий")
        verify(child(page, "passwordStep").visible)
        compare(child(page, "newPasswordField").text, data.fresh)
        mouseClick(child(page, "changePasswordBack"))
        tryCompare(child(page, "loginField"), "visible", true)
    }

    // The code step of either kind: a second factor's code has the service's length, a
    // one-time code (asked for by login alone) whatever length it came with.
    function test_codeStep_data() {
        return [
            { tag: "one-time code", oneTime: true, typed: "7", confirm: true },
            { tag: "one-time code, nothing typed", oneTime: true, typed: "", confirm: false },
            { tag: "second factor, short", oneTime: false, typed: "123", confirm: false },
            { tag: "second factor, whole", oneTime: false, typed: "1234", confirm: true },
        ]
    }

    function test_codeStep(data) {
        const page = createPage()
        const codeLogin = child(page, "codeLoginButton")
        verify(!codeLogin.enabled)
        child(page, "loginField").text = "alice"
        verify(codeLogin.enabled)
        if (data.oneTime)
            LoginForm.oneTimeCodeSent()
        else
            LoginForm.codeRequested(4, 0, [], [])
        const field = child(page, "codeField")
        tryCompare(field, "visible", true)
        verify(!child(page, "loginField").visible)
        compare(field.maximumLength > 4, data.oneTime)
        verify((child(page, "codeHint").text.indexOf("для входа") >= 0) === data.oneTime)
        field.forceActiveFocus()
        for (const digit of data.typed)
            keyClick(digit)
        compare(field.text, data.typed)
        compare(child(page, "confirmCodeButton").enabled, data.confirm)
        verify(child(page, "newCodeButton").visible)
    }

    // The company's identity providers, each by the name the service gives; the chosen one's
    // page goes on in the browser, and none is said as such.
    function test_ssoProvidersAreOffered_data() {
        return [
            { tag: "two providers", providers: [{ id: "21", name: "Корпоративный каталог" },
                                                { id: "22", name: "Вход для партнёров" }] },
            { tag: "none", providers: [] },
        ]
    }

    function test_ssoProvidersAreOffered(data) {
        const page = createPage()
        LoginForm.ssoProvidersOffered(data.providers)
        const step = child(page, "ssoProvidersStep")
        tryCompare(step, "visible", true)
        verify(!child(page, "loginField").visible)
        const hint = child(page, "ssoProvidersHint")
        verify(hint.text.indexOf(data.providers.length > 0 ? "Выберите" : "не настроен") >= 0,
               hint.text)
        const shown = []
        const stack = [step]
        while (stack.length > 0) {
            const item = stack.pop()
            if (item.objectName === "ssoProvider")
                shown.push(item)
            for (let i = 0; i < item.children.length; ++i)
                stack.push(item.children[i])
        }
        compare(shown.length, data.providers.length)
        for (const provider of data.providers)
            verify(shown.some(button => button.Accessible.name === provider.name), provider.name)
        if (data.providers.length > 0) {
            mouseClick(shown.find(button => button.text === data.providers[1].name))
            verify(child(page, "browserStep").visible)
            return
        }
        const cancelled = signalSpy.createObject(test, { target: LoginForm,
                                                         signalName: "cancelled" })
        mouseClick(child(page, "ssoProvidersBack"))
        compare(cancelled.count, 1)
        tryCompare(child(page, "loginField"), "visible", true)
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
