import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components

// What can be done with the selected messages, across the bottom of the message view:
// delete, copy, unpin (on the pinned list) and forward. Every action waits for a selection.
Frame {
    id: panel

    property int countOfSelectedMessages: 0
    property bool allowForward: true
    property bool allowDelete: true
    property bool allowPin: true
    property bool forwardVisible: true
    property bool deleteVisible: true
    property bool pinMode: false

    signal deleteMessages()
    signal forwardMessages()
    signal copyTextFromMessages()
    signal unpinMessages()

    objectName: "selectionPanel"
    implicitHeight: Theme.scale(56)
    padding: 0
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("Выбранные сообщения")

    background: Rectangle {
        color: Theme.colors.primarySurface
        border.color: Theme.colors.elevatedPopupBorder
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.largeSpacing
        anchors.rightMargin: Theme.largeSpacing
        spacing: Theme.spacing

        ClickableLabel {
            objectName: "selectionDelete"
            visible: !panel.pinMode && panel.deleteVisible
            enabled: panel.countOfSelectedMessages > 0 && panel.allowDelete
            text: qsTr("Удалить (%1)").arg(panel.countOfSelectedMessages)
            color: enabled ? Theme.colors.accentNegative : Theme.colors.lightRed
            onClicked: panel.deleteMessages()
        }

        Item {
            Layout.fillWidth: true
        }

        ClickableLabel {
            objectName: "selectionCopy"
            enabled: panel.countOfSelectedMessages > 0
            text: qsTr("Скопировать")
            onClicked: panel.copyTextFromMessages()
        }

        Item {
            Layout.fillWidth: true
        }

        ClickableLabel {
            objectName: "selectionUnpin"
            visible: panel.pinMode
            enabled: panel.countOfSelectedMessages > 0 && panel.allowPin
            text: qsTr("Открепить (%1)").arg(panel.countOfSelectedMessages)
            onClicked: panel.unpinMessages()
        }

        Item {
            Layout.fillWidth: true
            visible: panel.pinMode
        }

        ClickableLabel {
            objectName: "selectionForward"
            visible: panel.forwardVisible
            enabled: panel.countOfSelectedMessages > 0 && panel.allowForward
            text: qsTr("Переслать")
            onClicked: panel.forwardMessages()
        }
    }
}
