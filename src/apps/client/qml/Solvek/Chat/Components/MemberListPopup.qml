pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme

// The people behind a message's read marks or one of its reactions, in a small list with an
// arrow pointing at what was clicked. It shows a copy of the list it was handed, so a change
// of the message while it is open cannot leave it half drawn.
Popup {
    id: popup

    // Objects with name, avatarId, contactId and initials.
    property var members: []
    // The number in the caption "Прочитали n из total"; no caption while it is 0.
    property int totalMembers: 0
    property int maxMembersDisplayed: 4
    // Where it points: a point of the anchor item, and the anchor's height.
    property Item popupParent: null
    property real popupBaseX: 0
    property real popupBaseY: 0
    property real parentHeight: 0
    property real arrowHeight: Theme.scale(8)
    property real arrowWidth: Theme.scale(16)
    property real arrowRadius: Theme.scale(2)
    property real arrowPadding: Theme.scale(12)

    readonly property int shownCount: shown.count
    readonly property bool captionVisible: popup.totalMembers > 0
    readonly property int rowHeight: Theme.scale(40)
    readonly property int listWidth: Theme.scale(244)
    // Above the anchor when the window leaves room, else below it; worked out as it opens.
    property bool pointsDown: true

    function refill() {
        shown.clear()
        const list = popup.members || []
        for (let i = 0; i < list.length; ++i) {
            const member = list[i] || {}
            shown.append({ name: String(member.name ?? ""),
                           avatarId: String(member.avatarId ?? ""),
                           contactId: String(member.contactId ?? ""),
                           initials: String(member.initials ?? "") })
        }
        if (shown.count === 0 && popup.opened)
            popup.close()
    }

    function place() {
        const anchor = popup.popupParent
        if (!anchor)
            return
        const top = anchor.mapToItem(null, popup.popupBaseX, popup.popupBaseY).y
        popup.pointsDown = top - popup.height >= 0
    }

    objectName: "memberListPopup"
    parent: popup.popupParent
    modal: true
    dim: false
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: popup.listWidth
    height: Theme.scale(50) + popup.rowHeight * Math.min(popup.maxMembersDisplayed, shown.count)
        - (popup.captionVisible ? 0 : caption.height) + popup.arrowHeight
    x: popup.popupBaseX - popup.width - Theme.spacing
    y: popup.pointsDown ? popup.popupBaseY - popup.height
                        : popup.popupBaseY + popup.parentHeight
    onMembersChanged: popup.refill()
    Component.onCompleted: popup.refill()
    onAboutToShow: {
        popup.place()
        list.positionViewAtBeginning()
    }

    Connections {
        target: popup.popupParent

        function onWidthChanged() {
            popup.close()
        }
        function onHeightChanged() {
            popup.close()
        }
    }

    ListModel {
        id: shown
    }

    background: ArrowRectangle {
        direction: popup.pointsDown ? Qt.BottomEdge : Qt.TopEdge
        arrowHeight: popup.arrowHeight
        arrowWidth: popup.arrowWidth
        arrowRadius: popup.arrowRadius
        arrowPadding: popup.arrowPadding
        color: Theme.effects.enabled ? Theme.colors.primarySurface
                                     : Theme.colors.secondarySurface
        // Lifted off the messages by a shadow, or by a darker surface where effects are off.
        layer.enabled: Theme.effects.enabled
        layer.effect: Theme.effects.smallDropShaddow
    }

    // Created at once on purpose: the caption and the list are reached by id.
    contentItem: Column { // qmllint disable deferred-property-id
        topPadding: (popup.pointsDown ? 0 : popup.arrowHeight) + Theme.spacing
        bottomPadding: Theme.spacing

        Label {
            id: caption

            objectName: "memberListCaption"
            visible: popup.captionVisible
            leftPadding: Theme.largeSpacing
            bottomPadding: Theme.spacing
            textFormat: Text.PlainText
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
            text: qsTr("Прочитали %n из ", "", shown.count) + popup.totalMembers
            Accessible.name: text
        }

        ListView {
            id: list

            objectName: "memberList"
            width: popup.width
            height: popup.rowHeight * Math.min(popup.maxMembersDisplayed, shown.count)
            clip: true
            model: shown
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: caption.visible ? caption.text : qsTr("Участники")
            ScrollBar.vertical: ScrollBar {
                objectName: "memberListScrollBar"
                policy: shown.count > popup.maxMembersDisplayed ? ScrollBar.AlwaysOn
                                                                : ScrollBar.AlwaysOff
            }

            delegate: Item {
                id: row

                required property string name
                required property string initials

                width: ListView.view.width
                height: popup.rowHeight
                Accessible.role: Accessible.ListItem
                Accessible.name: row.name

                Avatar {
                    id: avatar

                    x: Theme.largeSpacing
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.scale(32)
                    height: Theme.scale(32)
                    text: row.initials
                }

                Label {
                    anchors.left: avatar.right
                    anchors.leftMargin: Theme.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Theme.scale(170))
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font: Theme.fonts.text
                    color: Theme.colors.text
                    text: row.name
                }
            }
        }
    }
}
