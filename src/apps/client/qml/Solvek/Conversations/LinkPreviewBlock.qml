import QtQuick
import Kavro.Theme
import Solvek.Conversations

// The preview of a message's link: the block of site, title, description and picture that
// the preview service rendered. Only web links open from it.
Item {
    id: root

    // A ks::webpreview::PreviewLinkData from the message models, or the preview a message
    // keeps (a map of url, title, description and the address of its picture, if any).
    property var preview
    // The longest side of the kept preview's picture beside its text: the thumbnail's own box.
    property int pictureSide: 100

    // The kept preview, shown as plain title and description when there is no rendered block.
    readonly property string keptUrl: !previewDocument.hasPreview && root.preview
        && root.preview.url !== undefined ? String(root.preview.url) : ""
    readonly property string keptTitle: root.keptUrl !== "" ? String(root.preview.title || "") : ""
    readonly property string keptDescription: root.keptUrl !== ""
        ? String(root.preview.description || "") : ""
    readonly property string keptPicture: root.keptUrl !== ""
        ? String(root.preview.picture || "") : ""
    readonly property bool hasKeptText: root.keptTitle !== "" || root.keptDescription !== ""
    // A picture that does not come (or does not decode) leaves no empty box.
    readonly property bool hasKeptPicture: picture.status === Image.Ready
    readonly property bool hasKept: root.hasKeptText || root.hasKeptPicture

    objectName: "linkPreviewBlock"
    visible: previewDocument.hasPreview || root.hasKept
    implicitWidth: root.hasKept ? kept.implicitWidth : view.implicitWidth
    implicitHeight: !visible ? 0 : root.hasKept ? kept.implicitHeight : view.implicitHeight
    Accessible.role: Accessible.Link
    Accessible.name: root.hasKept ? (root.keptTitle !== "" ? root.keptTitle : root.keptUrl)
        : previewDocument.title !== "" ? previewDocument.title : previewDocument.url

    // The picture, then the text beside it, as the rendered block lays them out.
    Row {
        id: kept

        width: root.width
        visible: root.hasKept
        spacing: root.hasKeptPicture && root.hasKeptText ? Theme.smallSpacing : 0

        Image {
            id: picture

            objectName: "linkPreviewPicture"
            // A picture alone (a link to a picture) may take the row's width.
            readonly property int side: root.hasKeptText ? root.pictureSide
                : Math.max(root.pictureSide, root.width)
            visible: root.hasKeptPicture
            source: root.keptPicture
            asynchronous: true
            // Decoded no larger than shown, and never made larger than it is.
            sourceSize.width: side
            sourceSize.height: side
            width: visible ? Math.min(implicitWidth, side) : 0
            height: visible ? Math.min(implicitHeight, side) : 0
            Accessible.role: Accessible.Graphic
            Accessible.name: root.keptTitle !== "" ? root.keptTitle : root.keptUrl
        }

        Column {
            width: Math.max(0, kept.width - picture.width - kept.spacing)
            visible: root.hasKeptText
            spacing: Theme.smallSpacing

            Text {
                objectName: "linkPreviewTitle"
                width: parent.width
                Accessible.name: text
                visible: text !== ""
                text: root.keptTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.colors.accent
                font.bold: true
                font.pixelSize: Theme.fonts.text.pixelSize
            }

            Text {
                objectName: "linkPreviewDescription"
                width: parent.width
                Accessible.name: text
                visible: text !== ""
                text: root.keptDescription
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: Theme.colors.text
                font: Theme.fonts.smallText
            }
        }

        TapHandler {
            // Only web links open from the block.
            onTapped: {
                if (/^https?:\/\//i.test(root.keptUrl))
                    Qt.openUrlExternally(root.keptUrl)
            }
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    TextEdit {
        id: view

        objectName: "linkPreviewView"
        visible: !root.hasKept
        width: root.width
        text: previewDocument.html
        readOnly: true
        selectByMouse: false
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        color: Theme.colors.text
        font: Theme.fonts.text
        Accessible.name: root.Accessible.name
        onLinkActivated: link => {
            if (previewDocument.isOpenableLink(link))
                Qt.openUrlExternally(link)
        }

        HoverHandler {
            cursorShape: view.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    LinkPreviewDocument {
        id: previewDocument

        document: view.textDocument
        preview: root.preview
        textColor: Theme.colors.text
        linkColor: Theme.colors.accent
    }
}
