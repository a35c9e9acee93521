import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Glue
import Solvek.Demo
import Solvek.MainWindow
import Solvek.Settings
import Solvek.Settings.Components
import Solvek.Settings.Pages
import Kavro.Utils

// The Settings tab over the stand-in settings, signed out: its choosers, the Calls page's
// SIP parameters and the guard that keeps the user on a page with invalid input.
TestCase {
    id: testCase

    name: "Settings"
    when: windowShown
    width: 1000
    height: 800
    visible: true

    Component {
        id: tabComponent

        SettingsPage {
            anchors.fill: parent
        }
    }

    function createTab() {
        const tab = createTemporaryObject(tabComponent, testCase)
        verify(tab)
        waitForRendering(tab)
        return tab
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, "no " + name)
        return found
    }

    function clickShown(item) {
        tryVerify(() => item.visible && item.width > 0)
        mouseClick(item)
    }

    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        if (text === "")
            keyClick(Qt.Key_Delete)
        else
            keySequence(text)
    }

    function test_signedOutShowsThePagesWithoutAnAccount_data() {
        return [
            { tag: "General", name: "settingsGeneral", shown: true },
            { tag: "Calls", name: "settingsCalls", shown: true },
            { tag: "Network", name: "settingsNetwork", shown: true },
            { tag: "Help", name: "settingsSupport", shown: true },
            { tag: "About", name: "settingsAbout", shown: true },
            { tag: "Profile", name: "settingsProfile", shown: false },
            { tag: "Sound", name: "settingsSound", shown: false },
            { tag: "Chats", name: "settingsChats", shown: false }
        ]
    }

    function test_signedOutShowsThePagesWithoutAnAccount(data) {
        const tab = createTab()
        verify(!tab.handler.initialized)
        compare(tab.handler.openedTab, SettingsTab.General)
        compare(tab.title, "Назад")
        compare(child(tab, data.name).visible, data.shown)
    }

    function test_aChooserOpensItsPage() {
        const tab = createTab()
        const calls = child(tab, "settingsCalls")
        compare(calls.Accessible.name, "Звонки")
        clickShown(calls)
        compare(tab.handler.openedTab, SettingsTab.Calls)
        compare(child(tab, "settingsPages").currentIndex, 4)
        verify(calls.checked)
        compare(tab.subtitle, "Звонки")
        // Signed out, the Calls page opens on its SIP parameters.
        verify(child(tab, "staticPortRadio").visible)
        verify(!child(tab, "useStunSwitch").visible)
    }

    function test_anInvalidPortKeepsTheUserUntilCancelled() {
        const tab = createTab()
        clickShown(child(tab, "settingsCalls"))
        const page = child(tab, "callsSettingsPage")
        clickShown(child(tab, "staticPortRadio"))
        verify(page.handler.staticPortType)
        const port = child(tab, "staticPortField")
        const stored = port.text
        typeInto(port, "")
        tryCompare(page.handler, "staticPortError", true)
        verify(child(tab, "localPortError").visible)
        compare(ErrorGlue.hasErrors, true)

        // Another chooser leaves the Calls page open and shows why.
        clickShown(child(tab, "settingsGeneral"))
        compare(tab.handler.openedTab, SettingsTab.Calls)
        const dialog = child(page, "settingsErrorDialog")
        tryCompare(dialog, "opened", true)

        // "ОК" leaves the input to correct; "Отмена" rolls it back.
        clickShown(child(dialog, "settingsErrorOk"))
        tryCompare(dialog, "visible", false)
        verify(page.handler.staticPortError)
        clickShown(child(tab, "settingsGeneral"))
        tryCompare(dialog, "opened", true)
        clickShown(child(dialog, "settingsErrorCancel"))
        tryCompare(dialog, "visible", false)
        verify(!page.handler.hasErrors)
        compare(port.text, stored)
        compare(ErrorGlue.hasErrors, false)

        clickShown(child(tab, "settingsGeneral"))
        compare(tab.handler.openedTab, SettingsTab.General)
        page.handler.staticPortType = false
    }

    // Another tab of the window is refused too, with the open page's dialog.
    function test_anInvalidPortKeepsTheWindowOnSettings() {
        const tab = createTab()
        const before = MainWindowHandler.pageType
        MainWindowHandler.setPageByUser(Settings.MainWindowTab_Settings)
        clickShown(child(tab, "settingsCalls"))
        const page = child(tab, "callsSettingsPage")
        clickShown(child(tab, "staticPortRadio"))
        const port = child(tab, "staticPortField")
        typeInto(port, "")
        for (const digit of "80")
            keyClick(digit)
        tryCompare(port, "text", "80")
        tryCompare(ErrorGlue, "hasErrors", true)

        MainWindowHandler.setPageByUser(Settings.MainWindowTab_Contacts)
        compare(MainWindowHandler.pageType, Settings.MainWindowTab_Settings)
        const dialog = child(page, "settingsErrorDialog")
        tryCompare(dialog, "opened", true)
        clickShown(child(dialog, "settingsErrorCancel"))
        tryCompare(dialog, "visible", false)
        verify(!ErrorGlue.hasErrors)
        MainWindowHandler.setPageByUser(before)
        compare(MainWindowHandler.pageType, before)
        page.handler.staticPortType = false
    }

    function test_theDtmfChoiceShowsThePayloadOnlyForRfc2833() {
        const tab = createTab()
        const page = child(tab, "callsSettingsPage")
        tab.handler.openedTab = SettingsTab.Calls
        page.signedIn = true
        page.openAdvanced()
        const payload = child(tab, "payloadField")
        const combo = child(tab, "dtmfCombo")
        compare(combo.currentIndex, 0)
        verify(payload.visible)
        page.handler.dtmfType = DtmfType.Inband
        compare(combo.currentIndex, 1)
        verify(!payload.visible)
        // INFO is not offered: it reads as RFC2833 and asks for nothing.
        page.handler.dtmfType = DtmfType.Info
        compare(combo.currentIndex, 0)
        verify(!page.handler.payloadError)
        page.handler.dtmfType = DtmfType.RFC2833
    }

    Component {
        id: chatPageComponent

        ChatSettingsPage {
            anchors.fill: parent
        }
    }

    function test_theChatsPageWritesItsHandler() {
        const page = createTemporaryObject(chatPageComponent, testCase)
        verify(page)
        const combo = child(page, "sendingKeyCombo")
        compare(combo.currentIndex, page.handler.sendingType)
        page.handler.sendingType = ChatSendingType.Enter
        combo.activated(1)
        compare(page.handler.sendingType, ChatSendingType.CtrlPlusEnter)
        page.handler.sendingType = ChatSendingType.Enter
        compare(combo.currentIndex, 0)

        // Asking for a folder each time leaves no fixed folder to change or open.
        const ask = page.handler.askForFolder
        page.handler.askForFolder = true
        verify(!child(page, "changeFolderButton").enabled)
        verify(!child(page, "openFolderButton").enabled)
        page.handler.askForFolder = false
        verify(child(page, "changeFolderButton").enabled)
        page.handler.askForFolder = ask
        verify(child(page, "downloadFolderField").text !== "")

        // The link previews have their switch here, and it writes the setting.
        const previews = child(page, "linkPreviewsSwitch")
        const shown = page.handler.linkPreviews
        compare(previews.checked, shown)
        clickShown(previews)
        tryCompare(page.handler, "linkPreviews", !shown)
        clickShown(previews)
        tryCompare(page.handler, "linkPreviews", shown)

        clickShown(child(page, "markAllSeenButton"))
        const dialog = child(page, "markAllSeenDialog")
        tryCompare(dialog, "opened", true)
        compare(dialog.text, "Все чаты и звонки будут помечены как просмотренные.")
        clickShown(child(dialog, "markAllSeenDialogCancel"))
        tryCompare(dialog, "visible", false)
    }

    Component {
        id: soundPageComponent

        SoundSettingsPage {
            anchors.fill: parent
            signedIn: true
        }
    }

    function codecNames(page) {
        const names = []
        for (let row = 0; row < page.codecs.count; ++row)
            names.push(page.codecs.data(page.codecs.get(row), "name"))
        return names
    }

    function test_theCodecListChecksAndDrags() {
        const page = createTemporaryObject(soundPageComponent, testCase)
        verify(page)
        tryCompare(page.codecs, "count", 3)
        // The codecs stand at the end of the page.
        // Once laid out: the page is only then as tall as it will be.
        const flick = child(page, "soundScroll").contentItem
        waitForRendering(page)
        flick.contentY = Math.max(0, flick.contentHeight - flick.height)
        waitForRendering(page)
        const opus = child(page, "codecCheck_OPUS")
        verify(opus.checked)
        clickShown(opus)
        tryCompare(opus, "checked", false)
        compare(page.codecs.data(page.codecs.get(0), "priority"), 0)

        // The last row dragged to the top goes first.
        const handle = child(page, "codecDrag_G.729")
        waitForRendering(handle)
        mouseDrag(handle, handle.width / 2, handle.height / 2, 0, -2.2 * handle.parent.height)
        tryVerify(() => codecNames(page)[0] === "G.729")
        compare(page.codecs.data(page.codecs.get(0), "priority"), 2)

        // Back to the stored defaults for the other tests.
        page.codecs.checkItem(codecNames(page).indexOf("OPUS"), true)
        page.codecs.move(codecNames(page).indexOf("OPUS"), 0)
        page.codecs.move(codecNames(page).indexOf("G.729"), 2)
        page.codecs.recalculatePriority()
        compare(codecNames(page)[0], "OPUS")
    }

    function test_systemLevelsOrWhyNot() {
        const page = createTemporaryObject(soundPageComponent, testCase)
        verify(page)
        const media = page.handler.media
        const available = media !== null && media.systemLevelsAvailable
        // Without a sound server the page says so in place of sliders that would do nothing.
        compare(child(page, "systemLevelsMissing").visible, !available)
        compare(child(page, "systemVolume").visible, available)
        compare(child(page, "micBoost").visible, available)
        verify(child(page, "systemLevelsMissing").text.length > 0)
    }

    // Other applications' level during a call is set on the Sound page, from the slider or
    // its two ends, and kept in the profile: the page made again shows it.
    function test_otherApplicationsVolumeDuringCalls() {
        const page = createTemporaryObject(soundPageComponent, testCase)
        const volume = page.otherAppVolume
        const stored = volume.volume
        volume.volume = 10
        const block = child(page, "otherAppVolume")
        verify(block.visible)
        const slider = child(page, "otherAppVolumeLevel")
        compare(slider.value, 10)
        compare(slider.Accessible.name, "Громкость прочих приложений при звонке")
        slider.forceActiveFocus()
        keyClick(Qt.Key_Right)
        compare(volume.volume, 11)
        clickShown(child(page, "otherAppVolumeFull"))
        compare(volume.volume, 100)
        compare(slider.value, 100)
        clickShown(child(page, "otherAppVolumeMute"))
        compare(volume.volume, 0)
        const again = createTemporaryObject(soundPageComponent, testCase)
        compare(child(again, "otherAppVolumeLevel").value, 0)
        volume.volume = stored
    }

    Component {
        id: sipPageComponent

        SipSettingsPage {
            anchors.fill: parent
            signedIn: true
        }
    }

    function lineNames(lines) {
        const names = []
        for (let row = 0; row < lines.count; ++row)
            names.push(lines.data(lines.get(row), "name"))
        return names
    }

    // Rows by their place before the drag. A row dropped on a row below goes before it,
    // except on the next one, which it swaps with; dropped on a row above, it takes its place.
    function test_lineRowsMoveByTheirHandle_data() {
        return [
            { tag: "first onto the last", from: 0, onto: 2, order: [1, 0, 2] },
            { tag: "first onto the next", from: 0, onto: 1, order: [1, 0, 2] },
            { tag: "last onto the first", from: 2, onto: 0, order: [2, 0, 1] },
            { tag: "last onto the middle", from: 2, onto: 1, order: [0, 2, 1] },
            { tag: "onto its own row", from: 1, onto: 1, order: [0, 1, 2] }
        ]
    }

    function test_lineRowsMoveByTheirHandle(data) {
        verify(DemoChatProfile.signIn())
        DemoChatProfile.rightsGranted = true
        const page = createTemporaryObject(sipPageComponent, testCase)
        tryCompare(page.lines, "count", 3)
        // The handle shows the order instead while calls go to the lines in turn.
        if (page.lines.schemeType === SchemeType.Line)
            page.lines.schemeType = SchemeType.All
        waitForRendering(page)
        const before = lineNames(page.lines)

        const handle = child(page, "phoneLineDrag_" + data.from)
        const target = child(page, "phoneLine_" + data.onto)
        tryVerify(() => handle.text === "⋮⋮" && target.enabled)
        const dy = target.mapToItem(handle, 0, target.height / 2).y - handle.height / 2
        // From the page, which stays put while the row follows the pointer.
        const start = handle.mapToItem(page, handle.width / 2, handle.height / 2)
        const expected = data.order.map(row => before[row])
        const reloaded = createTemporaryObject(signalSpyComponent, testCase,
                                               { target: page.lines, signalName: "modelReset" })
        // The row follows the pointer from where the drag starts, past the threshold.
        const lead = Math.sign(dy) * (Qt.styleHints.startDragDistance + 1)
        mousePress(page, start.x, start.y)
        mouseMove(page, start.x, start.y + lead)
        mouseMove(page, start.x, start.y + lead + dy / 2)
        mouseMove(page, start.x, start.y + lead + dy)
        mouseRelease(page, start.x, start.y + lead + dy)
        const names = () => JSON.stringify(lineNames(page.lines))
        tryVerify(() => names() === JSON.stringify(expected))
        // The row itself returns to its place in the column.
        compare(handle.parent.y, 0)
        // A move reaches the service, whose answer keeps the new order.
        if (data.from !== data.onto) {
            tryVerify(() => reloaded.count > 0, 10000)
            compare(names(), JSON.stringify(expected))
        }
        DemoChatProfile.rightsGranted = false
    }

    Component {
        id: aboutPageComponent

        AboutSettingsPage {
            anchors.fill: parent
        }
    }

    function test_theAboutPageShowsTheUpdateState_data() {
        return [
            { tag: "current", state: 0, text: "Вы пользуетесь актуальной версией приложения",
              button: "Проверить", enabled: true },
            { tag: "checking", state: 1, text: "Проверка новой версии", button: "Проверка...",
              enabled: false },
            { tag: "newer", state: 2, text: "Доступна новая версия 9.9.9", button: "Обновить",
              enabled: true }
        ]
    }

    Component {
        id: updaterComponent

        Updater {}
    }

    // Over the demo's update service: a check asked of it runs until an answer comes, and
    // the channel's offer is a newer version.
    function test_theAboutPageShowsTheUpdateState(data) {
        const updater = createTemporaryObject(updaterComponent, testCase)
        if (data.state === UpdateVersionState.In_Process)
            updater.checkUpdateVersion()
        if (data.state === UpdateVersionState.Version_Available)
            TestUpdates.offer("9.9.9")
        tryCompare(updater, "updateVersionState", data.state)
        const page = createTemporaryObject(aboutPageComponent, testCase, { updater: updater })
        compare(child(page, "aboutVersion").text, "Z.Erorov 5.15.1")
        compare(child(page, "aboutUpdateState").text, data.text)
        const button = child(page, "checkUpdateButton")
        compare(button.text, data.button)
        compare(button.enabled, data.enabled)
    }

    Component {
        id: dataPageComponent

        DataControlSettingsPage {
            anchors.fill: parent
        }
    }

    function test_deletingNeedsAChoiceAndAnAnswer() {
        const page = createTemporaryObject(dataPageComponent, testCase)
        verify(page)
        const button = child(page, "deleteDataButton")
        verify(!button.enabled)
        clickShown(child(page, "cleanCallsCheck"))
        verify(page.handler.taskCleanCallsHistory)
        tryCompare(button, "enabled", true)
        clickShown(button)
        const dialog = child(page, "deleteDataDialog")
        tryCompare(dialog, "opened", true)
        compare(dialog.text, "Данные будут удалены без возможности восстановления")
        clickShown(child(dialog, "deleteDataDialogCancel"))
        tryCompare(dialog, "visible", false)
        verify(page.handler.taskCleanCallsHistory)
    }

    function test_aProxyWithoutAPortKeepsTheUserUntilCancelled() {
        const tab = createTab()
        clickShown(child(tab, "settingsNetwork"))
        const page = child(tab, "networkSettingsPage")
        verify(!page.handler.proxyEnabled)
        verify(!child(page, "proxyHostField").enabled)
        clickShown(child(page, "proxyEnabledSwitch"))
        tryCompare(page.handler, "proxyEnabled", true)
        verify(page.handler.hostError && page.handler.portError)
        compare(ErrorGlue.hasErrors, true)
        const host = child(page, "proxyHostField")
        host.forceActiveFocus()
        for (const character of "proxy.example")
            keyClick(character)
        tryCompare(page.handler, "hostError", false)
        verify(page.handler.portError)
        compare(child(page, "proxyPasswordField").echoMode, TextInput.Password)

        clickShown(child(tab, "settingsGeneral"))
        compare(tab.handler.openedTab, SettingsTab.Network)
        const dialog = child(page, "settingsErrorDialog")
        tryCompare(dialog, "opened", true)
        clickShown(child(dialog, "settingsErrorCancel"))
        tryCompare(dialog, "visible", false)
        verify(!page.handler.proxyEnabled)
        compare(child(page, "proxyHostField").text, "")
        compare(ErrorGlue.hasErrors, false)
        clickShown(child(tab, "settingsGeneral"))
        compare(tab.handler.openedTab, SettingsTab.General)
    }

    Component {
        id: generalPageComponent

        GeneralSettingsPage {
            anchors.fill: parent
            signedIn: true
        }
    }

    function test_theRenderingWaitsForTheRestartAnswer_data() {
        return [
            { tag: "no", button: "renderingRestartDialogCancel", stored: false },
            { tag: "yes", button: "renderingRestartDialogConfirm", stored: true }
        ]
    }

    function test_theRenderingWaitsForTheRestartAnswer(data) {
        const page = createTemporaryObject(generalPageComponent, testCase)
        verify(page)
        const before = page.handler.renderingType
        const combo = child(page, "renderingCombo")
        compare(combo.currentIndex, 0)
        combo.activated(2)
        const dialog = child(page, "renderingRestartDialog")
        tryCompare(dialog, "opened", true)
        compare(page.handler.renderingType, before)
        compare(combo.currentIndex, 0)
        clickShown(child(dialog, data.button))
        tryCompare(dialog, "visible", false)
        compare(page.handler.renderingType, data.stored ? Settings.RenderingOption.Software : before)
        compare(combo.currentIndex, data.stored ? 2 : 0)
        page.handler.renderingType = before
    }

    function test_theGeneralPageFollowsItsHandler() {
        const page = createTemporaryObject(generalPageComponent, testCase)
        verify(page)
        // Starting minimised needs starting with the system.
        compare(child(page, "minimizeOnAutoStartSwitch").enabled, page.handler.launchOnStart)
        // The protocols follow the links switch; every one the client handles is listed.
        tryVerify(() => findChild(page, "protocolCheck_tel") !== null)
        const tel = child(page, "protocolCheck_tel")
        const links = page.handler.clickToCall
        page.handler.clickToCall = false
        verify(!tel.enabled)
        page.handler.clickToCall = true
        verify(tel.enabled)
        page.handler.clickToCall = links
        // The confirmations show only signed in.
        verify(child(page, "confirm_appExit").visible)
        page.signedIn = false
        verify(!child(page, "confirm_appExit").visible)
        compare(child(page, "languageCombo").count, 1)
    }

    Component {
        id: notificationsPageComponent

        NotificationsSettingsPage {
            anchors.fill: parent
            signedIn: true
            current: true
        }
    }

    function test_anInvalidDigestAddressHoldsTheNotificationsPage() {
        const page = createTemporaryObject(notificationsPageComponent, testCase)
        waitForRendering(page)
        const field = child(page, "emailField")
        verify(!field.enabled)
        page.handler.emailNotificationPeriodIndex = EmailNotificationPeriod.EveryWeek
        tryVerify(() => field.enabled)
        field.forceActiveFocus()
        for (const character of "a@mail")
            keyClick(character)
        tryCompare(page.handler, "hasErrors", true)
        compare(ErrorGlue.hasErrors, true)
        verify(!page.handler.emailError)

        page.showErrorDialog()
        compare(page.handler.emailError, true)
        const dialog = child(page, "settingsErrorDialog")
        tryCompare(dialog, "opened", true)
        clickShown(child(dialog, "settingsErrorCancel"))
        tryCompare(page.handler, "hasErrors", false)
        compare(page.handler.emailNotificationPeriodIndex, EmailNotificationPeriod.TurnOff)
        compare(field.text, "")
        compare(ErrorGlue.hasErrors, false)
    }

    function test_aRingtoneIsChosenOnItsSubPage() {
        const page = createTemporaryObject(notificationsPageComponent, testCase)
        waitForRendering(page)
        clickShown(child(page, "ringtoneChoose"))
        clickShown(child(page, "ringtone_3"))
        compare(page.ringtones.currentRingtonIndex, 3)
        compare(page.ringtones.currentRingoteName, "Classica")
        clickShown(child(page, "ringtonesBack"))
        tryVerify(() => child(page, "ringtoneChoose").visible)
    }

    Component {
        id: ticketsPageComponent

        SupportTicketsSettingsPage {
            anchors.fill: parent
        }
    }

    // Files dropped on a ticket (or pasted) open the send-files dialog with the input's text as
    // their comment; leaving the dialog keeps the text, sending takes it.
    function test_filesForATicketOpenTheSendFilesDialog() {
        const page = createTemporaryObject(ticketsPageComponent, testCase)
        verify(page)
        const messages = child(page, "ticketMessages")
        const dialog = child(page, "ticketFilesDialog")
        const input = child(page, "ticketInput")
        input.text = "see attached"
        const file = TestFiles.writeText("log.txt", "lines\n")
        messages.drop([file])
        tryCompare(dialog, "opened", true)
        compare(dialog.selectedFiles.map(String), [String(file)])
        compare(dialog.commentInput.handler.getUnicodeText(), "see attached")
        clickShown(child(dialog, "sendFilesCancel"))
        tryCompare(dialog, "opened", false)
        compare(input.text, "see attached")

        messages.drop([file])
        tryCompare(dialog, "opened", true)
        clickShown(child(dialog, "sendFilesSend"))
        tryCompare(dialog, "opened", false)
        compare(input.text, "")
    }

    Component {
        id: supportPageComponent

        SupportSettingsPage {
            anchors.fill: parent
            signedIn: true
        }
    }

    function test_theReportNeedsAReason_data() {
        return [
            { tag: "call problem", reason: ReportReasons.CallProblem, callProblem: true,
              hint: "Перед обращением в техническую поддержку" },
            { tag: "no connection", reason: ReportReasons.NoConnectionToServer,
              callProblem: false, hint: "Перейдите в настройки SIP" },
            { tag: "bad connection", reason: ReportReasons.BadConnection, callProblem: true,
              hint: "Подробнее" },
            { tag: "other", reason: ReportReasons.Other, callProblem: false, hint: "" }
        ]
    }

    function test_theReportNeedsAReason(data) {
        const page = createTemporaryObject(supportPageComponent, testCase)
        verify(page)
        const dialog = child(page, "reportDialog")
        const accepted = createTemporaryObject(signalSpyComponent, testCase,
                                               { target: dialog, signalName: "reportAccepted" })
        page.reportProblem()
        tryCompare(dialog, "opened", true)
        const next = child(dialog, "reportNext")
        const combo = child(dialog, "reportReason")
        compare(combo.currentIndex, ReportReasons.Default)
        verify(!next.enabled)
        verify(!child(dialog, "reportHint").visible)

        combo.currentIndex = data.reason
        combo.activated(data.reason)
        verify(next.enabled)
        const hint = data.hint ?? ""
        compare(child(dialog, "reportHint").visible, hint !== "")
        if (hint !== "") {
            verify(child(dialog, "reportHintText").text.indexOf(hint) >= 0)
            // A screen reader hears the words, not the markup.
            const name = child(dialog, "reportHintText").Accessible.name
            verify(name.indexOf(hint) >= 0 && !/[<>]/.test(name), name)
        }
        else
            compare(dialog.hint, "")
        clickShown(next)
        tryCompare(dialog, "visible", false)
        compare(accepted.count, 1)
        compare(accepted.signalArguments[0][0], data.callProblem)

        // Opened again, the dialog asks afresh.
        page.reportProblem()
        tryCompare(dialog, "opened", true)
        compare(combo.currentIndex, ReportReasons.Default)
        verify(!next.enabled)
        clickShown(child(dialog, "reportCancel"))
        tryCompare(dialog, "visible", false)
        compare(accepted.count, 1)
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }

    function test_helpLinksLeadToTheirPages() {
        const tab = createTab()
        clickShown(child(tab, "settingsSupport"))
        compare(tab.handler.openedTab, SettingsTab.Support)
        tab.signedIn = true
        const page = child(tab, "supportSettingsPage")
        clickShown(child(page, "supportQuestion2"))
        const answer = child(page, "supportAnswer")
        tryVerify(() => answer.visible)
        verify(answer.text.indexOf("href=\"sound\"") >= 0)
        answer.linkActivated("sound")
        compare(tab.handler.openedTab, SettingsTab.Sound)

        // The report's hint about the SIP port leads to the Calls page and closes the dialog.
        tab.handler.openedTab = SettingsTab.Support
        page.reportProblem()
        const dialog = child(page, "reportDialog")
        tryCompare(dialog, "opened", true)
        child(dialog, "reportReason").currentIndex = ReportReasons.NoConnectionToServer
        child(dialog, "reportHintText").linkActivated("settings_sip")
        tryCompare(dialog, "visible", false)
        compare(tab.handler.openedTab, SettingsTab.Calls)
        tab.signedIn = false
    }

    function test_theTicketPageFollowsTheAccountsRight() {
        const tab = createTab()
        tab.signedIn = true
        const support = child(tab, "supportSettingsPage")
        // The choosers are made again when one of them comes or goes.
        verify(!support.handler.showBpm)
        verify(!child(tab, "settingsHelp").visible)
        support.handler.showBpm = true
        tryVerify(() => child(tab, "settingsHelp").visible)
        tab.handler.openedTab = SettingsTab.Help

        // Losing the right closes the open ticket page.
        support.handler.showBpm = false
        compare(tab.handler.openedTab, SettingsTab.General)
        tryVerify(() => !child(tab, "settingsHelp").visible)
        tab.signedIn = false
    }

    Component {
        id: occupiedDialogComponent

        OccupiedUntilDialog {
            width: 360
        }
    }

    function test_doNotDisturbUntilALaterMoment() {
        const dialog = createTemporaryObject(occupiedDialogComponent, testCase)
        const chosen = createTemporaryObject(signalSpyComponent, testCase,
                                             { target: dialog, signalName: "chosenMoment" })
        dialog.open()
        tryCompare(dialog, "opened", true)
        const done = child(dialog, "occupiedDone")
        // It starts at the current minute, which is not later than the opening.
        const now = dialog.openedAt
        compare(child(dialog, "occupiedHours").value, now.getHours())
        compare(child(dialog, "occupiedMinutes").value, now.getMinutes())
        verify(!done.enabled)

        const tomorrow = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1)
        dialog.chosenDay = tomorrow
        compare(child(dialog, "occupiedDate").text, Qt.formatDate(tomorrow, "dd.MM.yyyy"))
        verify(done.enabled)
        clickShown(done)
        tryCompare(dialog, "visible", false)
        compare(chosen.count, 1)
        const moment = chosen.signalArguments[0][0]
        compare(moment.getDate(), tomorrow.getDate())
        compare(moment.getHours(), now.getHours())

        // Opened again, it starts afresh from now.
        dialog.open()
        tryCompare(dialog, "opened", true)
        verify(!done.enabled)
        clickShown(child(dialog, "occupiedCancel"))
        tryCompare(dialog, "visible", false)
        compare(chosen.count, 1)
    }

    function test_theWindowOpensPagesAndTheReport() {
        const tab = createTab()
        UiGlue.settingsTabPageOpened(SettingsTab.Network)
        compare(tab.handler.openedTab, SettingsTab.Network)
        UiGlue.activateReport()
        compare(tab.handler.openedTab, SettingsTab.Support)
        const dialog = child(child(tab, "supportSettingsPage"), "reportDialog")
        tryCompare(dialog, "opened", true)
        clickShown(child(dialog, "reportCancel"))
        tryCompare(dialog, "visible", false)
    }

    function test_aTicketFromElsewhereOpensOnTheTicketsPage() {
        const tab = createTab()
        tab.signedIn = true
        const tickets = child(tab, "supportTicketsSettingsPage")
        const opened = createTemporaryObject(signalSpyComponent, testCase,
                                             { target: tab.handler, signalName: "openedTabChanged" })
        // What the glue's openBpmTicket sends: the tickets page, then the ticket.
        UiGlue.settingsTabPageOpened(SettingsTab.Help)
        UiGlue.openBpmTicketRequested("t-7", "1042")
        // One switch, straight to the tickets page, with the ticket open there.
        compare(opened.count, 1)
        compare(tab.handler.openedTab, SettingsTab.Help)
        verify(tickets.conversationOpen)
        compare(tickets.conversationTitle, "Заявка 1042")
        tab.signedIn = false
    }
}
