pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kavro.Theme

// Chosen items as tags followed by a search input, growing up to maxHeight.
Rectangle {
    id: root

    property int maxHeight: 100
    readonly property int count: tags.count
    readonly property alias searchString: input.text
    property bool showSearchIcon: true
    property bool showBorders: true
    property string displayRole: "name"
    property alias model: tags.model
    property string placeholderText: qsTr("Поиск")
    property int maximumLength: 255
    // The input itself, for a page that types into it or names it.
    readonly property alias textInput: input

    signal enter
    signal remove(int index)
    signal close
    signal clear

    function setFocus() {
        input.forceActiveFocus()
    }

    function clearSearchString() {
        input.clear()
    }

    function scrollToBottom() {
        flow.forceLayout()
        flick.contentY = Math.max(0, flick.contentHeight - flick.height)
    }

    implicitWidth: 500
    implicitHeight: Math.min(flow.implicitHeight + 2 * Theme.smallSpacing, maxHeight)
    color: Theme.colors.inputSurface
    radius: count > 0 ? 6 : Theme.radius
    border.width: !showBorders ? 0 : count > 0 ? Theme.boldBorderWidth : Theme.borderWidth
    border.color: count > 0 ? Theme.colors.accent : Theme.colors.inputBorderIdle

    QtObject {
        id: internal

        property bool tagsPopIn: false
    }

    Component.onCompleted: internal.tagsPopIn = true

    Flickable {
        id: flick

        anchors.fill: parent
        anchors.margins: Theme.smallSpacing
        clip: true
        contentHeight: flow.implicitHeight
        flickDeceleration: 30000
        maximumFlickVelocity: Theme.maximumFlickVelocity
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            minimumSize: 0.05
        }

        Flow {
            id: flow

            width: flick.width
            spacing: Theme.smallSpacing

            Icon {
                visible: root.showSearchIcon
                width: Theme.iconSize
                height: 28
                name: "icons/search"
            }

            Repeater {
                id: tags

                Tag {
                    id: tag

                    required property var model
                    required property int index

                    objectName: "tag_" + index
                    width: Math.min(implicitWidth, flow.width / 2 - flow.spacing)
                    text: model[root.displayRole] !== undefined ? model[root.displayRole] : ""
                    onClicked: {
                        root.remove(index)
                        input.forceActiveFocus()
                    }

                    NumberAnimation {
                        id: popIn

                        target: tag
                        property: "scale"
                        from: 0.4
                        to: 1.0
                        duration: 120
                        easing.type: Easing.OutQuad
                    }

                    // The tags the field opens with are drawn at once; only added ones pop in.
                    Component.onCompleted: {
                        if (internal.tagsPopIn)
                            popIn.start()
                    }
                }
            }

            TextInput {
                id: input

                objectName: "tagSearchInput"
                Accessible.role: Accessible.EditableText
                Accessible.name: root.placeholderText
                width: tags.count === 0 ? flow.width - (root.showSearchIcon ? Theme.iconSize + flow.spacing : 0)
                                        : Math.max(60, Math.min(implicitWidth + 10, flow.width))
                height: Math.max(28, contentHeight)
                verticalAlignment: TextInput.AlignVCenter
                wrapMode: width >= flow.width ? TextInput.Wrap : TextInput.NoWrap
                maximumLength: root.maximumLength
                font: Theme.fonts.text
                color: Theme.colors.text
                selectionColor: Theme.colors.accent
                selectByMouse: true
                onTextChanged: root.scrollToBottom()
                onHeightChanged: root.scrollToBottom()

                Keys.onEscapePressed: {
                    if (text !== "")
                        clear()
                    else if (root.count > 0)
                        root.clear()
                    else
                        root.close()
                }
                Keys.onReturnPressed: {
                    if (text !== "")
                        root.enter()
                }
                Keys.onEnterPressed: {
                    if (text !== "")
                        root.enter()
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: input.text === "" && root.count === 0
                    text: root.placeholderText
                    textFormat: Text.PlainText
                    font: input.font
                    color: Theme.colors.helperText
                }
            }
        }
    }
}
