pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Twelve keys of a telephone pad; each press reports its digit.
GridLayout {
    id: pad

    // Prefix of the keys' object names ("dtmfKey1", "dialKey1").
    property string keyPrefix: "dtmfKey"

    signal digit(string value)

    columns: 3
    rowSpacing: Theme.smallSpacing
    columnSpacing: Theme.smallSpacing

    Repeater {
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]

        Button {
            id: key

            required property string modelData

            objectName: pad.keyPrefix + (modelData === "*" ? "Star" : modelData === "#" ? "Hash"
                                                                                       : modelData)
            Accessible.name: modelData
            Layout.preferredWidth: Theme.scale(56)
            Layout.preferredHeight: Theme.scale(40)
            text: modelData
            font: Theme.fonts.text
            onClicked: pad.digit(key.modelData)
        }
    }
}
