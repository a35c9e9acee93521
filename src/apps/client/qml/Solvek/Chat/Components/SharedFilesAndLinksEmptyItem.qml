import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// What a tab of the shared files and links shows while the chat has none.
ColumnLayout {
    id: root

    property url source
    property string headerText
    property string text

    spacing: Theme.spacing
    Accessible.role: Accessible.StaticText
    Accessible.name: root.headerText

    Item {
        Layout.fillHeight: true
    }

    Image {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: Theme.scale(96)
        Layout.preferredHeight: Theme.scale(96)
        sourceSize.width: width
        sourceSize.height: height
        source: root.source
        fillMode: Image.PreserveAspectFit
    }

    Label {
        objectName: "sharedEmptyHeader"
        Layout.alignment: Qt.AlignHCenter
        text: root.headerText
        font: Theme.fonts.boldInputControl
        color: Theme.colors.text
    }

    Label {
        objectName: "sharedEmptyText"
        Layout.alignment: Qt.AlignHCenter
        horizontalAlignment: Text.AlignHCenter
        // The client's own text, with its line break.
        text: root.text
        textFormat: Text.StyledText
        Accessible.name: TextHelpers.plainText(root.text)
        font: Theme.fonts.smallText
        color: Theme.colors.secondaryText
    }

    Item {
        Layout.fillHeight: true
    }
}
