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
        width: root.width
        spacing: Theme.spacing

        RowLayout {
            Layout.leftMargin: root.leftPadding
            Layout.rightMargin: root.rightPadding
            Layout.topMargin: Theme.largeSpacing
            spacing: Theme.smallSpacing

            Label {
                text: root.title
                font: Theme.fonts.smallText
                color: Theme.colors.accent
            }

            IconWithToolTip {
                visible: root.tooltipText !== ""
                name: "icons/info-mds"
                text: root.tooltipText
                delay: 500
                timeout: 30000
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: root.leftPadding
            Layout.rightMargin: root.rightPadding
            Layout.preferredHeight: Theme.borderWidth
            color: root.borderColor
        }

        Rectangle {
            readonly property bool promo: root.vcsServiceNotConnected

            Layout.fillWidth: true
            Layout.leftMargin: root.leftPadding
            Layout.rightMargin: root.rightPadding
            Layout.preferredHeight: notice.implicitHeight + 2 * Theme.largeSpacing
            visible: root.vcsServiceNotConnected || root.vcsLimitMinuteHasBeenReached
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
                    name: parent.parent.promo ? "icons/mds-gpt" : "icons/info-mds"
                    color: parent.parent.promo ? Theme.colors.accentWarning : Theme.colors.borderDark
                }

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: Theme.fonts.smallText
                    text: parent.parent.promo ? root.vcsServiceNotConnectedText : root.vcsLimitText
                }

                Button {
                    id: more

                    visible: parent.parent.promo
                    implicitHeight: 40
                    implicitWidth: Math.max(97, implicitContentWidth + leftPadding + rightPadding)
                    text: qsTr("Подробнее")
                    onClicked: root.promoClicked()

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
