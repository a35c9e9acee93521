import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// The title bar of a page: one face per PageHeaderMode, back and cancel buttons, tools.
ToolBar {
    id: header

    property alias toolButtons: tools.children
    property string text
    property string extendedText
    property bool showBackButton: false
    property string backButtonToolTip: qsTr("Назад")
    property bool showAvatar: true
    property string contactId
    property string avatarId
    property string initials
    property int chatType: Utils.Private
    property string chatSource
    property bool typing: false
    property bool talking: false
    property string editedText
    property int maxEditingTextLength: 255
    property int titleCurrentIndex: Utils.InactiveMode
    property string middleText
    property bool titleClickable: false
    property bool isFavorite: false
    property bool editingMode: false
    property string balanceText
    property string balanceCurrencyText
    property bool balanceVisible: false
    property bool simpleTextInfoVisible: false
    property bool canReplenish: false
    property bool showCancelButton: false
    property bool enableCancelButton: true
    property int leftMarginWidth: 1
    property int backButtonRightMargin: 15 - 2 * padding
    property string imagePath

    signal backClicked
    signal titleClicked
    signal titleEdited
    signal replenishBalance
    signal cancelClicked

    height: Theme.pageHeaderHeight
    padding: 0

    background: Rectangle {
        color: Theme.colors.secondarySurface
    }

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: Theme.largeSpacing
        spacing: Theme.spacing

        Item {
            Layout.preferredWidth: header.leftMarginWidth
        }

        IconButton {
            Layout.rightMargin: header.backButtonRightMargin
            visible: header.showBackButton
            name: "icons/back"
            toolTip: header.backButtonToolTip
            focusPolicy: Qt.NoFocus
            onClicked: header.backClicked()
        }

        IconButton {
            visible: header.showCancelButton
            enabled: header.enableCancelButton
            name: "icons/clear"
            toolTip: qsTr("Отмена")
            onClicked: header.cancelClicked()
        }

        Image {
            Layout.preferredWidth: Theme.avatarSize
            Layout.preferredHeight: Theme.avatarSize
            visible: header.titleCurrentIndex === Utils.SimpleTextInfoMode && header.imagePath !== ""
            source: visible ? Theme.image(header.imagePath) : ""
            sourceSize.width: width
            sourceSize.height: height
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: header.showBackButton ? 0 : Theme.largeSpacing
            currentIndex: header.titleCurrentIndex

            // Inactive: avatar, title and the extended line.
            Item {
                RowLayout {
                    anchors.fill: parent
                    spacing: Theme.spacing

                    ChatAvatar {
                        visible: header.showAvatar && header.contactId !== ""
                        contactId: header.contactId
                        avatarId: header.avatarId
                        initials: header.initials
                        type: header.chatType
                        chatSource: header.chatSource
                        isFavorite: header.isFavorite
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: header.text
                            font: Theme.fonts.title
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                        }

                        RowLayout {
                            visible: header.extendedText !== "" || header.typing
                            spacing: Theme.smallSpacing

                            Icon {
                                visible: header.talking
                                name: "icons/call"
                            }

                            TypingIndicator {
                                visible: header.typing
                            }

                            Label {
                                Layout.fillWidth: true
                                text: header.extendedText
                                font: Theme.fonts.description
                                color: Theme.colors.darkGrey
                                opacity: 0.8
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: header.titleClickable
                    cursorShape: Qt.PointingHandCursor
                    onClicked: header.titleClicked()
                }
            }

            // Active: the middle text alone.
            Label {
                verticalAlignment: Text.AlignVCenter
                text: header.middleText
                font: Theme.fonts.title
                elide: Text.ElideRight
            }

            // Editing: the title, or a field holding it.
            Item {
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: !header.editingMode
                    text: header.text
                    font: Theme.fonts.title
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }

                TextField {
                    id: titleField

                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: header.editingMode
                    text: header.text
                    font: Theme.fonts.title
                    maximumLength: header.maxEditingTextLength
                    leftPadding: 0
                    onVisibleChanged: {
                        if (visible) {
                            forceActiveFocus()
                            cursorPosition = length
                        }
                    }
                    onTextEdited: {
                        header.editedText = text
                        header.titleEdited()
                    }

                    background: Rectangle {
                        color: "transparent"

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 2 * Theme.borderWidth
                            color: Theme.colors.accent
                        }
                    }
                }
            }

            // Balance: the title and the account balance at the right, in the middle of the
            // header's height as the other modes (a bare row is kept to one line at the top).
            Item {
                visible: header.balanceVisible

                RowLayout {
                    anchors.fill: parent
                    spacing: Theme.spacing

                    Label {
                        Layout.fillWidth: true
                        text: header.text
                        font: Theme.fonts.title
                        elide: Text.ElideRight
                    }

                    Label {
                        text: header.balanceText + " " + header.balanceCurrencyText
                        font: Theme.fonts.smallBoldText
                        color: Theme.colors.darkGrey
                    }

                    ClickableLabel {
                        objectName: "pageHeaderReplenish"
                        visible: header.canReplenish
                        text: qsTr("Пополнить")
                        onClicked: header.replenishBalance()
                    }
                }
            }

            // Simple text: the title with the extended text below.
            ColumnLayout {
                visible: header.simpleTextInfoVisible
                spacing: 0

                Item {
                    Layout.fillHeight: true
                }

                Label {
                    Layout.fillWidth: true
                    text: header.text
                    font: Theme.fonts.title
                    elide: Text.ElideRight
                }

                Label {
                    Layout.fillWidth: true
                    text: header.extendedText
                    font: Theme.fonts.description
                    color: Theme.colors.darkGrey
                    elide: Text.ElideRight
                }

                Item {
                    Layout.fillHeight: true
                }
            }
        }

        Row {
            id: tools

            spacing: Theme.smallSpacing
        }
    }
}
