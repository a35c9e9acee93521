pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Theme

// The chat's own meeting: whether it still runs, and the way in or to its record.
MessageRow {
    id: root

    implicitHeight: card.implicitHeight + Theme.spacing

    ChatVideoCallCard {
        id: card

        anchors.horizontalCenter: parent.horizontalCenter
        identifier: root.identifier
        active: root.model.videoCallActive === true
        time: root.model.time || ""
        dateTime: root.model.datetime ? Qt.formatDateTime(root.model.datetime, "dd.MM.yyyy HH:mm")
            : ""
        onClicked: root.requestOpenChatVcs()
    }
}
