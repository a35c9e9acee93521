pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

// A file (a document, an audio or video file, a fax): its name, state and button, and the
// comment sent with it.
BaseMessageDelegate {
    id: root

    saveAsAllowed: root.model.isDownloaded === true
    fileName: root.text

    FileAttachment {
        Layout.fillWidth: true
        messageId: root.identifier
        fileName: root.text
        statusText: root.model.extendedText || ""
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
