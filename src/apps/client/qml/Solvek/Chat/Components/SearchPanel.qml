import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// The search in the open chat: the field, the counter "current/total" and the arrows to the
// older and the newer match. The host runs the search and moves the list.
Rectangle {
    id: panel

    property int currentMatch: 0
    property int totalMatches: 0
    property alias busy: field.busy
    readonly property string searchString: field.text.trim().toLowerCase()
    readonly property alias textField: field
    property alias tabFocusItem: field.tabFocusItem
    property alias backtabFocusItem: field.backtabFocusItem

    signal previousResult()
    signal nextResult()
    signal search(string text)

    function clear() {
        field.text = ""
    }

    function focusSearch() {
        field.textField.forceActiveFocus()
    }

    readonly property bool nextEnabled: panel.totalMatches > 0
        && panel.currentMatch < panel.totalMatches && !panel.busy
    readonly property bool previousEnabled: panel.totalMatches > 0 && panel.currentMatch > 1
        && !panel.busy

    objectName: "searchPanel"
    implicitHeight: row.implicitHeight + Theme.spacing
    color: Theme.colors.secondarySurface
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("Поиск по чату")

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.borderWidth
        color: Theme.colors.sectionSeparator
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.largeSpacing
        anchors.rightMargin: Theme.largeSpacing
        spacing: Theme.spacing

        SearchField {
            id: field

            objectName: "chatMessageSearch"
            Layout.fillWidth: true
            textField.placeholderText: qsTr("Поиск по чату")
            textField.Accessible.name: qsTr("Поиск по чату")
            onTextChanged: panel.search(field.text.trim())
            onEscapePressed: {
                if (field.text === "")
                    panel.visible = false
            }
            onFindNext: {
                if (panel.nextEnabled)
                    panel.nextResult()
            }
            onFindPrevious: {
                if (panel.previousEnabled)
                    panel.previousResult()
            }
        }

        Label {
            objectName: "searchCounter"
            text: panel.currentMatch + "/" + panel.totalMatches
            font: Theme.fonts.smallText
            color: Theme.colors.icons
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        IconButton {
            objectName: "searchOlder"
            enabled: panel.nextEnabled
            name: "icons/arrow-up"
            toolTip: qsTr("Предыдущее совпадение")
            Accessible.name: toolTip
            onClicked: panel.nextResult()
        }

        IconButton {
            objectName: "searchNewer"
            enabled: panel.previousEnabled
            name: "icons/arrow-down"
            toolTip: qsTr("Следующее совпадение")
            Accessible.name: toolTip
            onClicked: panel.previousResult()
        }

        IconButton {
            objectName: "searchClose"
            name: "icons/clear"
            toolTip: qsTr("Закрыть поиск")
            Accessible.name: toolTip
            onClicked: panel.visible = false
        }
    }
}
