import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

T.ComboBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding,
        implicitIndicatorHeight + topPadding + bottomPadding)

    topPadding: Theme.spacing
    bottomPadding: Theme.spacing
    leftPadding: Theme.spacing
    rightPadding: Theme.spacing + (indicator ? indicator.width + spacing : 0)
    spacing: Theme.spacing
    font: Theme.fonts.control
    hoverEnabled: enabled

    // "modelData" exists only for arrays and one-role models, so it is read through "model".
    // The combo box makes its delegates itself, outside this file's context: a bound component
    // is "not ready" there, so the delegate reads the control by id, which Qt 6.4's qmllint
    // takes for an unqualified name.
    // qmllint disable unqualified
    delegate: SimpleCheckDelegate {
        required property var model
        required property int index

        width: ListView.view ? ListView.view.width : implicitWidth
        text: control.textRole ? (Array.isArray(control.model)
            ? model.modelData[control.textRole] : model[control.textRole]) : model.modelData
        checked: control.currentIndex === index
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }
    // qmllint enable unqualified

    indicator: IconImage {
        x: control.width - width - control.spacing
        y: control.topPadding + (control.availableHeight - height) / 2
        width: Theme.smallIconSize
        height: Theme.smallIconSize
        sourceSize.width: width
        sourceSize.height: height
        name: "icons/dropdown"
        color: Theme.colors.icons
        rotation: control.popup.visible ? 180 : 0

        Behavior on rotation {
            NumberAnimation {
                duration: 200
                easing.type: Easing.InOutCubic
            }
        }
    }

    contentItem: Text {
        text: control.displayText
        font: control.font
        color: control.enabled ? Theme.colors.text : Theme.colors.darkGrey
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: Theme.menuItemWidth
        implicitHeight: Theme.menuItemHeight
        radius: Theme.scale(Theme.smallSpacing)
        border.width: Theme.scale(Theme.borderWidth)
        border.color: Theme.colors.border
        color: Theme.colors.inputSurface

        HandCursorArea {
            visible: control.enabled
        }
    }

    popup: T.Popup {
        readonly property bool bordered: !(Theme.effects.enabled
            && Theme.colors.elevatedPopupBorder.a === 0)

        y: control.height + 5
        width: Math.max(Theme.menuItemWidth, control.width)
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
            Theme.menuItemWidth)
        leftPadding: bordered ? Theme.borderWidth : 0
        rightPadding: leftPadding
        topPadding: Theme.smallSpacing
        bottomPadding: Theme.smallSpacing
        transformOrigin: Item.Top

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds

            highlight: Rectangle {
                color: Theme.colors.highlight
            }

            T.ScrollBar.vertical: ScrollBar {
                minimumSize: 0.15
            }
        }

        background: Rectangle {
            readonly property color borderColor: Theme.effects.enabled
                ? Theme.colors.elevatedPopupBorder : Theme.colors.border

            color: Theme.colors.primarySurface
            radius: Theme.smallRadius
            border.width: borderColor.a > 0 ? Theme.borderWidth : 0
            border.color: borderColor
            // Only while shown: a hidden one keeps no shadow effect nor its texture.
            layer.enabled: Theme.effects.enabled && visible
            layer.effect: Theme.effects.smallDropShaddow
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
    }
}
