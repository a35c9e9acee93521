import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The search box at the top of lists; hides and shows itself animated.
Rectangle {
    id: root

    property bool busy: false
    property bool showSearch: true
    property alias text: field.text
    readonly property alias textField: field
    property Item tabFocusItem
    property Item backtabFocusItem

    signal escapePressed
    signal search(string text)
    signal findNext
    signal findPrevious
    signal up
    signal down

    function toggleSearch() {
        showSearch = !showSearch
    }

    function clear() {
        field.clear()
    }

    function focusSearch() {
        field.forceActiveFocus()
    }

    implicitWidth: Theme.implicitViewWidth
    implicitHeight: Theme.implicitFieldHeight + 2 * Theme.smallSpacing
    color: Theme.colors.secondarySurface
    clip: true
    state: showSearch ? "show" : "hide"

    states: [
        State {
            name: "show"

            PropertyChanges {
                target: root
                height: root.implicitHeight
                visible: true
            }
            PropertyChanges {
                target: field
                opacity: 1
            }
        },
        State {
            name: "hide"

            PropertyChanges {
                target: root
                height: 0
                visible: false
            }
            PropertyChanges {
                target: field
                opacity: 0
            }
        }
    ]

    transitions: [
        Transition {
            to: "hide"

            SequentialAnimation {
                ParallelAnimation {
                    NumberAnimation {
                        target: field
                        property: "opacity"
                        duration: 100
                    }
                    SequentialAnimation {
                        PauseAnimation {
                            duration: 50
                        }
                        NumberAnimation {
                            target: root
                            property: "height"
                            duration: 200
                            easing.type: Easing.InOutCubic
                        }
                    }
                }
                PropertyAction {
                    target: root
                    property: "visible"
                }
            }
        },
        Transition {
            to: "show"

            SequentialAnimation {
                PropertyAction {
                    target: root
                    property: "visible"
                }
                NumberAnimation {
                    target: root
                    property: "height"
                    duration: 200
                    easing.type: Easing.InOutCubic
                }
                PauseAnimation {
                    duration: 100
                }
                NumberAnimation {
                    target: field
                    property: "opacity"
                    duration: 100
                }
            }
        }
    ]

    TextField {
        id: field

        anchors.fill: parent
        anchors.margins: Theme.smallSpacing
        leftPadding: Theme.iconSize + 2 * Theme.spacing
        rightPadding: Theme.iconSize + 2 * Theme.spacing
        topPadding: 0
        bottomPadding: 0
        placeholderText: qsTr("Поиск")
        Accessible.name: placeholderText
        KeyNavigation.tab: root.tabFocusItem
        KeyNavigation.backtab: root.backtabFocusItem

        Keys.onReturnPressed: root.search(text)
        Keys.onEnterPressed: root.search(text)
        Keys.onEscapePressed: {
            if (text !== "")
                clear()
            else
                root.escapePressed()
        }
        Keys.onUpPressed: root.up()
        Keys.onDownPressed: root.down()
        Keys.onPressed: event => {
            if (event.matches(StandardKey.FindNext)) {
                root.findNext()
                event.accepted = true
            } else if (event.matches(StandardKey.FindPrevious)) {
                root.findPrevious()
                event.accepted = true
            }
        }

        background: Rectangle {
            color: Theme.colors.primarySurface
            radius: 6
            border.color: Theme.colors.border
        }

        Icon {
            x: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.iconSize
            height: Theme.iconSize
            name: "icons/search"
        }

        BusyIndicator {
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            running: root.busy
            visible: root.busy
        }

        IconButton {
            objectName: "searchClear"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            visible: field.text.trim() !== "" && !root.busy
            icon.width: Theme.smallIconSize
            icon.height: Theme.smallIconSize
            name: "icons/close-enable"
            toolTip: qsTr("Очистить поиск")
            Accessible.name: toolTip
            focusPolicy: Qt.NoFocus
            onClicked: field.clear()
        }

        ContextMenu {
            control: field
        }
    }
}
