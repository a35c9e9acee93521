import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// A chat meeting's message: whether the meeting still runs, when the message came, and the
// way in (a running meeting) or to its record in the call history (one that is over).
Rectangle {
    id: card

    required property string identifier
    property bool active: false
    property string time
    property string dateTime

    signal clicked

    implicitWidth: row.implicitWidth + 2 * Theme.spacing
    implicitHeight: row.implicitHeight + 2 * Theme.smallSpacing
    radius: Theme.radius
    color: Theme.colors.secondarySurface

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spacing

        Icon {
            Layout.preferredWidth: Theme.scale(20)
            Layout.preferredHeight: Theme.scale(20)
            name: "icons/video-cam"
            color: card.active ? Theme.colors.accent : Theme.colors.disabledContent
        }
        Label {
            objectName: "chatVcsState_" + card.identifier
            text: card.active ? qsTr("Видеовстреча началась") : qsTr("Видеовстреча завершена")
            font: Theme.fonts.smallText
            color: Theme.colors.text
        }
        Label {
            text: card.time
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
            ToolTip.text: card.dateTime
            ToolTip.visible: timeArea.containsMouse && card.dateTime !== ""

            MouseArea {
                id: timeArea

                anchors.fill: parent
                hoverEnabled: true
            }
        }
        ClickableLabel {
            objectName: "chatVcsAction_" + card.identifier
            text: card.active ? qsTr("Присоединиться") : qsTr("Подробнее")
            font: Theme.fonts.smallText
            onClicked: card.clicked()
        }
    }
}
