pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kavro.Theme

// The playback speed of a record: "1x" to "2.5x".
ComboBox {
    id: control

    hoverEnabled: true
    indicator: null
    textRole: "text"
    valueRole: "rate"
    implicitWidth: Theme.scale(36)
    implicitHeight: Theme.scale(20)
    padding: 0
    model: [{ text: "1x", rate: 1.0 }, { text: "1.5x", rate: 1.5 }, { text: "2x", rate: 2.0 },
        { text: "2.5x", rate: 2.5 }]

    contentItem: Text {
        text: control.displayText
        font: Theme.fonts.extraSmallText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Theme.dark ? Theme.colors.text : "white"
    }

    background: Rectangle {
        radius: 4
        color: !Theme.dark ? Theme.colors.icons
            : control.pressed ? Theme.colors.borderDark
            : control.hovered ? Theme.colors.border : Theme.colors.sidebar
        border.width: Theme.dark ? 1 : 0
        border.color: Theme.colors.dialerButtonBorder
    }

    delegate: ItemDelegate {
        id: rate

        required property var modelData
        required property int index

        width: ListView.view ? ListView.view.width : implicitWidth
        text: modelData.text
        font: Theme.fonts.verySmallText
        implicitHeight: Theme.menuItemHeight
        highlighted: control.highlightedIndex === index

        contentItem: Text {
            text: rate.text
            font: rate.font
            color: control.currentIndex === rate.index ? Theme.colors.accent : Theme.colors.text
            verticalAlignment: Text.AlignVCenter
        }
    }

    popup: T.Popup {
        y: control.height + Theme.spacing
        x: control.width - width
        width: Theme.scale(190)
        height: implicitHeight
        padding: 0
        transformOrigin: Item.TopRight

        contentItem: Column {
            Text {
                width: parent.width
                padding: 11
                text: qsTr("Скорость воспроизведения")
                font: Theme.fonts.verySmallText
                color: Theme.colors.darkGrey
            }

            ListView {
                width: parent.width
                implicitHeight: contentHeight
                interactive: false
                model: control.delegateModel
                currentIndex: control.highlightedIndex
            }
        }

        background: Rectangle {
            color: Theme.colors.primarySurface
            radius: Theme.largeRadius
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
                from: 0
                to: 1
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
                from: 1
                to: 0
                duration: 100
            }
        }
    }
}
