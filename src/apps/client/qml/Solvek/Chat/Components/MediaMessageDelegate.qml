pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Theme
import Kavro.Utils

// A picture or a video shown as a picture, and the comment sent with it. A picture never
// shows a link preview.
BaseMessageDelegate {
    id: root

    copyAllowed: root.model.isDownloaded === true
    saveAsAllowed: root.model.isDownloaded === true
    linkPreviewShown: false

    MediaAttachment {
        messageId: root.identifier
        source: root.model.mediaSource || ""
        previewSource: (root.model.previewId || "") !== ""
            ? "image://preview/" + root.model.previewId : ""
        mediaWidth: root.model.mediaWidth || 0
        mediaHeight: root.model.mediaHeight || 0
        maximumWidth: Math.min(Theme.scale(320), root.bubble.width - root.bubble.leftPadding * 2)
        fileType: root.model.fileType !== undefined ? root.model.fileType : Utils.Image
        durationMs: root.model.duration || 0
        downloaded: root.model.isDownloaded === true
        downloading: root.model.isDownloading === true
        sending: root.model.isSending === true
        failed: root.model.isFailed === true
        progress: root.model.downloadProgress || 0
        onOpenRequested: root.requestOpenFile()
        onActionRequested: root.requestFileAction()
    }

    MessageComment {
        row: root
    }
}
