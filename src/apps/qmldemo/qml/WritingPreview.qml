import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Conversations

// The preview block of a message's link: picture, site, title and description.
Window {
    id: window

    // A rendered preview (ks::webpreview::PreviewLinkData), given by the demo.
    property var preview

    width: 640
    height: 220
    color: Theme.colors.background

    LinkPreviewBlock {
        x: 20
        y: 20
        width: 600
        preview: window.preview
    }
}
