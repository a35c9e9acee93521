import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// One shared link: its picture (or the site's initial), title, date, description and
// address. A click opens the link.
Item {
    id: row

    required property int index
    required property string identifier
    required property string name
    required property string date
    required property string previewId
    required property string initials
    required property string description
    required property string uri
    readonly property string siteName: Utils.getSiteNameFromUrl(row.uri)
    readonly property string title: row.name !== "" ? row.name : row.siteName

    signal handleLink(int index)
    signal hoverChanged(int index)

    objectName: "sharedLink_" + row.index
    readonly property bool highlighted: ListView.isCurrentItem
    readonly property bool hovered: hover.hovered

    implicitHeight: content.implicitHeight + 2 * Theme.spacing
    Accessible.role: Accessible.Link
    Accessible.name: row.title !== "" ? row.title : row.uri
    onHoveredChanged: {
        if (row.hovered)
            row.hoverChanged(row.index)
    }
    Accessible.onPressAction: row.handleLink(row.index)

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: row.handleLink(row.index)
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

        Rectangle {
            Layout.preferredWidth: Theme.scale(40)
            Layout.preferredHeight: Theme.scale(40)
            Layout.alignment: Qt.AlignTop
            radius: Theme.smallRadius
            color: Theme.colors.lightGrey

            Label {
                anchors.centerIn: parent
                visible: row.previewId === ""
                text: row.initials
                textFormat: Text.PlainText
                font: Theme.fonts.boldInputControl
                color: Theme.colors.darkGrey
            }

            Image {
                id: picture

                anchors.fill: parent
                visible: row.previewId !== ""
                source: row.previewId !== "" ? "image://linkPreview/" + row.previewId : ""
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                onStatusChanged: {
                    if (picture.status === Image.Error)
                        console.log("SharedFilesDelegate: image load error", row.previewId)
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "sharedLinkTitle"
                    Layout.fillWidth: true
                    visible: row.title !== ""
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

            Label {
                Layout.fillWidth: true
                visible: row.description !== ""
                text: row.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.fonts.smallText
                color: Theme.colors.secondaryText
            }

            Label {
                objectName: "sharedLinkUri"
                Layout.fillWidth: true
                text: row.uri
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.fonts.smallText
                color: Theme.colors.accent
            }
        }
    }
}
