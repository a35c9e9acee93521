import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Components

// The personal-data page: what to delete from this workstation, and the deletion.
Item {
    id: page

    readonly property DataControlPageHandler handler: ownHandler
    property bool signedIn: false
    readonly property bool hasErrors: false

    function back() {
    }

    function showErrorDialog() {
    }

    onSignedInChanged: {
        if (page.signedIn)
            page.handler.refreshData()
    }

    DataControlPageHandler {
        id: ownHandler
    }

    SettingsConfirmDialog {
        id: confirmDialog

        objectName: "deleteDataDialog"
        parent: Overlay.overlay
        text: qsTr("Данные будут удалены без возможности восстановления")
        confirmText: qsTr("Удалить")
        onAccepted: page.handler.cleanPersonalData()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.largeSpacing

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            CheckBox {
                objectName: "cleanMessagesCheck"
                text: qsTr("Удалить сообщения")
                enabled: page.handler.available
                checked: page.handler.taskCleanMessages
                Accessible.name: text
                onToggled: page.handler.taskCleanMessages = checked
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.hugeSpacing
                wrapMode: Text.WordWrap
                text: qsTr("Будут удалены сообщения из чатов, произойдет выход из групп")
                font: Theme.fonts.description
                color: Theme.colors.secondaryText
            }
        }
        CheckBox {
            objectName: "cleanCallsCheck"
            text: qsTr("Удалить историю вызовов")
            enabled: page.handler.available
            checked: page.handler.taskCleanCallsHistory
            Accessible.name: text
            onToggled: page.handler.taskCleanCallsHistory = checked
        }
        CheckBox {
            objectName: "cleanContactsCheck"
            text: qsTr("Удалить контакты")
            enabled: page.handler.available
            checked: page.handler.taskCleanContacts
            Accessible.name: text
            onToggled: page.handler.taskCleanContacts = checked
        }
        // What was ticked and is still there: the chat service refused or was not reached.
        Label {
            objectName: "deleteDataFailed"
            Layout.fillWidth: true
            visible: page.handler.failed && page.handler.available
            text: qsTr("Не удалось удалить отмеченные данные: сервис недоступен. Попробуйте позже")
            wrapMode: Text.Wrap
            color: Theme.colors.accentNegative
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            objectName: "deleteDataButton"
            text: qsTr("Удалить")
            enabled: page.handler.buttonEnabled
            palette.button: Theme.colors.accentNegative
            Accessible.name: text
            onClicked: {
                Tracker.sendEvent("delete_data")
                confirmDialog.open()
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
