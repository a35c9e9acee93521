import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A titled list inside a card, with notices about the meeting-summary service.
ListView {
    id: root

    property string title
    property color borderColor: Theme.colors.border
    property string tooltipText
    property bool vcsServiceNotConnected: false
    property bool vcsLimitMinuteHasBeenReached: false
    property int leftPadding: 32
    property int rightPadding: 32
    readonly property string vcsServiceNotConnectedText: qsTr("Чтобы получить доступ к расшифровкам и конспектам записей встреч, подключите подходящий тариф")
    readonly property string vcsLimitText: qsTr("Нет доступных минут для расшифровки или конспекта. Обратитесь к администратору, чтобы подключить подходящий тариф или обновить минуты, и попробуйте еще раз.")

    signal promoClicked

    interactive: false
    implicitHeight: contentHeight

    header: ColumnLayout {
        id: head

        // The header is a component of its own: it reaches the list through the view.
        readonly property CardListView card: ListView.view as CardListView

        width: head.card.width
        spacing: Theme.spacing

        RowLayout {
            Layout.leftMargin: head.card.leftPadding
            Layout.rightMargin: head.card.rightPadding
            Layout.topMargin: Theme.largeSpacing
            spacing: Theme.smallSpacing

            Label {
                text: head.card.title
                font: Theme.fonts.smallText
                color: Theme.colors.accent
            }

            IconWithToolTip {
                visible: head.card.tooltipText !== ""
                name: "icons/info-mds"
                text: head.card.tooltipText
                delay: 500
                timeout: 30000
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: head.card.leftPadding
            Layout.rightMargin: head.card.rightPadding
            Layout.preferredHeight: Theme.borderWidth
            color: head.card.borderColor
        }

        Rectangle {
            id: noticeBox

            readonly property bool promo: head.card.vcsServiceNotConnected

            Layout.fillWidth: true
            Layout.leftMargin: head.card.leftPadding
            Layout.rightMargin: head.card.rightPadding
            Layout.preferredHeight: notice.implicitHeight + 2 * Theme.largeSpacing
            visible: head.card.vcsServiceNotConnected || head.card.vcsLimitMinuteHasBeenReached
            radius: Theme.largeRadius
            color: promo ? Theme.colors.primarySurface : Theme.colors.background
            border.color: promo ? Theme.colors.border : Theme.colors.borderDark

            RowLayout {
                id: notice

                anchors.fill: parent
                anchors.margins: Theme.largeSpacing
                spacing: Theme.spacing

                Icon {
                    Layout.alignment: Qt.AlignTop
                    width: Theme.iconSize
                    height: Theme.iconSize
                    name: noticeBox.promo ? "icons/mds-gpt" : "icons/info-mds"
                    color: noticeBox.promo ? Theme.colors.accentWarning : Theme.colors.borderDark
                }

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: Theme.fonts.smallText
                    text: noticeBox.promo ? head.card.vcsServiceNotConnectedText : head.card.vcsLimitText
                }

                Button {
                    id: more

                    visible: noticeBox.promo
                    implicitHeight: 40
                    implicitWidth: Math.max(97, implicitContentWidth + leftPadding + rightPadding)
                    text: qsTr("Подробнее")
                    onClicked: head.card.promoClicked()

                    background: Rectangle {
                        radius: Theme.radius
                        gradient: Gradient {
                            orientation: Gradient.Horizontal

                            GradientStop {
                                position: 0
                                color: more.pressed ? "#e65d0d" : more.hovered ? "#ff7f1f" : "#ff6f14"
                            }
                            GradientStop {
                                position: 1
                                color: more.pressed ? "#f3ae00" : more.hovered ? "#ffc736" : "#ffbc1f"
                            }
                        }
                    }
                }
            }
        }
    }
}
