import QtQuick
import Kavro.Theme
import Solvek.Conversations

// The preview of a message's link: the block of site, title, description and picture that
// the preview service rendered. Only web links open from it.
Item {
    id: root

    // A ks::webpreview::PreviewLinkData from the message models.
    property var preview

    objectName: "linkPreviewBlock"
    visible: previewDocument.hasPreview
    implicitWidth: view.implicitWidth
    implicitHeight: visible ? view.implicitHeight : 0
    Accessible.role: Accessible.Link
    Accessible.name: previewDocument.title !== "" ? previewDocument.title : previewDocument.url

    TextEdit {
        id: view

        width: root.width
        text: previewDocument.html
        readOnly: true
        selectByMouse: false
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        color: Theme.colors.text
        font: Theme.fonts.text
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
