pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The frame of the greeting dialogs: it never closes by itself, it asks through `tryToClose`
// so that a running upload can be aborted instead.
Dialog {
    id: dialog

    signal showAborter
    signal newMelodyLoaded
    signal tryToClose

    modal: false
    dim: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Theme.implicitDialogWidth
    height: Theme.implicitDialogHeight
    closePolicy: Popup.NoAutoClose

    Overlay.modeless: Rectangle {
        color: Theme.colors.modalOverlay

        MouseArea {
            anchors.fill: parent
            onClicked: dialog.tryToClose()
        }
    }

    header: Item {
        implicitHeight: Theme.pageHeaderHeight

        Label {
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.hugeSpacing
            horizontalAlignment: Text.AlignHCenter
            text: dialog.title
            font: Theme.fonts.title
            elide: Text.ElideRight
        }
        ToolButton {
            objectName: dialog.objectName + "Close"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "✕"
            Accessible.name: qsTr("Закрыть")
            onClicked: dialog.tryToClose()
        }
    }
}
