import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// One row of the shared files or links: a square picture (or what the kind draws in its
// place), the title with the date beside it, and what the kind shows below (the children).
// Hovering makes the row current; a click or the press action asks for the row's item.
Item {
    id: row

    required property int index
    required property string identifier
    required property string name
    required property string date
    required property string previewId

    // What the kind shows below the title.
    default property alias details: detailsColumn.data
    // What the kind draws in the picture's square when there is no picture.
    property alias thumbnail: thumbnailSlot.data
    property int thumbnailAlignment: 0
    // The picture's image URL; empty: none.
    property string pictureSource: ""
    property string title: row.name
    property string titleObjectName: ""
    property bool titleShown: true

    signal handleItem(int index)
    signal hoverChanged(int index)

    readonly property bool highlighted: ListView.isCurrentItem
    readonly property bool hovered: hover.hovered

    implicitHeight: content.implicitHeight + 2 * Theme.spacing
    Accessible.name: row.title
    onHoveredChanged: {
        if (row.hovered)
            row.hoverChanged(row.index)
    }
    Accessible.onPressAction: row.handleItem(row.index)

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: row.handleItem(row.index)
    }

    Rectangle {
        anchors.fill: parent
        color: row.highlighted ? Theme.colors.listItemHover : "transparent"
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: Theme.largeSpacing
        anchors.rightMargin: Theme.largeSpacing
        anchors.topMargin: Theme.spacing
        anchors.bottomMargin: Theme.spacing
        spacing: Theme.spacing

        Item {
            id: thumbnailSlot

            Layout.preferredWidth: Theme.scale(40)
            Layout.preferredHeight: Theme.scale(40)
            Layout.alignment: row.thumbnailAlignment

            // Above what the kind draws in the square.
            Image {
                id: picture

                anchors.fill: parent
                z: 1
                visible: row.pictureSource !== ""
                source: row.pictureSource
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                onStatusChanged: {
                    if (picture.status === Image.Error)
                        console.log("SharedItemDelegate: image load error", row.previewId)
                }
            }
        }

        ColumnLayout {
            id: detailsColumn

            Layout.fillWidth: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: row.titleObjectName
                    Layout.fillWidth: true
                    visible: row.titleShown
                    text: row.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.colors.text
                }

                Label {
                    text: row.date
                    font: Theme.fonts.smallText
                    color: Theme.colors.secondaryText
                }
            }
        }
    }
}
