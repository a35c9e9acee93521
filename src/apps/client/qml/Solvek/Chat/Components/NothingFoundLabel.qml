import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The empty result of a search.
Label {
    objectName: "nothingFoundLabel"
    Layout.fillWidth: true
    Layout.fillHeight: true
    text: qsTr("Ничего не найдено")
    font: Theme.fonts.inputControl
    color: Theme.colors.secondaryText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.name: text
}
