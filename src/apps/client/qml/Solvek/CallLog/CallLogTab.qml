import QtQuick
import Kavro.Utils
import Solvek.CallLog

// The call-history tab of the main window, over its own history and search results.
Item {
    id: tab

    objectName: "callLogTab"

    CallLogMainPage {
        id: page

        objectName: "callLogMainPage"
        anchors.fill: parent
        listModel: ownList
        searchModel: ownSearch
    }

    CallLogListModel {
        id: ownList
    }

    CallLogSearchListModel {
        id: ownSearch
    }

    /// Shows one call, given by its message id and date (from a chat).
    function openCall(sid, date) {
        page.openCall(sid, date)
    }
}
