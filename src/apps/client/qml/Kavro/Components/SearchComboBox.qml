import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kavro.Theme
import Kavro.Style as Style

// A drop-down list with a search field at its top; the page filters its model by the text.
// Qt 6.4 does not create bound components inside a popup's list ("Component is not ready"),
// so the list's header and rows read this file's ids unbound.
Item {
    id: root

    property Item searchField: null
    property string text
    property font font: Theme.fonts.inputControl
    property var model
    property int currentIndex: -1
    property string currentItemId

    signal searchTextChanged(string text)
    signal itemClicked(string itemId)
    // The list was opened (by the mouse or an accessibility action).
    signal popupOpened

    implicitWidth: Theme.menuItemWidth
    implicitHeight: Theme.menuItemHeight
    opacity: enabled ? 1 : 0.5
    Accessible.role: Accessible.ComboBox
    Accessible.description: root.text
    Accessible.onPressAction: popup.open()

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.inputSurface
        radius: Theme.smallSpacing
        border.color: Theme.colors.border

        Text {
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: Theme.colors.text
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }

        Icon {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            name: "icons/dropdown"
            rotation: popup.visible ? 180 : 0

            Behavior on rotation {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.InOutCubic
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: popup.open()
        }
    }

    T.Popup {
        id: popup

        readonly property bool bordered: !(Theme.effects.enabled
            && Theme.colors.elevatedPopupBorder.a === 0)

        y: root.height + 5
        width: Math.max(Theme.menuItemWidth, root.width)
        height: Math.min(Theme.menuItemWidth, list.contentHeight + topPadding + bottomPadding)
        leftPadding: bordered ? Theme.borderWidth : 0
        rightPadding: leftPadding
        transformOrigin: Item.Top
        onOpened: {
            if (root.searchField)
                root.searchField.forceActiveFocus()
            list.positionViewAtIndex(root.currentIndex, ListView.Center)
            root.popupOpened()
        }
        onClosed: {
            if (root.searchField)
                root.searchField.text = ""
        }

        // Created at once on purpose: the control's own aliases and bindings reach into it.
        contentItem: ListView { // qmllint disable deferred-property-id
            id: list

            clip: true
            model: root.model
            boundsBehavior: Flickable.StopAtBounds
            headerPositioning: ListView.OverlayHeader
            section.property: "section"
            section.delegate: Rectangle {
                required property string section

                width: ListView.view.width
                height: section !== "" ? Theme.menuItemHeight : 0
                z: section !== "" ? 1 : -1
                color: Theme.colors.secondarySurface

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: Theme.spacing
                    text: parent.section
                    textFormat: Text.PlainText
                    font: Theme.fonts.smallText
                    color: Theme.colors.darkGrey
                }
            }
            onCurrentIndexChanged: {
                if (root.searchField)
                    root.searchField.forceActiveFocus()
            }

            header: IconTextField {
                width: ListView.view.width
                z: 2
                icon: "icons/search"
                iconSize: 20
                placeholderText: qsTr("Поиск")
                // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
                Component.onCompleted: root.searchField = this // qmllint disable unqualified
                onTextChanged: root.searchTextChanged(text) // qmllint disable unqualified

                background: Rectangle {
                    color: Theme.colors.primarySurface

                    Line {
                        position: Qt.BottomEdge
                    }
                }
            }

            delegate: Style.SimpleCheckDelegate {
                required property string identifier
                required property string name
                required property int index

                width: ListView.view.width
                height: Theme.menuItemHeight
                text: name
                // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
                checked: identifier === root.currentItemId // qmllint disable unqualified
                highlighted: hovered
                onClicked: {
                    root.currentIndex = index // qmllint disable unqualified
                    root.itemClicked(identifier) // qmllint disable unqualified
                    popup.close() // qmllint disable unqualified
                }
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
