import QtQuick
import QtQuick.Templates as T
import Kavro.Theme
import Kavro.Glue

T.Menu {
    id: control

    // As wide as its widest shown item, so that no item's text is cut.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        contentWidth + leftPadding + rightPadding, widestItem + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        contentHeight + topPadding + bottomPadding)

    readonly property real widestItem: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item && item.visible)
                widest = Math.max(widest, item.implicitWidth)
        }
        return widest
    }

    topPadding: Theme.menuVerticalPadding
    bottomPadding: Theme.menuVerticalPadding
    leftPadding: Theme.borderWidth
    rightPadding: Theme.borderWidth
    transformOrigin: Item.Top

    delegate: MenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
    }

    background: Rectangle {
        implicitWidth: Theme.menuItemWidth
        implicitHeight: Theme.menuItemHeight
        color: Theme.colors.primarySurface
        radius: Theme.smallRadius
        border.width: Theme.borderWidth
        border.color: Theme.colors.border
    }

    enter: Transition {
        NumberAnimation {
            property: "scale"
            from: 0.9
            to: 1.0
            duration: 220
            easing.type: Easing.OutQuint
        }
        NumberAnimation {
            property: "opacity"
            from: 0.0
            to: 1.0
            duration: 100
        }
    }

    exit: Transition {
        NumberAnimation {
            property: "scale"
            from: 1.0
            to: 0.9
            duration: 220
            easing.type: Easing.OutQuint
        }
        NumberAnimation {
            property: "opacity"
            from: 1.0
            to: 0.0
            duration: 100
        }
    }

    // A menu never outlives a change of the main window's tab.
    Connections {
        target: UiGlue

        function onTabChanged() {
            control.close()
        }
    }
}
