import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.CallLog
import Demo.CallLog

// The call-history tab in one scene: "record" (a recorded call selected, its player on the
// card), "empty", "noresult" (a search that finds nothing), "range" and "callback" (the
// dialogs open over the recorded call).
Window {
    id: window

    property string scene: "record"

    // The named object under `item`, popups included; null when there is none.
    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const inner = item.data ? item.data : []
        for (let i = 0; i < inner.length; ++i) {
            const found = window.find(inner[i], name)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item)
            return window.find(item.contentItem, name)
        return null
    }

    width: 1000
    height: 700
    color: Theme.colors.background

    DemoCallLogModel {
        id: calls

        autoFill: window.scene !== "empty"
    }

    DemoCallLogSearchModel {
        id: noResults
    }

    // The search is typed once the page has taken the filled history: taking it clears the
    // search field.
    Connections {
        target: calls
        enabled: window.scene === "noresult"

        function onResetIndexChanged() {
            if (!calls.resetIndex)
                window.find(page, "callLogSearch").text = "Зоя"
        }
    }

    // The tab's page over the fixed history (the tab itself makes the client's models).
    CallLogMainPage {
        id: page

        anchors.fill: parent
        listModel: calls
        searchModel: noResults
    }

    // The dialogs open over the filled page, shown at once so that the picture never catches
    // them half faded in.
    Component.onCompleted: {
        if (window.scene === "noresult")
            return
        const dialog = window.find(page, window.scene === "range" ? "callLogRangeDialog"
            : window.scene === "callback" ? "callLogCallbackDialog" : "")
        if (!dialog)
            return
        dialog.enter = null
        dialog.exit = null
        if (window.scene === "range")
            dialog.openWith(true, new Date(2026, 1, 20), new Date(2026, 2, 2))
        else
            dialog.openWith("+7 916 000-11-22", "74951112233")
    }
}
