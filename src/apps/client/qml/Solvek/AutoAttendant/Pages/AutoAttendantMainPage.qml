pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.AutoAttendant
import Solvek.Client

// The rules at the left with their switches, the current rule's card at the right; the title
// edits the current rule's name.
Item {
    id: page

    readonly property int maxNumberOfRulesSupported: 5
    readonly property int maxTextLength: 200
    property Updater updater: null
    readonly property AutoAttendantRulesListSortProxyModel rules: ownRules
    property alias client: client
    property alias card: card
    property int currentRow: -1
    property bool greetingsShown: false
    property bool autoAttendantAccess: authorization.autoAttendantAccess
    readonly property bool ready: !page.rules.busy && page.rules.count > 0
    readonly property bool allDataReady: page.ready && page.autoAttendantAccess
    readonly property bool editingNameModeReady: page.allDataReady
        && !page.rules.templateRuleDisplayed
    readonly property bool editingName: page.editingNameModeReady
        && page.roleOf("editingNameMode", page.currentRow) === true

    objectName: "autoAttendantMainPage"

    // A role of a row of the proxy; undefined out of range. Reading `count` and the revision
    // keeps bindings current when the rows change.
    property int revision: 0
    function roleOf(role: string, row: int): var {
        if (page.revision < 0 || row < 0 || row >= page.rules.count)
            return undefined
        return page.rules.value(row, role)
    }

    Client {
        id: client
    }

    Authorization {
        id: authorization

        // Qt 6.4's qmllint does not resolve the web API client's type through the declarations.
        client: client // qmllint disable
    }

    AutoAttendantRulesListSortProxyModel {
        id: ownRules

        client: client
        onNameEditedIndexChanged: index => page.currentRow = ownRules.getRow(index)
        onDataChanged: page.revision++
        onModelReset: page.revision++
        onRowsInserted: page.revision++
        onRowsRemoved: page.revision++
        onLayoutChanged: page.revision++
    }

    onReadyChanged: page.currentRow = page.ready ? 0 : -1

    Component.onCompleted: {
        client.updateSession()
        page.rules.refresh()
        page.currentRow = page.ready ? 0 : -1
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.preferredWidth: Theme.sidebarWidth
            Layout.maximumWidth: Theme.sidebarWidth
            Layout.fillHeight: true
            spacing: Theme.smallSpacing

            Label {
                Layout.margins: Theme.spacing
                text: qsTr("Автосекретарь")
                font: Theme.fonts.emptyChatTitle
            }

            Button {
                objectName: "autoAttendantAddRule"
                Layout.leftMargin: Theme.spacing
                visible: page.allDataReady && page.rules.count < page.maxNumberOfRulesSupported
                    && !page.rules.templateRuleDisplayed
                text: qsTr("Добавить правило")
                Accessible.name: text
                onClicked: page.rules.addRule()
            }

            Shortcut {
                sequence: "Ctrl+N"
                enabled: page.visible && page.allDataReady
                    && page.rules.count < page.maxNumberOfRulesSupported
                    && !page.rules.templateRuleDisplayed
                onActivated: page.rules.addRule()
            }

            ListView {
                id: list

                objectName: "autoAttendantRules"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                enabled: page.ready
                model: page.rules
                currentIndex: page.currentRow
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Правила")

                delegate: ItemDelegate {
                    id: row

                    required property int index
                    required property string name
                    required property bool active

                    width: ListView.view.width
                    highlighted: ListView.isCurrentItem
                    objectName: "autoAttendantRule" + row.index
                    Accessible.name: row.name
                    onClicked: page.currentRow = row.index

                    contentItem: RowLayout {
                        spacing: Theme.spacing

                        Label {
                            Layout.fillWidth: true
                            text: row.name
                            textFormat: Text.PlainText
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            opacity: row.active ? 1 : 0.5
                        }
                        Switch {
                            objectName: "autoAttendantRuleSwitch" + row.index
                            checked: row.active
                            enabled: page.allDataReady
                            Accessible.name: qsTr("Включить правило ") + row.name
                            onToggled: page.rules.setActive(checked, row.index)
                        }
                    }
                }
            }

            Button {
                objectName: "autoAttendantUpdate"
                Layout.margins: Theme.spacing
                visible: page.updater !== null && page.updater.showUpdater
                text: qsTr("Обновить")
                Accessible.name: text
                onClicked: page.updater.updateVersion()
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: Theme.borderWidth
            color: Theme.colors.border
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Theme.spacing
                spacing: Theme.spacing

                Button {
                    objectName: "autoAttendantGreetingsBack"
                    visible: page.greetingsShown
                    text: "←"
                    Accessible.name: qsTr("Назад")
                    onClicked: {
                        page.greetingsShown = false
                        card.showEditor()
                    }
                }
                Label {
                    visible: page.greetingsShown
                    Layout.fillWidth: true
                    text: qsTr("Приветствия")
                    font: Theme.fonts.title
                }
                Label {
                    objectName: "autoAttendantRuleTitle"
                    visible: !page.greetingsShown && !page.editingName
                    Layout.fillWidth: true
                    text: page.ready ? (page.roleOf("name", page.currentRow) ?? "") : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.fonts.title
                }
                TextField {
                    id: nameField

                    objectName: "autoAttendantNameField"
                    visible: !page.greetingsShown && page.editingName
                    Layout.fillWidth: true
                    maximumLength: page.maxTextLength
                    Accessible.name: qsTr("Название правила")
                    onVisibleChanged: {
                        if (visible) {
                            text = page.roleOf("name", page.currentRow) ?? ""
                            forceActiveFocus()
                        }
                    }
                    onTextEdited: page.rules.setName(text, page.currentRow)
                }
                Button {
                    objectName: "autoAttendantEditName"
                    visible: page.editingNameModeReady && !page.greetingsShown && !page.editingName
                    text: qsTr("Редактировать название")
                    Accessible.name: text
                    onClicked: page.rules.startEditingName(page.currentRow)
                }
                Button {
                    objectName: "autoAttendantCancelName"
                    visible: page.editingNameModeReady && !page.greetingsShown && page.editingName
                    text: qsTr("Отменить редактирование")
                    Accessible.name: text
                    onClicked: page.rules.cancelEditingName(page.currentRow)
                }
                Button {
                    objectName: "autoAttendantFinishName"
                    visible: page.editingNameModeReady && !page.greetingsShown && page.editingName
                    enabled: page.ready && page.roleOf("nameEdited", page.currentRow) === true
                    text: qsTr("Закончить редактирование")
                    Accessible.name: text
                    onClicked: page.rules.finishEditingName(page.currentRow)
                }
            }

            AutoAttendantCard {
                id: card

                Layout.fillWidth: true
                Layout.fillHeight: true
                rules: page.rules
                row: page.ready ? page.currentRow : -1
                revision: page.revision
                client: client
                autoAttendantAccess: page.autoAttendantAccess
                allDataReady: page.allDataReady
                voiceMessagesSettingsAccess: authorization.voiceMessagesSettingsAccess
                autoAttendantModelReady: page.ready
                onDeleteRule: id => {
                    page.rules.deleteRule(id)
                    page.currentRow = 0
                }
                onPrivateGreetingsDisplayed: {
                    if (page.editingName)
                        page.rules.cancelEditingName(page.currentRow)
                    page.greetingsShown = true
                }
            }
        }
    }
}
