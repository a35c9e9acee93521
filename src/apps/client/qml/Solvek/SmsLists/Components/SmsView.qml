pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Theme
import Kavro.Utils
import Solvek.SmsLists.Components

// The messages of the open list, the newest at the bottom.
ListView {
    id: root

    signal showProgress(var message)

    objectName: "smsMessages"
    clip: true
    verticalLayoutDirection: ListView.BottomToTop
    spacing: Theme.spacing
    delegate: MessageStatus {
        width: ListView.view.width
        onShowProgress: (message) => {
            Tracker.sendEvent("group_sms", "show_stat")
            root.showProgress(message)
        }
    }
}
