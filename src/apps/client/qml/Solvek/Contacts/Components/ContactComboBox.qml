import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Kavro.Utils

// The number type of a phone row: the offered settings::ContactNumberType values, each shown
// by its caption with a capital first letter.
ComboBox {
    id: box

    property var types: []
    readonly property int typeValue: currentIndex >= 0 && currentIndex < types.length
        ? types[currentIndex] : -1

    function caption(type) {
        return TextHelpers.capitalizeFirstLetter(Utils.getContactNumberTextByType(type))
    }

    // The entry that shows this caption; -1 when it is not offered.
    function indexOfText(text) {
        return types.indexOf(Utils.getContactNumberTypeByText(text))
    }

    // Wide enough for the caption shown ("Мобильный"), the arrow beside it.
    implicitWidth: Math.max(Theme.scale(122), Math.ceil(shown.advanceWidth) + leftPadding
        + rightPadding + (indicator ? indicator.width + spacing : 0))
    model: types.map(type => caption(type))
    font: Theme.fonts.text
    Accessible.name: qsTr("Тип номера")

    TextMetrics {
        id: shown

        font: box.font
        text: box.displayText
    }
}
