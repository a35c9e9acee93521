import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme
import Kavro.Glue

T.Dialog {
    id: control

    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        contentWidth + leftPadding + rightPadding,
        implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        contentHeight + topPadding + bottomPadding
        + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
        + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    padding: Theme.largeSpacing
    margins: 0

    background: Rectangle {
        implicitWidth: Theme.implicitDialogWidth
        // The default height only where the content has no height of its own: a question
        // with a line or two of content is as tall as it needs.
        implicitHeight: control.contentItem && control.contentItem.children.length > 0
            && control.contentHeight > 0 ? 0 : Theme.implicitDialogHeight
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        // Only while shown: a hidden one keeps no shadow effect nor its texture.
        layer.enabled: Theme.effects.enabled && visible
        layer.effect: Theme.effects.dropShadow
    }

    header: Item {
        implicitHeight: title.implicitHeight
        visible: control.title

        Rectangle {
            anchors.fill: parent
            color: Theme.colors.secondarySurface
            radius: Theme.largeRadius
        }

        // Square off the bottom corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.largeRadius
            color: Theme.colors.secondarySurface
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.borderWidth
            color: Theme.colors.border
        }

        Text {
            id: title

            width: parent.width
            padding: Theme.largeSpacing
            rightPadding: Theme.largeSpacing + closeButton.width + Theme.spacing
            text: control.title
            textFormat: Text.PlainText
            font: Theme.fonts.title
            color: Theme.colors.text
            elide: Text.ElideRight
        }

        ToolButton {
            id: closeButton

            objectName: "dialogCloseButton"
            Accessible.name: qsTr("Закрыть")
            anchors.right: parent.right
            anchors.rightMargin: Theme.largeSpacing
            anchors.verticalCenter: parent.verticalCenter
            icon.name: "icons/close-enable-1"
            icon.width: Theme.iconSize
            icon.height: Theme.iconSize
            focusPolicy: Qt.NoFocus
            onClicked: control.close()
        }
    }

    footer: StyledDialogButtonBox {
        standardButtons: control.standardButtons
    }

    T.Overlay.modal: Rectangle {
        color: Theme.colors.modalOverlay

        Behavior on opacity {
            NumberAnimation {
                duration: 150
            }
        }
    }

    T.Overlay.modeless: Rectangle {
        color: Theme.colors.modalOverlay

        Behavior on opacity {
            NumberAnimation {
                duration: 150
            }
        }
    }

    Connections {
        target: UiGlue

        function onTabChanged() {
            control.reject()
        }
    }
}
