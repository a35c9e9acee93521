pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Conversations

// The members a mention being typed may name, above the message editor of a group chat, with
// an entry for everybody first when the chat allows it. The editor moves the selection with
// its keys and accepts it; the popup never takes the focus.
Popup {
    id: popup

    property alias accountId: members.conversation
    property alias filter: members.filter
    property alias excludeAccounts: members.excludeAccounts
    property bool allowAllMention: false
    readonly property string allMentionName: qsTr("Все")
    readonly property string allMentionDescription: qsTr("Все участники чата")
    readonly property string allMentionAlias: "all"
    readonly property string allMentionAccount: "__all__"
    readonly property bool allMentionVisible: {
        if (!allowAllMention)
            return false
        const typed = filter.trim().toLowerCase()
        return typed === "" || allMentionName.toLowerCase().includes(typed)
            || allMentionAlias.includes(typed)
    }
    readonly property int count: list.count + (allMentionVisible ? 1 : 0)
    // -2 nothing, -1 the entry for everybody, 0 and up a member row.
    property int selectedIndex: -2
    readonly property int rowHeight: Theme.implicitDelegateHeight
    // The member list's roles "name" and "account".
    readonly property int memberNameRole: 257
    readonly property int memberAccountRole: 263

    signal applyMention(string account, string name)

    function setSelectedIndex(index: int, ensureVisible: bool) {
        selectedIndex = index
        if (ensureVisible && index >= 0)
            list.positionViewAtIndex(index, ListView.Contain)
        else if (ensureVisible && index === -1)
            list.positionViewAtBeginning()
    }

    function resetSelection() {
        selectedIndex = allMentionVisible ? -1 : list.count > 0 ? 0 : -2
        list.positionViewAtBeginning()
    }

    function normalizeSelection() {
        if (list.count === 0 && !allMentionVisible)
            selectedIndex = -2
        else if (allMentionVisible) {
            if (selectedIndex < -1)
                selectedIndex = -1
            else if (selectedIndex >= list.count)
                selectedIndex = list.count > 0 ? list.count - 1 : -1
        } else if (selectedIndex < 0 || selectedIndex >= list.count) {
            selectedIndex = 0
        }
        if (allMentionVisible && selectedIndex === -1)
            list.positionViewAtBeginning()
    }

    function moveUp() {
        if (count === 0 || selectedIndex === -2)
            return
        if (selectedIndex > 0)
            setSelectedIndex(selectedIndex - 1, true)
        else if (selectedIndex === 0 && allMentionVisible)
            setSelectedIndex(-1, true)
    }

    function moveDown() {
        if (count === 0 || selectedIndex === -2)
            return
        if (selectedIndex === -1) {
            if (list.count > 0)
                setSelectedIndex(0, true)
        } else if (selectedIndex < list.count - 1) {
            setSelectedIndex(selectedIndex + 1, true)
        }
    }

    function acceptMention() {
        if (selectedIndex === -1 && allMentionVisible) {
            applyMention(allMentionAccount, allMentionName)
        } else if (selectedIndex >= 0 && selectedIndex < list.count) {
            const index = members.index(selectedIndex, 0)
            applyMention(members.data(index, memberAccountRole),
                         members.data(index, memberNameRole))
        }
    }

    objectName: "mentionPopup"
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    width: 272
    height: rowHeight * Math.min(5, count) + 2 * Theme.borderWidth
    padding: Theme.borderWidth
    onOpened: resetSelection()
    onClosed: resetSelection()
    onFilterChanged: normalizeSelection()
    onAllMentionVisibleChanged: normalizeSelection()

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 200
            easing.type: Easing.OutQuad
        }
    }

    background: Rectangle {
        color: Theme.colors.primarySurface
        border.color: Theme.colors.inputBorderIdle
        border.width: Theme.borderWidth
        radius: Theme.radius
    }

    ConversationMemberListProxyModel {
        id: members

        Component.onCompleted: setShowProfile(false)
    }

    // Created at once on purpose: the popup's functions reach into the list.
    // The entry for everybody sits above the members, not as the list's header: this Qt lays
    // out no header while the list is empty, and a chat may have nobody else to name.
    contentItem: Column { // qmllint disable deferred-property-id
        ItemDelegate {
            objectName: "mentionAll"
            visible: popup.allMentionVisible
            width: parent.width
            height: visible ? popup.rowHeight : 0
            highlighted: popup.selectedIndex === -1
            text: popup.allMentionName
            Accessible.name: popup.allMentionName
            Accessible.description: popup.allMentionDescription
            onHoveredChanged: if (hovered) popup.selectedIndex = -1
            onClicked: popup.applyMention(popup.allMentionAccount, popup.allMentionName)

            contentItem: Row {
                spacing: Theme.spacing

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.avatarSize
                    height: Theme.avatarSize
                    radius: width / 2
                    color: "#d4dde3"

                    Icon {
                        anchors.centerIn: parent
                        name: "icons/chatlist-group"
                    }
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter

                    Label {
                        text: popup.allMentionName
                        font: Theme.fonts.text
                        color: Theme.colors.text
                    }

                    Label {
                        text: popup.allMentionDescription
                        font: Theme.fonts.smallText
                        color: Theme.colors.secondaryText
                    }
                }
            }
        }

        ListView {
            id: list

            width: parent.width
            height: parent.height - (popup.allMentionVisible ? popup.rowHeight : 0)
            clip: true
            model: members
            boundsBehavior: Flickable.StopAtBounds
            Accessible.name: qsTr("Упоминание")
            onCountChanged: popup.normalizeSelection()
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: row

                required property int index
                required property string account
                required property string name
                required property string statusDescription
                required property string avatarId
                required property string initials
                required property string identifier
                required property int status

                objectName: "mentionRow_" + account
                width: ListView.view ? ListView.view.width : 0
                height: popup.rowHeight
                highlighted: popup.selectedIndex === index
                text: name
                Accessible.name: name
                Accessible.description: statusDescription
                onHoveredChanged: if (hovered) popup.selectedIndex = index
                onClicked: popup.applyMention(account, name)

                contentItem: Row {
                    spacing: Theme.spacing

                    ChatAvatar {
                        anchors.verticalCenter: parent.verticalCenter
                        contactId: row.identifier
                        avatarId: row.avatarId
                        initials: row.initials
                        status: row.status
                        showStatus: true
                    }

                    Column {
                        anchors.verticalCenter: parent.verticalCenter

                        Label {
                            text: Utils.getHighlightedText(row.name, popup.filter.toLowerCase(),
                                Theme.fonts.text, Theme.colors.searchMatchBackground,
                                row.width - Theme.avatarSize - 3 * Theme.spacing, Theme.colors.text)
                            textFormat: Text.RichText
                            font: Theme.fonts.text
                        }

                        Label {
                            text: row.statusDescription
                            font: Theme.fonts.smallText
                            color: Theme.colors.secondaryText
                        }
                    }
                }
            }
        }
    }
}
