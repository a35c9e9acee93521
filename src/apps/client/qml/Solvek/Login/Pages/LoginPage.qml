import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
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

            objectName: "loginField"
            Layout.fillWidth: true
            placeholderText: qsTr("Логин")
            Accessible.name: qsTr("Логин")
            enabled: !page.busy
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onAccepted: passwordField.forceActiveFocus()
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
    }
}
