import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The title and description of a wizard step.
Item {
    id: root

    property string title
    property string description
    property int horizontalAlignment: Text.AlignLeft
    property font titleFont: Theme.fonts.wizardHeader
    property font descriptionFont: Theme.fonts.smallText
    property int spacing: Theme.spacing
    property bool showBackButton: false
    property bool showBeta: false

    signal backButtonClicked

    implicitWidth: 400
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: root.spacing

        RowLayout {
            Layout.alignment: root.showBeta ? Qt.AlignHCenter : Qt.AlignLeft
            spacing: Theme.smallSpacing

            BackButton {
                objectName: "wizardBack"
                Layout.rightMargin: Theme.largeSpacing
                visible: root.showBackButton
                onClicked: root.backButtonClicked()
            }

            Label {
                Layout.fillWidth: !root.showBeta
                text: root.title
                font: root.titleFont
                horizontalAlignment: root.horizontalAlignment
                wrapMode: Text.WordWrap
            }

            BetaLabel {
                visible: root.showBeta
            }
        }

        Hint {
            Layout.fillWidth: true
            visible: text !== ""
            text: root.description
            font: root.descriptionFont
            horizontalAlignment: root.horizontalAlignment
        }
    }
}
