import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A small promotional bubble with links and a close button.
Frame {
    id: promo

    property alias text: label.text

    signal linkActivated(string link)
    signal closeClicked

    implicitWidth: Theme.maxBubblePromoWidth
    implicitHeight: Math.max(Theme.maxBubblePromoHeight, close.height + label.implicitHeight + 10)
    opacity: visible ? 1 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: 500
        }
    }

    Label {
        id: label

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.RichText
        linkColor: Theme.colors.accent
        font: Theme.fonts.smallBoldText
        onLinkActivated: link => promo.linkActivated(link)

        HoverHandler {
            cursorShape: label.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    IconButton {
        id: close

        anchors.top: parent.top
        anchors.right: parent.right
        name: "icons/close-enable-1"
        toolTip: qsTr("Закрыть")
        onClicked: promo.closeClicked()
    }
}
