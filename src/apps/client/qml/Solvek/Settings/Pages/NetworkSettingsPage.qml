import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Glue
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Components

// The Network page: the HTTP proxy, kept pending by the handler until every field is valid,
// and a test of the entered proxy.
Item {
    id: page

    readonly property NetworkPageHandler handler: ownHandler
    property bool signedIn: false
    // The page is the one open in the Settings tab.
    property bool current: false
    readonly property bool hasErrors: page.handler.hasErrors

    function back() {
    }

    function showErrorDialog() {
        errorDialog.open()
    }

    onSignedInChanged: page.handler.refreshData()
    Component.onCompleted: page.handler.refreshData()

    NetworkPageHandler {
        id: ownHandler
    }

    Binding {
        target: ErrorGlue
        property: "hasErrors"
        value: page.handler.hasErrors
        when: page.current
        restoreMode: Binding.RestoreValue
    }

    Connections {
        target: page.handler

        function onNoError() {
            testFailed.text = ""
            testPassed.visible = true
            outcomeTimer.restart()
        }

        function onTestError(error) {
            testPassed.visible = false
            testFailed.text = error
            outcomeTimer.restart()
        }
    }

    Timer {
        id: outcomeTimer

        interval: 5000
        onTriggered: {
            testPassed.visible = false
            testFailed.text = ""
        }
    }

    SettingsErrorDialog {
        id: errorDialog

        parent: Overlay.overlay
        onCancelChanges: page.handler.cancelChanges()
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth - 2 * Theme.largeSpacing
            x: Theme.largeSpacing
            spacing: Theme.largeSpacing

            Item {
                Layout.preferredHeight: Theme.spacing
            }
            SettingsSwitch {
                switchObjectName: "proxyEnabledSwitch"
                text: qsTr("Использовать прокси-сервер")
                checked: page.handler.proxyEnabled
                onToggled: on => {
                    page.handler.proxyEnabled = on
                    Tracker.sendEvent("proxy_server")
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing
                enabled: page.handler.proxyEnabled

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.smallSpacing

                    Label {
                        text: qsTr("Адрес:")
                        color: page.handler.hostError ? Theme.colors.accentNegative
                                                      : Theme.colors.text
                    }
                    TextField {
                        objectName: "proxyHostField"
                        Layout.fillWidth: true
                        maximumLength: 500
                        selectByMouse: true
                        placeholderText: "proxy.example.org"
                        text: page.handler.proxyHost
                        Accessible.name: qsTr("Адрес:")
                        onTextEdited: page.handler.proxyHost = text
                    }
                }
                ColumnLayout {
                    spacing: Theme.smallSpacing

                    Label {
                        text: qsTr("Порт:")
                        color: page.handler.portError ? Theme.colors.accentNegative
                                                      : Theme.colors.text
                    }
                    SettingsNumberField {
                        objectName: "proxyPortField"
                        lowest: 1
                        placeholderText: "8393"
                        text: page.handler.proxyPort
                        invalid: page.handler.portError
                        Accessible.name: qsTr("Порт:")
                        onEdited: value => { page.handler.proxyPort = value }
                    }
                }
            }
            CheckBox {
                objectName: "proxyAuthenticationCheck"
                leftPadding: 0
                enabled: page.handler.proxyEnabled
                text: qsTr("Авторизация")
                checked: page.handler.authenticationEnabled
                Accessible.name: text
                onToggled: page.handler.authenticationEnabled = checked
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing
                enabled: page.handler.proxyEnabled && page.handler.authenticationEnabled

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.smallSpacing

                    Label {
                        text: qsTr("Логин")
                        color: page.handler.userError ? Theme.colors.accentNegative
                                                      : Theme.colors.text
                    }
                    TextField {
                        objectName: "proxyUserField"
                        Layout.fillWidth: true
                        selectByMouse: true
                        text: page.handler.proxyUser
                        Accessible.name: qsTr("Логин")
                        onTextEdited: page.handler.proxyUser = text
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.smallSpacing

                    Label {
                        text: qsTr("Пароль")
                        color: page.handler.passwordError ? Theme.colors.accentNegative
                                                          : Theme.colors.text
                    }
                    TextField {
                        objectName: "proxyPasswordField"
                        Layout.fillWidth: true
                        echoMode: TextInput.Password
                        text: page.handler.proxyPassword
                        Accessible.name: qsTr("Пароль")
                        onTextEdited: page.handler.proxyPassword = text
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing

                Button {
                    objectName: "checkProxyButton"
                    text: qsTr("Проверить соединение")
                    enabled: page.handler.proxyEnabled && !page.handler.checkingConnection
                    Accessible.name: text
                    onClicked: page.handler.checkConnection()
                }
                Label {
                    id: testPassed

                    objectName: "proxyTestPassed"
                    visible: false
                    text: qsTr("Соединение установлено.")
                    color: Theme.colors.accentPositive
                }
                Label {
                    id: testFailed

                    objectName: "proxyTestFailed"
                    Layout.fillWidth: true
                    visible: text !== ""
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    color: Theme.colors.accentNegative
                }
            }
        }
    }
}
