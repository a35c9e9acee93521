pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Components

// The General page: start-up, global keys, language, theme, rendering, links and, while
// signed in, which actions ask first.
Item {
    id: page

    readonly property GeneralPageHandler handler: ownHandler
    property bool signedIn: false
    readonly property bool hasErrors: false
    // The rendering back ends Qt offers here, in the order of the combo box; a value stored
    // by another system reads as the default.
    readonly property var renderingOptions: [Settings.RenderingOption.Default,
        Settings.RenderingOption.UseDesktopOpenGL, Settings.RenderingOption.Software,
        Settings.RenderingOption.Vulkan]

    function back() {
    }

    function showErrorDialog() {
    }

    onSignedInChanged: page.handler.refreshData()
    Component.onCompleted: {
        languages.populate()
        protocols.populate()
        page.handler.refreshData()
    }

    GeneralPageHandler {
        id: ownHandler
    }

    LanguageModel {
        id: languages
    }

    CallToProtocolsModel {
        id: protocols
    }

    SettingsConfirmDialog {
        id: restartDialog

        // The back end the user chose, stored only when the restart is agreed to.
        property int option: Settings.RenderingOption.Default

        objectName: "renderingRestartDialog"
        parent: Overlay.overlay
        text: qsTr("Настройки будут применены после перезапуска приложения. Перезапустить приложение?")
        confirmText: qsTr("Да")
        cancelText: qsTr("Нет")
        onAccepted: {
            page.handler.renderingType = restartDialog.option
            page.handler.reloadApp()
        }
        onRejected: page.handler.cancelChanges()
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
                switchObjectName: "launchOnStartSwitch"
                text: qsTr("Запускать программу при запуске системы")
                checked: page.handler.launchOnStart
                onToggled: on => {
                    page.handler.launchOnStart = on
                    Tracker.sendEvent("launch_on_startup")
                }
            }
            SettingsSwitch {
                switchObjectName: "minimizeOnAutoStartSwitch"
                enabled: page.handler.launchOnStart
                text: qsTr("При автозапуске открывать приложение в свернутом состоянии")
                checked: page.handler.minimizeOnAutoStart
                onToggled: on => {
                    page.handler.minimizeOnAutoStart = on
                    Tracker.sendEvent("start_minimized")
                }
            }
            SettingsSwitch {
                switchObjectName: "globalHotKeysSwitch"
                text: qsTr("Использовать глобальные горячие клавиши")
                description: page.handler.globalHotkeysStr + "\n"
                             + qsTr("Работают в сеансе X11; под Wayland глобальные клавиши недоступны.")
                checked: page.handler.useGlobalHotKeys
                onToggled: on => {
                    page.handler.useGlobalHotKeys = on
                    Tracker.sendEvent("global_hotkeys")
                }
            }
            Label {
                text: qsTr("Интерфейс")
                font: Theme.fonts.title
            }
            Label {
                text: qsTr("Язык интерфейса")
            }
            ComboBox {
                objectName: "languageCombo"
                Layout.fillWidth: true
                Layout.maximumWidth: Theme.implicitFieldWidth
                model: languages
                textRole: "name"
                currentIndex: languages.currentIndex
                Accessible.name: qsTr("Язык интерфейса")
                onActivated: index => { languages.currentIndex = index }
                onPressedChanged: {
                    if (pressed)
                        Tracker.sendEvent("language_dropdown")
                }
            }
            Label {
                text: qsTr("Тема интерфейса")
            }
            ComboBox {
                objectName: "themeCombo"
                Layout.fillWidth: true
                Layout.maximumWidth: Theme.implicitFieldWidth
                // In the order of the theme's values: Light, Dark, System.
                model: [qsTr("Светлая"), qsTr("Тёмная"), qsTr("Авто")]
                currentIndex: page.handler.colorTheme
                Accessible.name: qsTr("Тема интерфейса")
                onActivated: index => {
                    if (index === page.handler.colorTheme)
                        return
                    page.handler.colorTheme = index
                    Tracker.sendEvent(["theme_light", "theme_dark", "theme_auto"][index])
                }
            }
            Label {
                text: qsTr("Рендеринг")
            }
            ComboBox {
                id: renderingCombo

                objectName: "renderingCombo"
                Layout.fillWidth: true
                Layout.maximumWidth: Theme.implicitFieldWidth
                model: [qsTr("По умолчанию"), qsTr("Использовать OpenGL"),
                    qsTr("Использовать софтверный рендеринг"), qsTr("Использовать Vulkan")]
                currentIndex: Math.max(0, page.renderingOptions.indexOf(page.handler.renderingType))
                Accessible.name: qsTr("Рендеринг")
                onActivated: index => {
                    const option = page.renderingOptions[index]
                    if (option === page.handler.renderingType)
                        return
                    restartDialog.option = option
                    restartDialog.open()
                    // Shows the stored choice again until the restart is agreed to.
                    renderingCombo.currentIndex = Qt.binding(() => Math.max(0,
                        page.renderingOptions.indexOf(page.handler.renderingType)))
                }
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font: Theme.fonts.description
                color: Theme.colors.secondaryText
                text: qsTr("Для корректного отображения теней и других графических элементов в приложении попробуйте обновить драйвер видеокарты и установить данную настройку")
            }
            Label {
                text: qsTr("Обработка ссылок")
                font: Theme.fonts.title
            }
            SettingsSwitch {
                switchObjectName: "clickToCallSwitch"
                text: qsTr("Использовать KAVRO SOLVEK для обработки кликов на ссылки")
                checked: page.handler.clickToCall
                onToggled: on => { page.handler.clickToCall = on }
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.largeSpacing
                enabled: page.handler.clickToCall

                Repeater {
                    model: protocols

                    CheckBox {
                        id: protocolCheck

                        required property int index
                        required property var model

                        objectName: "protocolCheck_" + protocolCheck.model.name
                        leftPadding: 0
                        text: protocolCheck.model.name
                        checked: protocolCheck.model.checked
                        Accessible.name: text
                        onToggled: protocols.handleProtocolChange(protocolCheck.index,
                                                                  protocolCheck.checked)
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: page.signedIn
                spacing: Theme.spacing

                Label {
                    text: qsTr("Подтверждение действий")
                    font: Theme.fonts.title
                }
                Label {
                    text: qsTr("Показывать диалог при:")
                }
                Repeater {
                    model: [
                        { name: "leaveConversation", text: qsTr("Покидании группового чата"),
                          event: "leave_group" },
                        { name: "appExit", text: qsTr("Выходе из программы"), event: "exit_app" },
                        { name: "userChange", text: qsTr("Смене пользователя"),
                          event: "switch_user" },
                        { name: "transferCall", text: qsTr("Переводе вызова"),
                          event: "call_transfer" },
                        { name: "escDropCall", text: qsTr("Нажатии Esc во время звонка"),
                          event: "esc_during_call" },
                        { name: "occupiedNotice", text: qsTr("Смене статуса на ") + "\"Не беспокоить\"",
                          event: "dnd_status" }
                    ]

                    CheckBox {
                        required property var modelData

                        objectName: "confirm_" + modelData.name
                        leftPadding: 0
                        visible: modelData.name !== "leaveConversation"
                                 || page.handler.leaveConversationVisible
                        text: modelData.text
                        checked: page.handler[modelData.name]
                        Accessible.name: text
                        onToggled: {
                            page.handler[modelData.name] = checked
                            Tracker.sendEvent(modelData.event)
                        }
                    }
                }
            }
        }
    }
}
