import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Kavro.Utils

// A feature page: a resizable sidebar at the left, a page with its header at the right.
Page {
    id: page

    default property alias content: body.data
    property alias sidebarToolButtons: sidebar.toolButtons
    property alias sidebarContentItem: sidebar.content
    property alias sidebarMenu: sidebar.menu
    property alias sidebarBottomLineVisible: sidebar.bottomLineVisible
    property alias pageToolButtons: header.toolButtons
    property alias subtitle: header.text
    property alias extendedSubtitle: header.extendedText
    property alias showBackButton: header.showBackButton
    property alias imagePath: header.imagePath
    property alias showAvatar: header.showAvatar
    property alias backButtonToolTip: header.backButtonToolTip
    property alias contactId: header.contactId
    property alias avatarId: header.avatarId
    property alias initials: header.initials
    property alias chatType: header.chatType
    property alias typing: header.typing
    property alias talking: header.talking
    property alias titleClickable: header.titleClickable
    property alias beta: sidebar.beta
    property alias titleEditedText: header.editedText
    property alias titleEditingMode: header.editingMode
    property alias maxEditingTextLength: header.maxEditingTextLength
    property alias titleCurrentIndex: header.titleCurrentIndex
    property alias middleText: header.middleText
    property alias chatSource: header.chatSource
    property int splitterPosition: Theme.sidebarWidth
    property alias isFavorite: header.isFavorite
    property alias balanceText: header.balanceText
    property alias balanceCurrencyText: header.balanceCurrencyText
    property alias balanceVisible: header.balanceVisible
    property alias canReplenish: header.canReplenish
    property alias showCancelButton: header.showCancelButton
    property alias enableCancelButton: header.enableCancelButton
    property alias simpleTextInfoVisible: header.simpleTextInfoVisible
    property alias sidebarHeaderLeftMargin: sidebar.sidebarLeftMargin
    property alias pageHeaderLeftMargin: header.leftMarginWidth
    property alias sidebarBackButtonVisible: sidebar.backVisible
    property alias pageHeaderBackButtonRightMargin: header.backButtonRightMargin

    // In a narrow window the list gives way first, down to a narrowest width, so that the
    // content it opens keeps room for its header and its texts.
    readonly property int minimumSidebarWidth: Math.min(280,
        Math.max(narrowestSidebarWidth, width - minimumContentWidth))
    readonly property int narrowestSidebarWidth: 180
    readonly property int minimumContentWidth: 360
    readonly property int maximumSidebarWidth: Math.round(width * 0.4)

    signal backClicked
    signal titleClicked
    signal splitterMoved(int position)
    signal titleEdited
    signal replenishBalance
    signal cancelClicked
    signal backSidebarClicked

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal

        handle: Rectangle {
            implicitWidth: Theme.borderWidth
            color: Theme.colors.border

            containmentMask: Item {
                x: -Theme.boldBorderWidth
                width: 2 * Theme.boldBorderWidth + Theme.borderWidth
                height: parent ? parent.height : 0
            }
        }

        Sidebar {
            id: sidebar

            SplitView.minimumWidth: page.minimumSidebarWidth
            SplitView.maximumWidth: Math.max(page.minimumSidebarWidth, page.maximumSidebarWidth)
            SplitView.preferredWidth: page.splitterPosition
            title: page.title
            onBack: page.backSidebarClicked()
            onWidthChanged: page.splitterMoved(Math.max(280, width))
        }

        Item {
            SplitView.fillWidth: true

            PageHeader {
                id: header

                anchors.left: parent.left
                anchors.right: parent.right
                onBackClicked: page.backClicked()
                onTitleClicked: page.titleClicked()
                onTitleEdited: page.titleEdited()
                onReplenishBalance: page.replenishBalance()
                onCancelClicked: page.cancelClicked()

                Line {
                    position: Qt.BottomEdge
                }
            }

            Pane {
                id: body

                anchors.top: header.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                padding: 0

                background: Rectangle {
                    color: Theme.colors.primarySurface
                }
            }
        }
    }
}
