import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The title bar of a sidebar: back button, title (opening a menu when one is set), beta
// mark and tool buttons.
ToolBar {
    id: header

    property alias toolButtons: tools.children
    property string text
    property bool beta: false
    property Menu menu
    property int leftMarginWidth: 0
    property bool backVisible: false

    signal back

    height: Theme.pageHeaderHeight
    padding: 0

    background: Rectangle {
        color: Theme.colors.listSurface
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: header.leftMarginWidth
        anchors.rightMargin: Theme.spacing
        spacing: Theme.smallSpacing

        IconButton {
            visible: header.backVisible
            Layout.leftMargin: Theme.spacing
            name: "icons/back"
            toolTip: qsTr("Назад")
            focusPolicy: Qt.NoFocus
            onClicked: header.back()
        }

        Item {
            id: titleArea

            Layout.fillWidth: true
            Layout.fillHeight: true

            Row {
                id: titleRow

                anchors.verticalCenter: parent.verticalCenter
                leftPadding: header.backVisible ? 0 : Theme.largeSpacing
                spacing: Theme.smallSpacing

                Label {
                    id: titleLabel

                    text: header.text
                    font: Theme.fonts.title
                    elide: Text.ElideRight
                    width: Math.min(implicitWidth, titleArea.width - titleRow.leftPadding - 60)
                }

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: header.menu !== null
                    name: "icons/arrow-down"
                }

                BetaLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: header.beta
                }
            }

            MouseArea {
                anchors.fill: titleRow
                enabled: header.menu !== null
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    header.menu.parent = titleLabel
                    header.menu.x = 0
                    header.menu.y = titleLabel.height
                    header.menu.open()
                }
            }
        }

        Row {
            id: tools

            spacing: Theme.smallSpacing
        }
    }
}
