import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// One shared link: its picture (or the site's initial), title, date, description and
// address. A click opens the link.
SharedItemDelegate {
    id: row

    required property string initials
    required property string description
    required property string uri
    readonly property string siteName: Utils.getSiteNameFromUrl(row.uri)

    objectName: "sharedLink_" + row.index
    title: row.name !== "" ? row.name : row.siteName
    titleObjectName: "sharedLinkTitle"
    titleShown: row.title !== ""
    thumbnailAlignment: Qt.AlignTop
    pictureSource: row.previewId !== "" ? "image://linkPreview/" + row.previewId : ""
    Accessible.role: Accessible.Link
    Accessible.name: row.title !== "" ? row.title : row.uri

    thumbnail: Rectangle {
        anchors.fill: parent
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
