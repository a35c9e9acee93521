import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The video-meeting promotion of the meetings page; closing it by hand means it has been
// seen.
Dialog {
    id: dialog

    signal closedByUser

    objectName: "videoPromoDialog"
    title: qsTr("Видеовстречи")
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width : Theme.scale(420), Theme.scale(420))

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.spacing

        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Начните видеовстречу в один клик или запланируйте её и отправьте ссылку участникам")
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: Theme.colors.secondaryText
            text: qsTr("Присоединиться можно по ссылке из браузера или из приложения")
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "videoPromoClose"
            text: qsTr("Понятно")
            Accessible.name: text
            onClicked: {
                dialog.close()
                dialog.closedByUser()
            }
        }
    }

    onRejected: dialog.closedByUser()
}
