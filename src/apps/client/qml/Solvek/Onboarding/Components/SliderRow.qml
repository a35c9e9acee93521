import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A captioned level: a button that sets the minimum, the slider and a button that sets the
// maximum. While its device is missing it is disabled and shows the minimum.
ColumnLayout {
    id: row

    property string caption: qsTr("Громкость")
    // What a screen reader calls the slider: both rows share the caption.
    property string sliderName: caption
    property real position: 0
    property bool available: true
    // Prefix of the controls' object names ("speaker", "mic").
    property string name

    signal levelPicked(real value)

    spacing: Theme.tinySpacing

    Label {
        text: row.caption
        font: Theme.fonts.smallText
        color: Theme.colors.secondaryText
    }

    RowLayout {
        Layout.fillWidth: true
        enabled: row.available
        spacing: Theme.smallSpacing

        ToolButton {
            objectName: row.name + "Minimum"
            text: "0"
            Accessible.name: qsTr("Без звука")
            onClicked: row.levelPicked(0)
        }

        SoundSlider {
            objectName: row.name + "Slider"
            Layout.fillWidth: true
            level: row.available ? row.position : 0
            Accessible.name: row.sliderName
            onLevelPicked: value => row.levelPicked(value)
        }

        ToolButton {
            objectName: row.name + "Maximum"
            text: "100"
            Accessible.name: qsTr("Максимальная громкость")
            onClicked: row.levelPicked(100)
        }
    }
}
