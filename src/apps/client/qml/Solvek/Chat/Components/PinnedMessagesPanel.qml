import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Conversations

// The strip of a chat's pinned messages above its messages: the newest first, each click
// steps to the next older one (after the oldest, back to the newest) and asks the host to
// show it.
Rectangle {
    id: panel

    property int currentIndex: 0
    readonly property alias count: pinnedModel.pinnedCount
    readonly property alias model: pinnedModel
    readonly property alias allowPin: pinnedModel.allowPin
    property bool scrollMode: false
    property int chatType: Utils.Private
    property bool isAdmin: false
    readonly property bool unpinVisible: panel.count === 1
        && ((panel.chatType !== Utils.Group && panel.chatType !== Utils.Channel) || panel.isAdmin)
    readonly property string titleText: (panel.scrollMode
        ? qsTr("Закреплённое сообщение") + (panel.count > 1 ? " #" + (panel.currentIndex + 1) : "")
        : panel.count > 1 ? qsTr("Закреплённые сообщения") : qsTr("Закреплённое сообщение")) + ":"

    // The shown message's text, read again whenever the model says a pinned message changed:
    // an edit changes neither the count nor the index.
    property string currentText: ""

    signal goToMessage(string sid)
    signal showPinned()

    function updateCurrentMessageContent() {
        panel.currentText = panel.count > 0 ? pinnedModel.messageText(panel.currentIndex) : ""
    }

    function setConversation(account: string) {
        pinnedModel.setConversation(account, "")
        panel.scrollMode = false
        actions.visible = false
        panel.currentIndex = Math.max(0, panel.count - 1)
        panel.updateCurrentMessageContent()
    }

    function step() {
        if (!panel.scrollMode)
            panel.scrollMode = true
        else
            panel.currentIndex = panel.currentIndex > 0 ? panel.currentIndex - 1 : panel.count - 1
        panel.goToMessage(pinnedModel.messageId(panel.currentIndex))
    }

    objectName: "pinnedPanel"
    implicitHeight: Theme.scale(48)
    color: Qt.rgba(Theme.colors.secondarySurface.r, Theme.colors.secondarySurface.g,
                   Theme.colors.secondarySurface.b, 0.3)
    visible: panel.count > 0
    Accessible.role: Accessible.Button
    Accessible.name: panel.titleText + " " + shownText.text
    Accessible.onPressAction: panel.step()

    onCountChanged: {
        panel.currentIndex = Math.max(0, panel.count - 1)
        panel.scrollMode = false
        panel.updateCurrentMessageContent()
    }
    onCurrentIndexChanged: panel.updateCurrentMessageContent()

    PinnedMessagesModel {
        id: pinnedModel

        onModelWasReset: panel.currentIndex = Math.max(0, panel.count - 1)
        onMessageContentChanged: panel.updateCurrentMessageContent()
    }

    MouseArea {
        anchors.fill: parent
        enabled: !actions.visible
        onClicked: panel.step()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.largeSpacing
        anchors.rightMargin: Theme.spacing
        spacing: Theme.spacing

        Rectangle {
            Layout.preferredWidth: Theme.scale(2)
            Layout.fillHeight: true
            Layout.margins: Theme.smallSpacing
            color: Theme.colors.accent
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                objectName: "pinnedTitle"
                Layout.fillWidth: true
                text: panel.titleText
                font: Theme.fonts.smallMediumText
                color: Theme.colors.accent
                elide: Text.ElideRight
            }

            Label {
                id: shownText

                objectName: "pinnedText"
                Layout.fillWidth: true
                // The caption is remote text: shown as plain text.
                text: panel.currentText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.fonts.smallText
                color: Theme.colors.text
            }
        }

        IconButton {
            objectName: "pinnedListButton"
            visible: panel.count > 1 && !actions.visible
            name: "icons/templates"
            toolTip: qsTr("Все закреплённые сообщения")
            Accessible.name: toolTip
            onClicked: panel.showPinned()
        }

        IconButton {
            objectName: "pinnedUnpinButton"
            visible: panel.unpinVisible && !actions.visible
            name: "icons/clear-enable"
            toolTip: qsTr("Открепить")
            Accessible.name: toolTip
            onClicked: actions.visible = true
        }

        RowLayout {
            id: actions

            visible: false
            spacing: Theme.spacing

            ClickableLabel {
                objectName: "pinnedUnpinConfirm"
                text: qsTr("Удалить")
                color: Theme.colors.accentNegative
                onClicked: {
                    pinnedModel.unpinMessage(pinnedModel.messageId(panel.currentIndex))
                    actions.visible = false
                }
            }

            ClickableLabel {
                objectName: "pinnedUnpinCancel"
                text: qsTr("Отмена")
                onClicked: actions.visible = false
            }
        }
    }
}
