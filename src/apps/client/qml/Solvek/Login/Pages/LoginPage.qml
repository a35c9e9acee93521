pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Core

// The sign-in with a login and a password. A refusal shows the service's own text.
Item {
    id: page

    property string errorText
    property bool busy: false

    function submit() {
        if (!loginButton.enabled)
            return
        page.errorText = ""
        page.busy = true
        LoginForm.loginWithPassword(loginField.text.trim(), passwordField.text)
    }

    function refuse(status: string) {
        page.busy = false
        page.errorText = status.length > 0 ? status : qsTr("Не удалось войти")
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

    onVisibleChanged: {
        if (visible) {
            page.busy = false
            passwordField.clear()
        }
    }

    Connections {
        target: LoginForm

        function onAuthFailed(error: int, status: string) {
            page.refuse(status)
        }

        function onRegisterFailed(error: int, status: string) {
            page.refuse(status)
        }

        function onSavedLoginsChanged(logins: var) {
            page.takeLogins(logins)
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(360))
        spacing: Theme.largeSpacing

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
}
