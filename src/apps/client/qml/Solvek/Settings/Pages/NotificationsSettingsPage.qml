import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Glue
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Components

// The Notifications page: the ringtone, the message sound, desktop notifications, which
// chats raise notices and the e-mail digest, which holds the page while it is invalid.
Item {
    id: page

    readonly property NotificationsPageHandler handler: ownHandler
    readonly property RingtoneModel ringtones: ownRingtones
    property bool signedIn: false
    // The page is the one open in the Settings tab.
    property bool current: false
    readonly property bool hasErrors: page.handler.hasErrors

    function back() {
        page.handler.stopTestSound()
        pages.currentIndex = 0
    }

    function showErrorDialog() {
        page.handler.evaluateErrors()
        errorDialog.open()
    }

    function refresh() {
        page.ringtones.fillRingtons()
        page.handler.refreshData()
    }

    onSignedInChanged: {
        if (page.signedIn)
            page.refresh()
    }
    onVisibleChanged: {
        if (page.visible)
            page.handler.getEmailSettings()
        else
            page.handler.stopTestSound()
    }
    Component.onCompleted: page.refresh()

    NotificationsPageHandler {
        id: ownHandler
    }

    RingtoneModel {
        id: ownRingtones
    }

    Binding {
        target: ErrorGlue
        property: "hasErrors"
        value: page.handler.hasErrors
        when: page.current
        restoreMode: Binding.RestoreValue
    }

    SettingsErrorDialog {
        id: errorDialog

        parent: Overlay.overlay
        onCancelChanges: page.handler.cancelChanges()
    }

    StackLayout {
        id: pages

        anchors.fill: parent

        ScrollView {
            id: scroll

            objectName: "notificationsScroll"
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scroll.availableWidth - 2 * Theme.largeSpacing
                x: Theme.largeSpacing
                spacing: Theme.largeSpacing

                Item {
                    Layout.preferredHeight: Theme.spacing
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing

                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Рингтон")
                    }
                    Button {
                        objectName: "ringtonePlay"
                        flat: true
                        text: page.handler.ringtoneSoundPlaying ? "■" : "▶"
                        Accessible.name: page.handler.ringtoneSoundPlaying ? qsTr("Остановить")
                                                                           : qsTr("Прослушать рингтон")
                        onClicked: page.handler.playRingtone(page.ringtones.currentRingtonePath)
                    }
                    Button {
                        objectName: "ringtoneChoose"
                        text: page.ringtones.currentRingoteName + "  ›"
                        Accessible.name: qsTr("Рингтоны")
                        onClicked: {
                            Tracker.sendEvent("ringtone_settings")
                            pages.currentIndex = 1
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    Button {
                        objectName: "messageSoundPlay"
                        flat: true
                        text: page.handler.testSoundPlaying ? "■" : "▶"
                        Accessible.name: page.handler.testSoundPlaying ? qsTr("Остановить")
                                                                       : qsTr("Прослушать звук сообщения")
                        onClicked: page.handler.testSoundNotification()
                    }
                    SettingsSwitch {
                        switchObjectName: "messageSoundSwitch"
                        text: qsTr("Звуковое уведомление о входящем сообщении")
                        checked: page.handler.soundNotification
                        onToggled: on => {
                            page.handler.soundNotification = on
                            Tracker.sendEvent("message_sound_notification")
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: page.handler.systemNotificationsAvailable

                    Button {
                        objectName: "testNotification"
                        flat: true
                        text: "▶"
                        Accessible.name: qsTr("Показать тестовое уведомление")
                        onClicked: page.handler.testNotification()
                    }
                    SettingsSwitch {
                        switchObjectName: "systemNotificationsSwitch"
                        text: qsTr("Использовать системные уведомления")
                        checked: page.handler.systemNotifications
                        onToggled: on => page.handler.systemNotifications = on
                    }
                }

                Label {
                    text: qsTr("Показ уведомлений")
                    font: Theme.fonts.title
                }
                SettingsSwitch {
                    switchObjectName: "privateChatsSwitch"
                    text: qsTr("Личные чаты")
                    checked: page.handler.privateChats
                    onToggled: on => {
                        page.handler.privateChats = on
                        Tracker.sendEvent("private_chat_notifications")
                    }
                }
                SettingsSwitch {
                    switchObjectName: "groupsSwitch"
                    text: qsTr("Группы")
                    checked: page.handler.groups
                    onToggled: on => {
                        page.handler.groups = on
                        Tracker.sendEvent("group_chat_notifications")
                    }
                }
                SettingsSwitch {
                    switchObjectName: "channelsSwitch"
                    text: qsTr("Каналы")
                    checked: page.handler.channels
                    onToggled: on => {
                        page.handler.channels = on
                        Tracker.sendEvent("channel_notifications")
                    }
                }

                Label {
                    text: qsTr("Email уведомления")
                    font: Theme.fonts.title
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Уведомления о событиях")
                    }
                    ComboBox {
                        objectName: "emailPeriodCombo"
                        Layout.fillWidth: true
                        Layout.maximumWidth: Theme.implicitFieldWidth
                        model: [qsTr("Ежедневно"), qsTr("Каждые 3 дня"), qsTr("Еженедельно"),
                            qsTr("Выключено")]
                        currentIndex: page.handler.emailNotificationPeriodIndex
                        Accessible.name: qsTr("Уведомления о событиях")
                        onActivated: index => page.handler.emailNotificationPeriodIndex = index
                        onPressedChanged: {
                            if (pressed)
                                Tracker.sendEvent("event_notifications_dropdown")
                        }
                    }
                }
                TextField {
                    id: emailField

                    objectName: "emailField"
                    Layout.fillWidth: true
                    maximumLength: 64
                    enabled: page.handler.emailNotificationPeriodIndex !== EmailNotificationPeriod.TurnOff
                    text: page.handler.email
                    placeholderText: page.handler.emailPlaceholder !== ""
                                     ? page.handler.emailPlaceholder
                                     : qsTr("Не задан, уведомления не будут приходить")
                    color: page.handler.emailError ? Theme.colors.accentNegative : Theme.colors.text
                    Accessible.name: qsTr("Email")
                    onTextEdited: page.handler.email = emailField.text
                    onActiveFocusChanged: {
                        if (activeFocus && text === "" && page.handler.emailPlaceholder !== "")
                            page.handler.email = page.handler.emailPlaceholder
                    }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: Theme.fonts.description
                    color: Theme.colors.secondaryText
                    text: qsTr("Вы будете получать уведомления о новых сообщениях и пропущенных звонках на указанный email")
                }
                Item {
                    Layout.preferredHeight: Theme.largeSpacing
                }
            }
        }

        // The ringtones to choose from.
        ColumnLayout {
            objectName: "ringtonesPage"
            spacing: Theme.spacing

            RowLayout {
                Layout.leftMargin: Theme.largeSpacing
                Layout.topMargin: Theme.spacing

                Button {
                    objectName: "ringtonesBack"
                    flat: true
                    text: "‹"
                    Accessible.name: qsTr("Назад")
                    onClicked: pages.currentIndex = 0
                }
                Label {
                    text: qsTr("Рингтоны")
                    font: Theme.fonts.title
                }
            }
            Label {
                Layout.leftMargin: Theme.largeSpacing
                text: qsTr("СИСТЕМНЫЕ")
                color: Theme.colors.secondaryText
            }
            // The rows reach the page by its id.
            // qmllint disable unqualified
            Repeater {
                model: page.ringtones

                delegate: RadioButton {
                    required property int index
                    required property string name

                    objectName: "ringtone_" + index
                    Layout.leftMargin: Theme.largeSpacing
                    text: name
                    checked: index === page.ringtones.currentRingtonIndex
                    Accessible.name: name
                    onClicked: page.ringtones.currentRingtonIndex = index
                }
            }
            // qmllint enable unqualified
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
