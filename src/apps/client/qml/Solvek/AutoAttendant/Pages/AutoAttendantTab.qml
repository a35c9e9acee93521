pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Utils
import Solvek.AutoAttendant
import Solvek.Settings

// The auto-attendant tab: the welcome page until the user confirms it once, then the rules
// while the service can show them, else the page that sends the user to the web account.
Item {
    id: tab

    property Updater updater: null
    readonly property bool showPromo: ProfileSettings.ShowAutoAttendantPromo
    readonly property bool showRules: !tab.showPromo && mainPage.rules.supportedData
        && !mainPage.rules.connectionLost
    readonly property alias mainPage: mainPage

    objectName: "autoAttendantTab"
    Accessible.name: qsTr("Автосекретарь")

    WelcomePage {
        anchors.fill: parent
        visible: tab.showPromo
        onAccept: {
            ProfileSettings.setShowAutoAttendantPromo(false)
            ProfileSettings.commit()
        }
    }

    // Made at once, so that the rules load while another page is shown.
    AutoAttendantMainPage {
        id: mainPage

        anchors.fill: parent
        visible: tab.showRules
        updater: tab.updater
    }

    AutoAttendantPlugPage {
        anchors.fill: parent
        visible: !tab.showPromo && !tab.showRules
        autoAttendantAccess: mainPage.autoAttendantAccess
        connectionLost: mainPage.rules.connectionLost
    }
}
