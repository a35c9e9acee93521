import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A settings page this client does not offer yet: its name and a line of explanation.
Item {
    id: placeholder

    property string title
    readonly property bool hasErrors: false

    function back() {
    }

    function showErrorDialog() {
    }

    Label {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, implicitWidth)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        color: Theme.colors.secondaryText
        text: qsTr("Раздел «%1» появится в следующей версии").arg(placeholder.title)
    }
}
