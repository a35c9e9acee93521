import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils

// The invitation of a colleague: the link to the client's page for the user's product, to
// copy and send on.
Popup {
    id: dialog

    property string productId
    readonly property string link: "https://www.kavro.example/promopage/ks_invite/?productId="
        + encodeURIComponent(productId)

    objectName: "promoInviteDialog"
    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(344)
    height: Theme.scale(376)
    padding: Theme.largeSpacing
    onAboutToShow: productId = Utils.getProductId()

    Overlay.modal: Rectangle {
        color: Theme.colors.modalOverlay

        Behavior on opacity {
            NumberAnimation {
                duration: 100
            }
        }
    }

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.smallRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    IconButton {
        objectName: "promoInviteClose"
        anchors.top: parent.top
        anchors.right: parent.right
        name: "icons/close-enable"
        toolTip: qsTr("Закрыть")
        Accessible.name: toolTip
        onClicked: dialog.close()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: Theme.largeSpacing
        spacing: Theme.spacing

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Theme.scale(124)
            Layout.preferredHeight: Theme.scale(124)
            sourceSize.width: width
            sourceSize.height: height
            source: "icons/invite-contacts.svg"
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Пригласить Коллегу")
            font.family: Theme.fonts.family
            font.weight: Font.Medium
            font.pixelSize: Theme.scale(18)
            color: Theme.colors.text
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Чтобы пригласить коллегу в Kavro Solvek, перешлите ему эту ссылку")
            font: Theme.fonts.smallMediumText
            color: Theme.colors.darkGrey
            wrapMode: Text.Wrap
        }

        TextField {
            id: linkField

            objectName: "promoInviteLink"
            Layout.fillWidth: true
            readOnly: true
            text: dialog.link
            Accessible.name: qsTr("Ссылка")
            onTextChanged: cursorPosition = 0
        }

        Button {
            objectName: "promoInviteCopy"
            Layout.fillWidth: true
            text: qsTr("Скопировать")
            Accessible.name: text
            onClicked: {
                linkField.selectAll()
                linkField.copy()
                linkField.deselect()
                linkField.cursorPosition = 0
                Utils.showNotification(Utils.Info, qsTr("Ссылка скопирована в буфер обмена"))
                Tracker.sendEvent("invite", "click_copylink")
            }
        }
    }
}
