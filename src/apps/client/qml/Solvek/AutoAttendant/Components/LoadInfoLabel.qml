import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A centred line of the upload dialog.
Label {
    Layout.fillWidth: true
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font: Theme.fonts.inputControl
    color: Theme.colors.darkGrey
}
