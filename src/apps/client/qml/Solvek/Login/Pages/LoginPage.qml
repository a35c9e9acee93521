pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Core

// The sign-in: a login and a password, or the person's browser (through one of the company's
// identity providers, when the client is set up for a company), or a one-time code the service
// sends in place of a password; then a second factor's code when the service asks for one. The
// password can be changed on the way in. A refusal shows the service's own text.
Item {
    id: page

    // "credentials", "password" (a sign-in that changes the password), "code" (a second factor
    // or a one-time code), "providers" (the company's identity providers to
    // choose from), "browser" (the sign-in goes on in the person's browser). The SIP line to
    // use is asked over the whole window (SipLineDialog).
    property string step: "credentials"
    property string errorText
    property bool busy: false
    // "secondFactor" (the password was taken) or "oneTime" (the code signs in by itself).
    property string codeKind: "secondFactor"
    // The code's length; 0: whatever the service sent.
    property int codeLength: 6
    property string codeTargets
    property int secondsToNewCode: 0
    // The service took the new password; the sign-in goes on.
    property bool passwordTaken: false
    // [{id, name}] as the service listed them.
    property var ssoProviders: []

    function submit() {
        if (!loginButton.enabled)
            return
        page.errorText = ""
        page.busy = true
        LoginForm.setStaySignedIn(staySignedIn.checked)
        LoginForm.loginWithPassword(loginField.text.trim(), passwordField.text)
    }

    function refuse(status: string) {
        page.busy = false
        // A refused change keeps its fields: the person mends what was wrong.
        if (page.step !== "password")
            page.step = "credentials"
        page.errorText = status.length > 0 ? status : qsTr("Не удалось войти")
    }

    // Back to the form, the sign-in under way given up.
    function startAgain() {
        LoginForm.cancel()
    }

    function openPasswordChange() {
        changeLoginField.text = loginField.text.trim()
        currentPasswordField.text = passwordField.text
        newPasswordField.clear()
        repeatPasswordField.clear()
        page.errorText = ""
        page.passwordTaken = false
        page.step = "password"
        if (changeLoginField.text.length > 0)
            currentPasswordField.forceActiveFocus()
        else
            changeLoginField.forceActiveFocus()
    }

    function submitPasswordChange() {
        if (!changePasswordSubmit.enabled)
            return
        page.errorText = ""
        page.busy = true
        LoginForm.setStaySignedIn(staySignedIn.checked)
        LoginForm.changePassword(changeLoginField.text.trim(), currentPasswordField.text,
                                 newPasswordField.text)
    }

    // A code in place of the password: the service sends one to the person.
    function requestOneTimeCode() {
        if (!codeLoginButton.enabled && page.step === "credentials")
            return
        page.errorText = ""
        page.busy = true
        LoginForm.setStaySignedIn(staySignedIn.checked)
        LoginForm.loginWithCode(loginField.text.trim())
    }

    function sendCode() {
        if (!confirmButton.enabled)
            return
        page.errorText = ""
        page.busy = true
        LoginForm.confirmCode(codeField.text)
    }

    function chooseProvider(id: string) {
        page.errorText = ""
        page.busy = true
        page.step = "browser"
        LoginForm.selectSsoProvider(id)
    }

    function signInWithBrowser() {
        page.errorText = ""
        page.busy = true
        page.step = "browser"
        LoginForm.setStaySignedIn(staySignedIn.checked)
        LoginForm.loginInBrowser()
    }

    // The remembered logins: the sign-in object announced them at the start, before this page
    // existed, so the page asks for them itself and then follows their changes.
    Component.onCompleted: page.takeLogins(LoginForm.savedLogins())

    function takeLogins(logins: var) {
        completer.setItems(logins)
        if (loginField.text.length === 0 && logins.length > 0)
            loginField.text = logins[0]
    }

    CompleterModel {
        id: completer

        objectName: "loginCompleter"
    }

    // A client set up for a company offers its providers at the start, maybe before the window
    // shows: that choice stays.
    onVisibleChanged: {
        if (visible && page.step !== "providers") {
            page.busy = false
            page.step = "credentials"
            passwordField.clear()
            currentPasswordField.clear()
            newPasswordField.clear()
            repeatPasswordField.clear()
        }
    }

    Timer {
        id: newCodeCountdown

        interval: 1000
        repeat: true
        running: page.step === "code" && page.secondsToNewCode > 0
        onTriggered: page.secondsToNewCode = Math.max(0, page.secondsToNewCode - 1)
    }

    Connections {
        target: LoginForm

        function onAuthFailed(error: int, status: string) {
            page.refuse(status)
        }

        // A wrong code ends the sign-in too: the form keeps the login and the password, and
        // signing in again sends a new code.
        function onRegisterFailed(error: int, status: string) {
            page.refuse(status)
        }

        // The sign-in under way was given up (a SIP line not chosen, say).
        function onCancelled() {
            page.busy = false
            page.step = "credentials"
        }

        function onCodeRequested(codeLength: int, timegate: int, smsList: var, emailList: var) {
            page.busy = false
            page.errorText = ""
            page.codeKind = "secondFactor"
            page.codeLength = codeLength > 0 ? codeLength : 6
            page.codeTargets = smsList.concat(emailList).filter(t => t.length > 0).join(", ")
            page.secondsToNewCode = Math.max(0, timegate)
            codeField.clear()
            page.step = "code"
            codeField.forceActiveFocus()
        }

        function onSsoProvidersOffered(providers: var) {
            page.busy = false
            page.errorText = ""
            page.ssoProviders = providers
            page.step = "providers"
        }

        function onPasswordChanged() {
            page.errorText = ""
            page.passwordTaken = true
        }

        function onOneTimeCodeSent() {
            page.busy = false
            page.errorText = ""
            page.codeKind = "oneTime"
            page.codeLength = 0
            page.codeTargets = ""
            page.secondsToNewCode = 0
            codeField.clear()
            page.step = "code"
            codeField.forceActiveFocus()
        }

        function onSavedLoginsChanged(logins: var) {
            page.takeLogins(logins)
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(360))
        spacing: Theme.largeSpacing
        visible: page.step === "credentials"

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Вход")
            font: Theme.fonts.largeTitle
        }

        TextField {
            id: loginField

            // Erasing must not bring the completion back.
            property int lastKey: 0

            // A row chosen with the arrows or the mouse: the field reads it, and the list
            // is not driven by that change.
            function choose(row: int) {
                loginField.text = completer.itemText(row)
            }

            objectName: "loginField"
            Layout.fillWidth: true
            placeholderText: qsTr("Логин")
            Accessible.name: qsTr("Логин")
            enabled: !page.busy
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onAccepted: {
                suggestions.close()
                passwordField.forceActiveFocus()
            }

            Keys.onPressed: event => {
                loginField.lastKey = event.key
                if (!suggestions.opened || suggestionList.count === 0)
                    return
                if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
                    const step = event.key === Qt.Key_Down ? 1 : -1
                    const row = Math.max(0, Math.min(suggestionList.count - 1,
                                                     suggestionList.currentIndex + step))
                    suggestionList.currentIndex = row
                    loginField.choose(row)
                    event.accepted = true
                }
            }

            onTextEdited: {
                const typed = loginField.text
                if (typed.length === 0) {
                    suggestions.close()
                } else if (completer.countCompletions(typed) > 1) {
                    completer.setFilterFixedString(typed)
                    suggestionList.currentIndex = -1
                    suggestions.open()
                } else {
                    const rest = loginField.lastKey !== Qt.Key_Backspace
                            ? completer.getCompletion(typed) : ""
                    suggestions.close()
                    if (rest.length > 0) {
                        // Selected, so that typing on replaces it.
                        loginField.insert(typed.length, rest)
                        loginField.select(typed.length, loginField.text.length)
                    }
                }
            }

            Popup {
                id: suggestions

                objectName: "loginSuggestions"
                y: loginField.height
                width: loginField.width
                height: Math.min(suggestionList.contentHeight, Theme.scale(200)) + topPadding + bottomPadding
                padding: 0
                focus: false
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                onClosed: completer.setFilterFixedString("")

                ListView {
                    id: suggestionList

                    anchors.fill: parent
                    clip: true
                    model: completer
                    currentIndex: -1
                    highlightMoveDuration: 0
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Сохранённые логины")
                    delegate: ItemDelegate {
                        id: suggestion

                        // The completer's display role; a button's own `display` is final.
                        required property var model
                        required property int index
                        readonly property string login: model.display

                        objectName: "loginSuggestion"
                        width: ListView.view.width
                        text: login
                        Accessible.name: login
                        highlighted: ListView.isCurrentItem
                        onClicked: {
                            loginField.choose(suggestion.index)
                            suggestions.close()
                            passwordField.forceActiveFocus()
                        }
                    }
                }
            }
        }

        TextField {
            id: passwordField

            objectName: "passwordField"
            Layout.fillWidth: true
            placeholderText: qsTr("Пароль")
            Accessible.name: qsTr("Пароль")
            enabled: !page.busy
            echoMode: TextInput.Password
            onAccepted: page.submit()
        }

        Label {
            objectName: "loginError"
            Layout.fillWidth: true
            visible: page.errorText.length > 0
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            // The service's text, never markup.
            textFormat: Text.PlainText
            text: page.errorText
            color: Theme.colors.accentNegative
            Accessible.name: text
        }

        CheckBox {
            id: staySignedIn

            objectName: "staySignedIn"
            Layout.fillWidth: true
            text: qsTr("Запомнить меня")
            Accessible.name: text
            checked: true
            enabled: !page.busy
        }

        Button {
            id: loginButton

            objectName: "loginButton"
            Layout.fillWidth: true
            text: page.busy ? qsTr("Вход…") : qsTr("Войти")
            Accessible.name: qsTr("Войти")
            highlighted: true
            enabled: !page.busy && loginField.text.trim().length > 0 && passwordField.text.length > 0
            onClicked: page.submit()
        }

        Button {
            id: codeLoginButton

            objectName: "codeLoginButton"
            Layout.fillWidth: true
            text: qsTr("Войти по коду")
            Accessible.name: text
            flat: true
            enabled: !page.busy && loginField.text.trim().length > 0
            onClicked: page.requestOneTimeCode()
        }

        Button {
            objectName: "changePasswordButton"
            Layout.fillWidth: true
            text: qsTr("Сменить пароль")
            Accessible.name: text
            flat: true
            enabled: !page.busy
            onClicked: page.openPasswordChange()
        }

        Button {
            objectName: "browserLoginButton"
            Layout.fillWidth: true
            text: qsTr("Войти через SSO")
            Accessible.name: text
            // The other way in: beside the form's own button, not above it.
            flat: true
            enabled: !page.busy
            onClicked: page.signInWithBrowser()
        }

        ClickableLabel {
            objectName: "loginHelpLink"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Где взять логин и пароль?")
            onClicked: LoginManager.OpenHelpUrl()
        }

        ClickableLabel {
            objectName: "productLink"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Подробнее о приложении")
            onClicked: LoginManager.OpenMoreAboutProductUrl()
        }
    }

    // A new password, set on the way in: the current one signs in, then the service takes the
    // new one before the session opens.
    ColumnLayout {
        objectName: "passwordStep"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(360))
        spacing: Theme.largeSpacing
        visible: page.step === "password"

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Смена пароля")
            font: Theme.fonts.largeTitle
        }

        TextField {
            id: changeLoginField

            objectName: "changeLoginField"
            Layout.fillWidth: true
            placeholderText: qsTr("Логин")
            Accessible.name: qsTr("Логин")
            enabled: !page.busy
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onAccepted: currentPasswordField.forceActiveFocus()
        }

        TextField {
            id: currentPasswordField

            objectName: "currentPasswordField"
            Layout.fillWidth: true
            placeholderText: qsTr("Текущий пароль")
            Accessible.name: qsTr("Текущий пароль")
            enabled: !page.busy
            echoMode: TextInput.Password
            onAccepted: newPasswordField.forceActiveFocus()
        }

        TextField {
            id: newPasswordField

            objectName: "newPasswordField"
            Layout.fillWidth: true
            placeholderText: qsTr("Новый пароль")
            Accessible.name: qsTr("Новый пароль")
            enabled: !page.busy
            echoMode: TextInput.Password
            onAccepted: repeatPasswordField.forceActiveFocus()
        }

        TextField {
            id: repeatPasswordField

            objectName: "repeatPasswordField"
            Layout.fillWidth: true
            placeholderText: qsTr("Новый пароль ещё раз")
            Accessible.name: qsTr("Новый пароль ещё раз")
            enabled: !page.busy
            echoMode: TextInput.Password
            onAccepted: page.submitPasswordChange()
        }

        Label {
            id: passwordMismatch

            readonly property string problem: {
                if (repeatPasswordField.text.length > 0 && repeatPasswordField.text !== newPasswordField.text)
                    return qsTr("Новые пароли не совпадают")
                if (newPasswordField.text.length > 0 && newPasswordField.text === currentPasswordField.text)
                    return qsTr("Новый пароль совпадает с текущим")
                return ""
            }

            objectName: "passwordMismatch"
            Layout.fillWidth: true
            visible: problem.length > 0
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: problem
            color: Theme.colors.accentNegative
            Accessible.name: text
        }

        ErrorText {}

        Label {
            objectName: "passwordTaken"
            Layout.fillWidth: true
            visible: page.passwordTaken
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Пароль изменён. Выполняется вход…")
            Accessible.name: text
        }

        Button {
            id: changePasswordSubmit

            objectName: "changePasswordSubmit"
            Layout.fillWidth: true
            text: qsTr("Сменить пароль и войти")
            Accessible.name: text
            highlighted: true
            enabled: !page.busy && changeLoginField.text.trim().length > 0
                     && currentPasswordField.text.length > 0 && newPasswordField.text.length > 0
                     && repeatPasswordField.text === newPasswordField.text
                     && passwordMismatch.problem.length === 0
            onClicked: page.submitPasswordChange()
        }

        Button {
            objectName: "changePasswordBack"
            Layout.fillWidth: true
            text: qsTr("Отмена")
            Accessible.name: text
            flat: true
            onClicked: page.startAgain()
        }
    }

    // The code the service sent: a second factor's, or a one-time code in place of the
    // password.
    ColumnLayout {
        objectName: "codeStep"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(360))
        spacing: Theme.largeSpacing
        visible: page.step === "code"

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: page.codeKind === "oneTime" ? qsTr("Вход по коду") : qsTr("Подтверждение входа")
            font: Theme.fonts.largeTitle
        }

        Label {
            objectName: "codeHint"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: page.codeKind === "oneTime"
                  ? qsTr("Введите код, который сервис отправил вам для входа")
                  : page.codeTargets.length > 0
                  ? qsTr("Введите код из %1 цифр, отправленный на %2").arg(page.codeLength).arg(page.codeTargets)
                  : qsTr("Введите код из %1 цифр").arg(page.codeLength)
            Accessible.name: text
        }

        TextField {
            id: codeField

            objectName: "codeField"
            Layout.fillWidth: true
            placeholderText: qsTr("Код подтверждения")
            Accessible.name: qsTr("Код подтверждения")
            enabled: !page.busy
            maximumLength: page.codeLength > 0 ? page.codeLength : 32767
            inputMethodHints: Qt.ImhDigitsOnly
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            onAccepted: page.sendCode()
        }

        ErrorText {}

        Button {
            id: confirmButton

            objectName: "confirmCodeButton"
            Layout.fillWidth: true
            text: page.busy ? qsTr("Проверка…") : qsTr("Подтвердить")
            Accessible.name: qsTr("Подтвердить")
            highlighted: true
            enabled: !page.busy && (page.codeLength > 0 ? codeField.text.length === page.codeLength
                                                        : codeField.text.length > 0)
            onClicked: page.sendCode()
        }

        Label {
            objectName: "newCodeWait"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: page.secondsToNewCode > 0
            text: qsTr("Новый код можно запросить через %1 с").arg(page.secondsToNewCode)
            color: Theme.colors.secondaryText
            Accessible.name: text
        }

        // A second factor's new code comes with a new sign-in: the form keeps the login and the
        // password. A one-time code is asked for again.
        Button {
            objectName: "newCodeButton"
            Layout.fillWidth: true
            visible: page.secondsToNewCode === 0
            text: qsTr("Запросить новый код")
            Accessible.name: text
            enabled: !page.busy
            onClicked: page.codeKind === "oneTime" ? page.requestOneTimeCode() : page.startAgain()
        }

        Button {
            objectName: "codeBack"
            Layout.fillWidth: true
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: page.startAgain()
        }
    }

    // The company's identity providers: the chosen one's page opens in the browser.
    ColumnLayout {
        objectName: "ssoProvidersStep"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(360))
        spacing: Theme.largeSpacing
        visible: page.step === "providers"

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Вход через SSO")
            font: Theme.fonts.largeTitle
        }

        Label {
            objectName: "ssoProvidersHint"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: page.ssoProviders.length > 0
                  ? qsTr("Выберите, через кого войти")
                  : qsTr("Для вашей компании не настроен вход через SSO. Обратитесь к администратору")
            Accessible.name: text
        }

        Repeater {
            model: page.ssoProviders

            delegate: Button {
                required property var modelData

                objectName: "ssoProvider"
                Layout.fillWidth: true
                // The service's name of the provider, never markup.
                text: modelData.name
                Accessible.name: modelData.name
                onClicked: page.chooseProvider(modelData.id)
            }
        }

        Button {
            objectName: "ssoProvidersBack"
            Layout.fillWidth: true
            text: qsTr("Отмена")
            Accessible.name: text
            flat: true
            onClicked: page.startAgain()
        }
    }

    // The sign-in goes on in the browser; it comes back through the product's link, or the
    // service tells the client once the person has signed on there.
    ColumnLayout {
        objectName: "browserStep"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(360))
        spacing: Theme.largeSpacing
        visible: page.step === "browser"

        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Продолжите вход в открывшемся браузере")
            Accessible.name: text
        }

        ErrorText {}

        Button {
            objectName: "browserBack"
            Layout.fillWidth: true
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: page.startAgain()
        }
    }

    component ErrorText: Label {
        Layout.fillWidth: true
        visible: page.errorText.length > 0
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        // The service's text, never markup.
        textFormat: Text.PlainText
        text: page.errorText
        color: Theme.colors.accentNegative
        Accessible.name: text
    }
}
