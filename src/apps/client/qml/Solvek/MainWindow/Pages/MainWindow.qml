import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Glue
import Kavro.Theme
import Kavro.Utils
import Solvek.Core
import Solvek.Login.Pages
import Solvek.MainWindow
import Solvek.Onboarding
import Solvek.Onboarding.Pages
import Solvek.Settings
import Solvek.Contacts.Components as Contacts

// The main page: the navigation rail and the page the main-window handler shows (the login
// page while signed out). The feature pages fill the tabs; until they do, a tab shows what
// it will hold.
Item {
    id: page

    readonly property string headerText: MainWindowHandler.headerText
    // Tabs of the rail, top to bottom; the last one stands at the bottom.
    readonly property var railTabs: [
        { page: Settings.MainWindowTab_History, icon: "icons/chat", title: qsTr("Чаты"),
          name: "railChats", needsChat: true, badge: "chat" },
        { page: Settings.MainWindowTab_Contacts, icon: "icons/contacts", title: qsTr("Контакты"),
          name: "railContacts", needsChat: false, badge: "" },
        { page: Settings.MainWindowTab_CallLog, icon: "icons/call-log", title: qsTr("Звонки"),
          name: "railCallLog", needsChat: false, badge: "callLog" },
        { page: Settings.MainWindowTab_Conferences, icon: "icons/meetings", title: qsTr("Встречи"),
          name: "railMeetings", needsChat: false, badge: "" },
        { page: Settings.MainWindowTab_Dialer, icon: "icons/dialpad",
          title: qsTr("Набор номера"), name: "railDialer", needsChat: false, badge: "" },
        { page: Settings.MainWindowTab_AutoAttendant, icon: "icons/auto-attendant",
          title: qsTr("Автосекретарь"), name: "railAutoAttendant", needsChat: false, badge: "" }
    ]
    readonly property string dialerUrl: "qrc:/qml/Solvek/Dialer/DialerTab.qml"
    readonly property string contactsUrl: "qrc:/qml/Solvek/Contacts/Pages/ContactTab.qml"
    // The window's update state; the pages with an update box of their own are handed it.
    readonly property Updater updater: windowUpdater
    readonly property string callLogUrl: "qrc:/qml/Solvek/CallLog/CallLogTab.qml"
    // Loaded by address: the tabs are typed only as far as the window needs them.
    readonly property var callLogTab: callLogLoader.item
    // A call a chat asked to show ({ sid, day }) until the history tab is loaded.
    property var pendingCall: null
    readonly property string chatsUrl: "qrc:/qml/Solvek/Chat/Pages/ChatTab.qml"
    readonly property string settingsUrl: "qrc:/qml/Solvek/Settings/Pages/SettingsPage.qml"

    signal hide

    // The rail's badge texts: "" for nothing, the count up to 9, "!" from 10.
    /// Shows one call of the history, given by its message id and day: the history tab is
    /// loaded and shown first, then the call is looked for.
    function openCallLog(sid: string, day: date) {
        page.pendingCall = { sid: sid, day: day }
        callLogLoader.active = true
        MainWindowHandler.setPageByUser(Settings.MainWindowTab_CallLog)
        page.showPendingCall()
    }

    function showPendingCall() {
        if (!page.pendingCall || callLogLoader.status !== Loader.Ready)
            return
        const call = page.pendingCall
        page.pendingCall = null
        page.callLogTab.openCall(call.sid, call.day)
    }

    function badgeOf(kind: string): string {
        if (kind === "chat")
            // Qt 6.4's qmllint cannot see the counters' members through their foreign declarations.
            return NotificationCounters.chat.counter // qmllint disable
        if (kind === "callLog")
            return NotificationCounters.callLog.counter // qmllint disable
        if (kind === "mcc")
            return NotificationCounters.mcc.counter // qmllint disable
        return ""
    }
    signal toggleFullscreen(bool on)
    signal showFps(bool enabled)
    // The client has no web views to inspect: nothing listens yet.
    signal showDevTools(bool enabled)

    Rectangle {
        id: rail

        visible: MainWindowHandler.loggedIn
        width: visible ? Theme.scale(64) : 0
        height: parent.height
        color: Theme.colors.sidebar

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: Theme.largeSpacing
            anchors.bottomMargin: Theme.largeSpacing
            spacing: Theme.spacing

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: Theme.largeSpacing
                width: Theme.scale(36)
                height: width
                radius: Theme.largeRadius
                color: Theme.colors.accent

                Text {
                    anchors.centerIn: parent
                    text: "K"
                    color: "white"
                    font: Theme.fonts.title
                }
            }

            Repeater {
                model: page.railTabs

                RailButton {
                    required property var modelData

                    Layout.alignment: Qt.AlignHCenter
                    objectName: modelData.name
                    visible: !modelData.needsChat || MainWindowHandler.chatAvailable
                    iconName: modelData.icon
                    toolTip: modelData.title
                    // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
                    badge: page.badgeOf(modelData.badge) // qmllint disable unqualified
                    checked: MainWindowHandler.pageType === modelData.page
                    onClicked: UiGlue.changeTabByUser(modelData.page)
                }
            }

            // The customer inquiries, while the inquiries' counter says the user has some.
            RailButton {
                Layout.alignment: Qt.AlignHCenter
                objectName: "railTreatments"
                visible: MainWindowHandler.chatAvailable
                    && NotificationCounters.mcc.visible // qmllint disable
                iconName: "icons/treatments"
                toolTip: qsTr("Обращения")
                badge: page.badgeOf("mcc")
                checked: MainWindowHandler.pageType === Settings.MainWindowTab_Treatment
                onClicked: UiGlue.changeTabByUser(Settings.MainWindowTab_Treatment)
                // The tab loads when first shown: the other pages need nothing of it.
                onVisibleChanged: {
                    if (!visible && checked)
                        MainWindowHandler.closeTab()
                }
            }

            // The mailing lists, while the account may send SMS mailings.
            RailButton {
                Layout.alignment: Qt.AlignHCenter
                objectName: "railSms"
                visible: MainWindowHandler.smsAvailable
                iconName: "icons/sms"
                toolTip: qsTr("SMS-рассылки")
                checked: MainWindowHandler.pageType === Settings.MainWindowTab_SmsList
                onClicked: UiGlue.changeTabByUser(Settings.MainWindowTab_SmsList)
            }

            Item {
                Layout.fillHeight: true
            }

            RailButton {
                Layout.alignment: Qt.AlignHCenter
                objectName: "railSettings"
                iconName: "icons/settings"
                toolTip: qsTr("Настройки")
                checked: MainWindowHandler.pageType === Settings.MainWindowTab_Settings
                onClicked: UiGlue.changeTabByUser(Settings.MainWindowTab_Settings)
            }
        }
    }

    ColumnLayout {
        anchors.left: rail.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 0

        ConnectionBanner {
            objectName: "connectionBanner"
            Layout.fillWidth: true
            visible: ConnectionStateHandler.connectionProblem
        }

        // A newer version on the release channel: its button hands over to the updater.
        UpdaterPromo {
            objectName: "updateBanner"
            Layout.fillWidth: true
            visible: MainWindowHandler.loggedIn && windowUpdater.showUpdater
            version: windowUpdater.version
            Accessible.role: Accessible.StatusBar
            Accessible.name: qsTr("Доступна новая версия ") + windowUpdater.version
            onUpdate: windowUpdater.updateVersion()
        }

        // The pages in the order of the handler's currentIndex.
        StackLayout {
            objectName: "pages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: MainWindowHandler.currentIndex

            LoginPage {
                objectName: "loginPage"
                // Under the start picture it takes no keys either.
                enabled: !MainWindowHandler.signingInFromCache
            }
            // The Settings tab (thirteen pages) is made when first shown, and loaded by address
            // so that neither its types nor what they import load before; what the glue asks
            // of it before then is held and handed over once it is made.
            Loader {
                id: settingsLoader

                objectName: "settingsLoader"
                active: false
                source: page.settingsUrl
                onLoaded: page.settingsTabMade()
            }
            Item {
                // The contacts come from their own module, loaded once first opened.
                Loader {
                    id: contactsLoader

                    objectName: "contactsLoader"
                    anchors.fill: parent
                    active: false
                    source: page.contactsUrl
                }

                EmptyTab {
                    anchors.fill: parent
                    visible: contactsLoader.status !== Loader.Ready
                    iconName: "icons/contacts"
                    text: qsTr("Контактов пока нет")
                    hint: qsTr("Сотрудники и личные контакты появятся здесь после входа")
                }
            }
            Item {
                id: conferencesPage

                // The meetings come from their own module, loaded once first shown.
                Loader {
                    id: conferencesLoader

                    objectName: "conferencesLoader"
                    anchors.fill: parent
                    active: false
                    source: "qrc:/qml/Solvek/Conferences/Pages/ConferencesTab.qml"
                }

                EmptyTab {
                    anchors.fill: parent
                    visible: conferencesLoader.status !== Loader.Ready
                    iconName: "icons/meetings"
                    text: qsTr("Конференции")
                    hint: qsTr("Здесь появятся ваши конференции")
                }

                onVisibleChanged: {
                    if (visible)
                        conferencesLoader.active = true
                }
                Component.onCompleted: {
                    if (MainWindowHandler.pageType === Settings.MainWindowTab_Conferences)
                        conferencesLoader.active = true
                }
            }
            Item {
                // The chats come from their own module, loaded once first opened.
                Loader {
                    id: chatsLoader

                    objectName: "chatsLoader"
                    anchors.fill: parent
                    active: false
                    source: page.chatsUrl
                }

                // A meeting that is over opens at its record in the call history.
                Connections {
                    target: chatsLoader.item
                    ignoreUnknownSignals: true

                    function onOpenCallLog(sid: string, day: date) {
                        page.openCallLog(sid, day)
                    }

                    function onMakeCallback(number: string) {
                        page.askCallback(number)
                    }
                }

                EmptyTab {
                    anchors.fill: parent
                    visible: chatsLoader.status !== Loader.Ready
                    iconName: "icons/chat"
                    text: qsTr("Здесь появятся ваши чаты")
                    hint: qsTr("Начните разговор с коллегой или создайте группу")
                }
            }
            Item {
                // The call history comes from its own module, loaded once first opened.
                Loader {
                    id: callLogLoader

                    objectName: "callLogLoader"
                    anchors.fill: parent
                    active: false
                    source: page.callLogUrl
                    onLoaded: page.showPendingCall()
                }

                EmptyTab {
                    anchors.fill: parent
                    visible: callLogLoader.status !== Loader.Ready
                    iconName: "icons/call-log"
                    text: qsTr("История звонков пуста")
                    hint: qsTr("Здесь будут входящие, исходящие и пропущенные звонки")
                }
            }
            Item {
                // The dialer comes from its own module, loaded by address.
                // It holds the calls (their side panel and floating windows): loaded from
                // sign-in to sign-out, so a call that rings finds it on any page.
                Loader {
                    id: dialerLoader

                    objectName: "dialerLoader"
                    anchors.fill: parent
                    active: MainWindowHandler.loggedIn
                    source: page.dialerUrl
                }

                EmptyTab {
                    anchors.fill: parent
                    visible: dialerLoader.status !== Loader.Ready
                    iconName: "icons/dialpad"
                    text: qsTr("Набор номера")
                    hint: qsTr("Позвоните по номеру телефона или SIP-адресу")
                }
            }
            Item {
                // The auto-attendant comes from its own module, loaded once first shown.
                Loader {
                    id: autoAttendantLoader

                    objectName: "autoAttendantLoader"
                    anchors.fill: parent
                    active: false
                    source: "qrc:/qml/Solvek/AutoAttendant/Pages/AutoAttendantTab.qml"
                }

                EmptyTab {
                    anchors.fill: parent
                    visible: autoAttendantLoader.status !== Loader.Ready
                    iconName: "icons/auto-attendant"
                    text: qsTr("Автосекретарь")
                    hint: qsTr("Здесь появятся правила автосекретаря")
                }

                onVisibleChanged: {
                    if (visible)
                        autoAttendantLoader.active = true
                }
                Component.onCompleted: {
                    if (MainWindowHandler.pageType === Settings.MainWindowTab_AutoAttendant)
                        autoAttendantLoader.active = true
                }
            }
            Item {
                // The mailing lists come from their own module, loaded once first shown.
                Loader {
                    id: smsLoader

                    objectName: "smsLoader"
                    anchors.fill: parent
                    active: false
                    source: "qrc:/qml/Solvek/SmsLists/Pages/SmsPage.qml"
                    onLoaded: item.updater = windowUpdater // qmllint disable
                }

                // The debug console's switches belong to the window.
                Connections {
                    target: smsLoader.item
                    ignoreUnknownSignals: true

                    function onShowFps(enabled: bool) {
                        page.showFps(enabled)
                    }

                    function onShowDevTools(enabled: bool) {
                        page.showDevTools(enabled)
                    }
                }

                EmptyTab {
                    anchors.fill: parent
                    visible: smsLoader.status !== Loader.Ready
                    iconName: "icons/sms"
                    text: qsTr("SMS-рассылки")
                    hint: qsTr("Здесь появятся ваши рассылки")
                }

                onVisibleChanged: {
                    if (visible)
                        smsLoader.active = true
                }
                Component.onCompleted: {
                    if (MainWindowHandler.pageType === Settings.MainWindowTab_SmsList)
                        smsLoader.active = true
                }
            }
            Item {
                // The customer inquiries come from their own module, loaded once first due.
                Loader {
                    id: treatmentsLoader

                    objectName: "treatmentsLoader"
                    anchors.fill: parent
                    active: false
                    source: "qrc:/qml/Solvek/KCC/Pages/KCCTab.qml"
                    onLoaded: item.updater = windowUpdater // qmllint disable
                }

                EmptyTab {
                    anchors.fill: parent
                    visible: treatmentsLoader.status !== Loader.Ready
                    iconName: "icons/chat"
                    text: qsTr("Обращения")
                    hint: qsTr("Здесь появятся обращения клиентов")
                }

                onVisibleChanged: {
                    if (visible)
                        treatmentsLoader.active = true
                }
            }
            Loader {
                id: onboardingLoader

                objectName: "onboardingLoader"
                active: false
                sourceComponent: OnboardingPage {
                    microphones: MicrophoneModel {}
                    speakers: SpeakerModel {}
                    onMakeFirstCall: MainWindowHandler.setPageByUser(Settings.MainWindowTab_Dialer)
                    onSkip: MainWindowHandler.setPageByUser(MainWindowHandler.chatAvailable
                        ? Settings.MainWindowTab_History : Settings.MainWindowTab_Contacts)
                }
            }
            // The video-meetings section of earlier versions, which leads to the meetings.
            Loader {
                objectName: "videoConferencesLoader"
                active: MainWindowHandler.pageType === Settings.MainWindowTab_VideoConferences
                source: "qrc:/qml/Solvek/Conferences/Pages/VideoConferencesPage.qml"
            }
        }
    }

    // The glue's requests for the Settings tab, in order, until the tab is made; a sign-in or
    // a sign-out drops them, as it returns a made tab to its first page.
    property var heldSettingsRequests: []

    function holdSettingsRequest(request: var) {
        page.heldSettingsRequests = page.heldSettingsRequests.concat([request])
    }

    function settingsTabMade() {
        // Loaded by address: typed only as far as the window needs it.
        const tab = settingsLoader.item
        const requests = page.heldSettingsRequests
        page.heldSettingsRequests = []
        if (!tab)
            return
        tab.objectName = "settingsTab"
        tab.updater = windowUpdater // qmllint disable
        requests.forEach(request => request(tab))
    }

    Connections {
        target: UiGlue
        enabled: settingsLoader.status !== Loader.Ready

        function onSettingsTabPageOpened(tab: int) {
            page.holdSettingsRequest(settings => settings.openPage(tab))
        }

        function onReportActivated() {
            page.holdSettingsRequest(settings => settings.reportProblem())
        }

        function onOpenBpmTicketRequested(ticketId: string, number: string) {
            page.holdSettingsRequest(settings => settings.openTicket(ticketId, number))
        }
    }

    Connections {
        target: MainWindowHandler

        function onLoggedInChanged() {
            page.heldSettingsRequests = []
        }

        function onPageTypeChanged() {
            if (MainWindowHandler.pageType === Settings.MainWindowTab_Settings)
                settingsLoader.active = true
            else if (MainWindowHandler.pageType === Settings.MainWindowTab_Contacts)
                contactsLoader.active = true
            else if (MainWindowHandler.pageType === Settings.MainWindowTab_CallLog)
                callLogLoader.active = true
            else if (MainWindowHandler.pageType === Settings.MainWindowTab_Onboard)
                onboardingLoader.active = true
            else if (MainWindowHandler.pageType === Settings.MainWindowTab_History)
                chatsLoader.active = true
        }

        function onOnboardingClosed() {
            const onboarding = onboardingLoader.item as OnboardingPage
            if (onboarding)
                onboarding.closeOnboarding()
        }

        function onActiveChanged(active: bool) {
            AppTimeCounter.refresh(active)
        }

        function onApplicationAboutToExit() {
            AppTimeCounter.onApplicationAboutToExit()
            // The statistics go before the client: it quits once the tracker finished.
            TrackerServiceGlue.notifyServiceAboutQuiting()
            quitLimit.start()
        }

        function onHideMainWindow() {
            page.hide()
        }
    }

    Component.onCompleted: {
        if (MainWindowHandler.pageType === Settings.MainWindowTab_Settings)
            settingsLoader.active = true
        if (MainWindowHandler.pageType === Settings.MainWindowTab_Onboard)
            onboardingLoader.active = true
        if (MainWindowHandler.pageType === Settings.MainWindowTab_CallLog)
            callLogLoader.active = true
        if (MainWindowHandler.pageType === Settings.MainWindowTab_Contacts)
            contactsLoader.active = true
        if (MainWindowHandler.pageType === Settings.MainWindowTab_History)
            chatsLoader.active = true
    }

    Updater {
        id: windowUpdater
    }

    // Call-backs asked for outside a card (a conference room, a chat): the order dialog opens
    // over the window with the user's own number. Like the window's other questions, it is
    // made when first asked, and then kept.
    Loader {
        id: callbackDialogLoader

        active: false
        sourceComponent: Contacts.CallbackDialog {
            objectName: "mainCallbackDialog"
            onCallback: (phoneNumber, abonentPhoneNumber) => CallUtils.makeCallback(phoneNumber,
                abonentPhoneNumber)
        }
    }

    function askCallback(number: string) {
        callbackDialogLoader.active = true
        const dialog = callbackDialogLoader.item as Contacts.CallbackDialog
        dialog.openWith(CallUtils.getProfileNumber(), number)
    }

    Connections {
        target: CallGlue

        function onMakeCallback(number: string) {
            page.askCallback(number)
        }
    }

    // Opens a question of the window, made on its first asking; one already open stays as it is.
    function ask(question: Loader) {
        question.active = true
        const dialog = question.item as Dialog
        if (!dialog.opened)
            dialog.open()
    }

    // Quitting from the window or the tray asks first while the profile's "Dialogs/AppClose"
    // is on (its settings, shown signed in, say "Выходе из программы").
    function requestExit() {
        const dialogs = ProfileSettings ? ProfileSettings.Dialogs : null
        if (!MainWindowHandler.loggedIn || !dialogs || !dialogs.AppClose) {
            MainWindowHandler.exitApplication()
            return
        }
        // From the tray the window may be hidden: it comes forward with the question.
        UiGlue.activate()
        page.ask(quitDialogLoader)
    }

    Loader {
        id: quitDialogLoader

        active: false

        sourceComponent: Dialog {
            id: quitDialog

            objectName: "quitDialog"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            title: qsTr("Закрыть приложение?")

            CheckBox {
                id: dontAskQuit

                objectName: "quitDontAsk"
                text: qsTr("Больше не спрашивать")
                Accessible.name: text
            }

            footer: RowLayout {
                spacing: Theme.smallSpacing

                Item { Layout.fillWidth: true }
                Button {
                    objectName: "quitConfirm"
                    text: qsTr("ЗАКРЫТЬ")
                    Accessible.name: text
                    highlighted: true
                    onClicked: quitDialog.accept()
                }
                Button {
                    objectName: "quitCancel"
                    text: qsTr("ОТМЕНА")
                    Accessible.name: text
                    onClicked: quitDialog.reject()
                }
            }

            onOpened: dontAskQuit.checked = false
            onAccepted: {
                if (dontAskQuit.checked) {
                    ProfileSettings.Dialogs.setAppClose(false)
                    ProfileSettings.commit("Dialogs")
                }
                MainWindowHandler.exitApplication()
            }
        }
    }

    // The tray's menu; the hub passes its check for updates to the update service.
    UiTrayIcon {
        id: trayIcon

        onRestoreActivated: UiGlue.activate()
        onCloseActivated: page.requestExit()
        Component.onCompleted: trayIcon.show()
    }

    // The unread count on the task-bar or dock entry.
    UiTaskBarButton {}

    Connections {
        target: UiGlue

        function onAppExited() {
            page.requestExit()
        }

        // What the services and the pages ask of the window: the user's own choices go to the
        // handler as such (they stay in its history), the others as a plain switch.
        function onTabChanged(tab: int, byUser: bool) {
            if (byUser)
                MainWindowHandler.setPageByUser(tab)
            else
                MainWindowHandler.pageType = tab
        }

        function onLoggedOut() {
            page.requestLogout()
        }
    }

    // Signing out asks first while the profile's "Dialogs/UserChange" is on.
    function requestLogout() {
        const dialogs = ProfileSettings ? ProfileSettings.Dialogs : null
        if (!MainWindowHandler.loggedIn)
            return
        if (!dialogs || !dialogs.UserChange) {
            MainWindowHandler.logout()
            return
        }
        page.ask(logoutDialogLoader)
    }

    Loader {
        id: logoutDialogLoader

        active: false

        sourceComponent: Dialog {
            id: logoutDialog

            objectName: "logoutDialog"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            title: qsTr("Выйти из аккаунта?")

            CheckBox {
                id: dontAskLogout

                objectName: "logoutDontAsk"
                text: qsTr("Больше не спрашивать")
                Accessible.name: text
            }

            footer: RowLayout {
                spacing: Theme.smallSpacing

                Item { Layout.fillWidth: true }
                Button {
                    objectName: "logoutConfirm"
                    text: qsTr("ВЫЙТИ")
                    Accessible.name: text
                    highlighted: true
                    onClicked: logoutDialog.accept()
                }
                Button {
                    objectName: "logoutCancel"
                    text: qsTr("ОТМЕНА")
                    Accessible.name: text
                    onClicked: logoutDialog.reject()
                }
            }

            onOpened: dontAskLogout.checked = false
            onAccepted: {
                if (dontAskLogout.checked) {
                    ProfileSettings.Dialogs.setUserChange(false)
                    ProfileSettings.commit("Dialogs")
                }
                MainWindowHandler.logout()
            }
        }
    }

    // The account has several SIP lines (or none): the person chooses over any page.
    Connections {
        target: LoginForm

        function onSipLinesOffered(sipIds: var) {
            sipLineDialogLoader.active = true
            const dialog = sipLineDialogLoader.item as SipLineDialog
            dialog.offer(sipIds)
        }
    }

    Loader {
        id: sipLineDialogLoader

        active: false

        sourceComponent: SipLineDialog {}
    }

    // A changed encryption setting of the calls takes a restart: the user says when.
    Connections {
        target: MonitorGlue

        function onShowSrtp() {
            page.ask(srtpDialogLoader)
        }
    }

    Loader {
        id: srtpDialogLoader

        active: false

        sourceComponent: Dialog {
            id: srtpDialog

            objectName: "srtpDialog"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            title: qsTr("Перезапуск программы")

            Label {
                objectName: "srtpText"
                width: Theme.scale(360)
                wrapMode: Text.WordWrap
                text: qsTr("Шифрование звонков изменилось: оно вступит в силу после перезапуска программы.")
            }

            footer: RowLayout {
                spacing: Theme.smallSpacing

                Item { Layout.fillWidth: true }
                Button {
                    objectName: "srtpRestart"
                    text: qsTr("ПЕРЕЗАПУСТИТЬ")
                    Accessible.name: text
                    highlighted: true
                    onClicked: srtpDialog.accept()
                }
                Button {
                    objectName: "srtpLater"
                    text: qsTr("ПОЗЖЕ")
                    Accessible.name: text
                    onClicked: srtpDialog.reject()
                }
            }

            onAccepted: MonitorGlue.handleSrtp()
        }
    }

    Connections {
        target: TrackerServiceGlue

        function onTrackerServiceFinished() {
            MainWindowHandler.quitApplication()
        }
    }

    // A tracker service that never answers (or none) does not keep the client from quitting.
    Timer {
        id: quitLimit

        interval: 7000
        onTriggered: MainWindowHandler.quitApplication()
    }

    // While the start signs in by itself from the stored sign-in: a neutral picture over the
    // window, so that its first frame is never the sign-in form with an empty password.
    Rectangle {
        objectName: "startPicture"
        anchors.fill: parent
        visible: MainWindowHandler.signingInFromCache
        color: Theme.colors.primarySurface
        Accessible.role: Accessible.StatusBar
        Accessible.name: qsTr("Вход…")

        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }

        // Clicks do not reach the window below it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }
}
