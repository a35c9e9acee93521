import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings

// The About page: the version, the update check through the window's update state, the
// automatic update and the update channel, and the maker's page.
Item {
    id: page

    readonly property AboutPageHandler handler: ownHandler
    // The window's update state; without one the page shows the version only.
    property Updater updater: null
    readonly property bool hasErrors: false
    // The update state's values (UpdateVersionState): none newer, checking, a newer one. The
    // state's enumeration is declared in Solvek.Settings, which the updater's module cannot
    // import, so Qt 6.4's qmllint does not find its type.
    readonly property int state: page.updater ? page.updater.updateVersionState : 0 // qmllint disable
    readonly property bool checking: page.state === 1
    readonly property bool newer: page.state === 2

    function back() {
    }

    function showErrorDialog() {
    }

    AboutPageHandler {
        id: ownHandler
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.largeSpacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            BusyIndicator {
                visible: page.checking
                running: page.checking
                implicitWidth: Theme.largeSpacing * 2
                implicitHeight: Theme.largeSpacing * 2
            }
            Label {
                visible: !page.checking
                text: "\u2713"
                font: Theme.fonts.title
                color: page.newer ? Theme.colors.secondaryText : Theme.colors.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "aboutVersion"
                    text: "Z.Erorov " + (page.updater ? page.updater.currentVersion : "")
                    font: Theme.fonts.title
                    Accessible.name: text
                }
                Label {
                    objectName: "aboutUpdateState"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: page.checking ? qsTr("Проверка новой версии")
                        : page.newer ? qsTr("Доступна новая версия ") + page.updater.version
                        : qsTr("Вы пользуетесь актуальной версией приложения")
                    color: Theme.colors.secondaryText
                    Accessible.name: text
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: page.handler.updaterAvailable && page.updater !== null
            spacing: Theme.largeSpacing

            Button {
                objectName: "checkUpdateButton"
                text: page.checking ? qsTr("Проверка...") : page.newer ? qsTr("Обновить")
                                                                      : qsTr("Проверить")
                enabled: !page.checking
                Accessible.name: text
                onClicked: {
                    Tracker.sendEvent("check_for_updates")
                    page.updater.checkUpdateVersion()
                }
            }
            Switch {
                objectName: "autoUpdateSwitch"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                leftPadding: 0
                text: qsTr("Автоматически обновлять приложение")
                checked: page.updater ? page.updater.autoUpdate : false
                enabled: !page.checking
                Accessible.name: text
                onToggled: {
                    page.updater.autoUpdate = checked
                    Tracker.sendEvent("auto_update")
                }
            }
            RowLayout {
                visible: page.updater !== null && page.updater.updateChannelVisible
                spacing: Theme.spacing

                Label {
                    text: qsTr("Канал обновления:")
                }
                ComboBox {
                    objectName: "updateChannelCombo"
                    model: page.updater ? page.updater.updateChannels : []
                    currentIndex: page.updater ? page.updater.currentUpdateChannelIndex : -1
                    enabled: !page.checking
                    Accessible.name: qsTr("Канал обновления")
                    onActivated: index => page.updater.updateChannel(index)
                }
            }
        }

        Button {
            objectName: "infoAboutButton"
            flat: true
            text: qsTr("О компании")
            Accessible.name: text
            onClicked: page.handler.infoAbout()
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
