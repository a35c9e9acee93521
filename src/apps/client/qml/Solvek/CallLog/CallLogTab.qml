import QtQuick
import Kavro.Utils
import Solvek.CallLog

// The call-history tab of the main window. Tests hand in their own models.
Item {
    id: tab

    property var listModel: ownList
    property var searchModel: ownSearch

    objectName: "callLogTab"

    CallLogMainPage {
        id: page

        objectName: "callLogMainPage"
        anchors.fill: parent
        listModel: tab.listModel
        searchModel: tab.searchModel
    }

    // Qt 6.4's qmllint does not follow these native models to QObject.
    CallLogListModel { // qmllint disable
        id: ownList
    }

    CallLogSearchListModel { // qmllint disable
        id: ownSearch
    }

    /// Shows one call, given by its message id and date (from a chat).
    function openCall(sid, date) {
        page.openCall(sid, date)
    }
}
