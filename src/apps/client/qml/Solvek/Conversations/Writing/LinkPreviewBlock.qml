import QtQuick
import Kavro.Theme
import Solvek.Conversations

// The preview of a message's link: the block of site, title, description and picture that
// the preview service rendered. Only web links open from it.
Item {
    id: root

    // A ks::webpreview::PreviewLinkData from the message models, or the preview a message
    // keeps (a map of url, title and description).
    property var preview

    // The kept preview, shown as plain title and description when there is no rendered block.
    readonly property string keptUrl: !previewDocument.hasPreview && root.preview
        && root.preview.url !== undefined ? String(root.preview.url) : ""
    readonly property string keptTitle: root.keptUrl !== "" ? String(root.preview.title || "") : ""
    readonly property string keptDescription: root.keptUrl !== ""
        ? String(root.preview.description || "") : ""
    readonly property bool hasKept: root.keptTitle !== "" || root.keptDescription !== ""

    objectName: "linkPreviewBlock"
    visible: previewDocument.hasPreview || root.hasKept
    implicitWidth: root.hasKept ? kept.implicitWidth : view.implicitWidth
    implicitHeight: !visible ? 0 : root.hasKept ? kept.implicitHeight : view.implicitHeight
    Accessible.role: Accessible.Link
    Accessible.name: root.hasKept ? (root.keptTitle !== "" ? root.keptTitle : root.keptUrl)
        : previewDocument.title !== "" ? previewDocument.title : previewDocument.url

    Column {
        id: kept

        width: root.width
        visible: root.hasKept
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
