import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// One row of the settings sidebar: the page's name, an optional line below and a counter.
ItemDelegate {
    id: chooser

    property string detail
    property int count: 0

    Layout.fillWidth: true
    highlighted: checked
    checkable: false
    Accessible.role: Accessible.PageTab
    Accessible.name: chooser.text
    Accessible.selected: chooser.checked

    contentItem: RowLayout {
        spacing: Theme.spacing

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: chooser.text
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Label {
                Layout.fillWidth: true
                visible: chooser.detail !== ""
                text: chooser.detail
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font: Theme.fonts.description
                color: Theme.colors.secondaryText
            }
        }
        Label {
            visible: chooser.count > 0
            text: chooser.count
            color: Theme.colors.secondaryText
        }
    }
}
