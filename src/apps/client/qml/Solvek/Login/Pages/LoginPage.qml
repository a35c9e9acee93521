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
    Component.onCompleted: completer.setItems(LoginForm.savedLogins())

    CompleterModel {
        id: completer

        filterCaseSensitivity: Qt.CaseInsensitive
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
            completer.setItems(logins)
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

            // The length of the text the user typed, to tell erasing from typing on.
            property int typedLength: 0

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

            onTextEdited: {
                const typed = loginField.text
                const growing = typed.length > loginField.typedLength
                loginField.typedLength = typed.length
                completer.setFilterFixedString(typed)
                // The rest of the first remembered login, selected so that typing on replaces
                // it; never while erasing, or the erased text would come back.
                const rest = growing && typed.length > 0 ? completer.getCompletion(typed) : ""
                if (rest.length > 0) {
                    loginField.insert(typed.length, rest)
                    loginField.select(typed.length, loginField.text.length)
                }
                if (typed.length > 0 && suggestionList.count > 0)
                    suggestions.open()
                else
                    suggestions.close()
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

                ListView {
                    id: suggestionList

                    anchors.fill: parent
                    clip: true
                    model: completer
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Сохранённые логины")
                    delegate: ItemDelegate {
                        id: suggestion

                        // The completer's display role; a button's own `display` is final.
                        required property var model
                        readonly property string login: model.display

                        objectName: "loginSuggestion"
                        width: ListView.view.width
                        text: login
                        Accessible.name: login
                        onClicked: {
                            loginField.text = suggestion.login
                            loginField.typedLength = suggestion.login.length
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
